//! The destructor written with `#[pinned_drop]` runs exactly once per value, pinned or not,
//! before the fields' own destructors, for structs and enums, generic types, and every
//! accepted spelling of the receiver.

mod pinned_drop_support;

use std::marker::PhantomPinned;
use std::panic::{self, AssertUnwindSafe};
use std::pin::{pin, Pin};

use pinned_drop_support::{Log, Noisy};
use zarnik::{pinned_drop, zarnik};

// Fields that are only dropped are never read, as without the macro.
#[allow(dead_code)]
#[zarnik(PinnedDrop)]
struct Tracked {
    #[pin]
    first: Noisy,
    second: Noisy,
    log: Log,
}

#[pinned_drop]
impl PinnedDrop for Tracked {
    fn drop(self: Pin<&mut Self>) {
        self.log.push("Tracked::drop");
    }
}

fn tracked(log: &Log) -> Tracked {
    Tracked {
        first: Noisy::new("first", log),
        second: Noisy::new("second", log),
        log: log.clone(),
    }
}

#[test]
fn the_body_runs_once_before_the_fields_in_declaration_order() {
    let log = Log::default();
    drop(tracked(&log));
    assert_eq!(log.take(), ["Tracked::drop", "drop first", "drop second"]);
}

#[test]
fn runs_once_however_the_value_was_held() {
    let log = Log::default();
    // Never pinned, moved around first.
    let value = tracked(&log);
    let moved = value;
    let boxed = Box::new(moved);
    drop(boxed);
    assert_eq!(log.take(), ["Tracked::drop", "drop first", "drop second"]);

    // Pinned on the heap, and on the stack.
    drop(Box::pin(tracked(&log)));
    assert_eq!(log.take(), ["Tracked::drop", "drop first", "drop second"]);
    {
        let _pinned = pin!(tracked(&log));
    }
    assert_eq!(log.take(), ["Tracked::drop", "drop first", "drop second"]);

    // One per element of a collection.
    drop(vec![tracked(&log), tracked(&log), tracked(&log)]);
    assert_eq!(
        log.take().iter().filter(|e| *e == "Tracked::drop").count(),
        3
    );

    // A value whose destructor is skipped never runs the body.
    core::mem::forget(tracked(&log));
    assert!(log.take().is_empty());
}

/// Its destructor sees the address at which the value was pinned.
#[zarnik(PinnedDrop)]
struct Anchored {
    #[pin]
    _pinned: PhantomPinned,
    seen_at: std::rc::Rc<std::cell::Cell<usize>>,
}

#[pinned_drop]
impl PinnedDrop for Anchored {
    fn drop(self: Pin<&mut Self>) {
        self.seen_at.set(&*self as *const Self as usize);
    }
}

#[test]
fn the_body_gets_the_value_where_it_was_pinned() {
    let seen_at = std::rc::Rc::new(std::cell::Cell::new(0));
    let pinned = Box::pin(Anchored {
        _pinned: PhantomPinned,
        seen_at: seen_at.clone(),
    });
    let address = &*pinned as *const Anchored as usize;
    drop(pinned);
    assert_eq!(seen_at.get(), address);
}

#[zarnik(PinnedDrop, project = ConnProj)]
enum Conn {
    Open {
        #[pin]
        socket: Noisy,
        log: Log,
    },
    Closed(Log),
    Idle,
}

#[pinned_drop]
impl PinnedDrop for Conn {
    fn drop(self: Pin<&mut Self>) {
        match self.project() {
            ConnProj::Open { socket, log } => log.push(format!("closing {}", socket.name)),
            ConnProj::Closed(log) => log.push("already closed"),
            ConnProj::Idle => {}
        }
    }
}

#[test]
fn an_enum_runs_the_body_once_for_every_variant() {
    let log = Log::default();
    drop(Conn::Open {
        socket: Noisy::new("socket", &log),
        log: log.clone(),
    });
    drop(Conn::Closed(log.clone()));
    drop(Conn::Idle);
    assert_eq!(
        log.take(),
        ["closing socket", "drop socket", "already closed"]
    );
}

/// Generic parameters with bounds, a const parameter, a lifetime and a where clause; the
/// implementation spells the same bounds differently.
#[zarnik(PinnedDrop)]
struct Bounded<'a, T, const N: usize>
where
    T: Clone + core::fmt::Debug + PartialEq,
{
    #[pin]
    items: [T; N],
    log: &'a Log,
}

#[pinned_drop]
#[allow(clippy::multiple_bound_locations)] // both places on purpose
impl<'a, T: Clone + core::fmt::Debug, const N: usize> PinnedDrop for Bounded<'a, T, N>
where
    T: PartialEq,
{
    fn drop(self: Pin<&mut Self>) {
        let this = self.as_ref().project_ref();
        this.log
            .push(format!("{} items: {:?}", N, this.items.get_ref()));
    }
}

#[test]
fn generic_types_with_bounds_and_where_clauses() {
    let log = Log::default();
    drop(Bounded {
        items: [1u8, 2, 3],
        log: &log,
    });
    drop(Bounded {
        items: ["a".to_string()],
        log: &log,
    });
    assert_eq!(log.take(), ["3 items: [1, 2, 3]", "1 items: [\"a\"]"]);
}

/// `mut self`, fully qualified paths to `Pin`, and a lifetime written on the reference.
mod receivers {
    use super::{Log, Noisy};
    use zarnik::{pinned_drop, zarnik};

    #[zarnik(PinnedDrop)]
    pub struct Reborrowing {
        #[pin]
        pub inner: Noisy,
        pub count: u32,
    }

    #[pinned_drop]
    impl PinnedDrop for Reborrowing {
        fn drop(mut self: core::pin::Pin<&mut Self>) {
            for _ in 0..2 {
                *self.as_mut().project().count += 1;
            }
            let count = self.count;
            self.inner.log.push(format!("counted {count}"));
        }
    }

    #[zarnik(PinnedDrop)]
    pub struct Borrowing<'a> {
        pub log: &'a Log,
    }

    #[pinned_drop]
    impl<'a> PinnedDrop for Borrowing<'a> {
        fn drop(self: ::std::pin::Pin<&'_ mut Self>) {
            self.log.push("borrowing");
        }
    }
}

#[test]
fn every_accepted_receiver_spelling_works() {
    let log = Log::default();
    drop(receivers::Reborrowing {
        inner: Noisy::new("inner", &log),
        count: 0,
    });
    drop(receivers::Borrowing { log: &log });
    assert_eq!(log.take(), ["counted 2", "drop inner", "borrowing"]);
}

#[allow(dead_code)]
#[zarnik(PinnedDrop)]
struct Bomb {
    #[pin]
    field: Noisy,
    log: Log,
}

#[pinned_drop]
impl PinnedDrop for Bomb {
    fn drop(self: Pin<&mut Self>) {
        self.log.push("Bomb::drop");
        panic!("boom");
    }
}

#[test]
fn a_panic_in_the_body_unwinds_normally_and_the_fields_are_still_dropped() {
    let log = Log::default();
    let bomb = Bomb {
        field: Noisy::new("field", &log),
        log: log.clone(),
    };
    let result = panic::catch_unwind(AssertUnwindSafe(move || drop(bomb)));
    let payload = result.expect_err("the destructor panicked");
    assert_eq!(payload.downcast_ref::<&str>(), Some(&"boom"));
    assert_eq!(log.take(), ["Bomb::drop", "drop field"]);
}
