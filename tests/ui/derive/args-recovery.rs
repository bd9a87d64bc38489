// A mistake in the arguments is one error: the projections are made from the
// other arguments (a near miss is read as the argument it names), so the
// code that uses them adds no errors of its own.
use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrp, project = Proj)]
struct Misspelled {
    #[pin]
    a: u8,
}

#[pinned_drop]
impl PinnedDrop for Misspelled {
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(project_reff = ProjRef, Debug)]
struct Unknown {
    #[pin]
    a: u8,
}

#[zarnik(PinnedDrop, project_replace)]
struct Excluded {
    #[pin]
    a: u8,
}

#[pinned_drop]
impl PinnedDrop for Excluded {
    fn drop(self: Pin<&mut Self>) {}
}

#[zarnik(UnsafeUnpin, !Unpin)]
struct BothUnpins {
    #[pin]
    a: u8,
}

#[zarnik(project = Same, project_ref = Same)]
enum Clash {
    A(#[pin] u8),
}

fn uses(
    m: Pin<&mut Misspelled>,
    u: Pin<&Unknown>,
    e: Pin<&mut Excluded>,
    b: Pin<&mut BothUnpins>,
    c: Pin<&mut Clash>,
) {
    let Proj { a } = m.project();
    let _: Pin<&mut u8> = a;
    let ProjRef { a } = u.project_ref();
    let _: Pin<&u8> = a;
    let _ = e.project();
    let _ = b.project();
    match c.project() {
        Same::A(a) => {
            let _: Pin<&mut u8> = a;
        }
    }
}

fn main() {}
