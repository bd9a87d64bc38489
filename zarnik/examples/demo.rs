//! A small tour of zarnik: pinned and unpinned fields, an enum projection,
//! and a pinned destructor.
use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik};

/// A self-referential-style value that must not move once pinned.
#[zarnik(PinnedDrop)]
struct Tracker {
    #[pin]
    anchor: PhantomPinned,
    name: String,
    hits: u32,
}

impl Tracker {
    fn hit(self: Pin<&mut Self>) {
        let this = self.project();
        // `this.anchor` is `Pin<&mut PhantomPinned>`; the others are plain `&mut`.
        *this.hits += 1;
        this.name.push('!');
    }
}

#[pinned_drop]
impl PinnedDrop for Tracker {
    fn drop(self: Pin<&mut Self>) {
        let this = self.project();
        println!("dropping {} after {} hits", this.name, this.hits);
    }
}

#[zarnik(project = StateProj)]
enum State<F> {
    Running(#[pin] F),
    Done { result: u32 },
}

impl<F> State<F> {
    fn describe(self: Pin<&mut Self>) -> String {
        match self.project() {
            StateProj::Running(_pinned) => "running".to_string(),
            StateProj::Done { result } => format!("done with {result}"),
        }
    }
}

fn main() {
    let mut tracker = pin!(Tracker {
        anchor: PhantomPinned,
        name: "demo".into(),
        hits: 0
    });
    tracker.as_mut().hit();
    tracker.as_mut().hit();
    println!(
        "{} has {} hits",
        tracker.as_ref().project_ref().name,
        tracker.hits
    );

    let mut running = pin!(State::<u8>::Running(7));
    let mut done = pin!(State::<u8>::Done { result: 42 });
    println!(
        "{} / {}",
        running.as_mut().describe(),
        done.as_mut().describe()
    );
}
