// Bindings in a `#[pinned_drop]` body named like the parameter that the body's
// `self` becomes (`__self`): a closure parameter, a match arm, a loop variable;
// and locals named like those of the other generated code.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

use std::pin::Pin;
use std::sync::atomic::{AtomicU32, Ordering};

use zarnik::{pinned_drop, zarnik};

static SEEN: AtomicU32 = AtomicU32::new(0);

fn seen() -> u32 {
    SEEN.swap(0, Ordering::Relaxed)
}

#[zarnik(PinnedDrop)]
struct Closure {
    #[pin]
    pinned: u32,
}

#[pinned_drop]
impl PinnedDrop for Closure {
    fn drop(self: Pin<&mut Self>) {
        let add = |__self: u32| self.pinned + __self;
        SEEN.store(add(10), Ordering::Relaxed);
    }
}

#[zarnik(PinnedDrop)]
struct MatchArm {
    #[pin]
    pinned: u32,
    other: Option<u32>,
}

#[pinned_drop]
impl PinnedDrop for MatchArm {
    fn drop(self: Pin<&mut Self>) {
        let sum = match self.other {
            Some(__self) => self.pinned + __self,
            None => self.pinned,
        };
        SEEN.store(sum, Ordering::Relaxed);
    }
}

#[zarnik(PinnedDrop)]
struct Loop {
    #[pin]
    pinned: u32,
}

#[pinned_drop]
impl PinnedDrop for Loop {
    fn drop(self: Pin<&mut Self>) {
        let mut sum = 0;
        for __self in 1..=2 {
            sum += self.pinned * __self;
        }
        SEEN.store(sum, Ordering::Relaxed);
    }
}

#[zarnik(PinnedDrop)]
struct Locals {
    #[pin]
    pinned: u32,
}

#[pinned_drop]
impl PinnedDrop for Locals {
    fn drop(self: Pin<&mut Self>) {
        let __pinned_self = 1;
        let __guard = 2;
        let __result = 3;
        let __self_ptr = 4;
        let __replacement = 5;
        let __drop_inner = 6;
        let sum = __pinned_self + __guard + __result + __self_ptr + __replacement + __drop_inner;
        SEEN.store(self.pinned + sum, Ordering::Relaxed);
    }
}

fn main() {
    drop(Closure { pinned: 1 });
    assert_eq!(seen(), 11);
    drop(MatchArm {
        pinned: 2,
        other: Some(20),
    });
    assert_eq!(seen(), 22);
    drop(Loop { pinned: 3 });
    assert_eq!(seen(), 9);
    drop(Locals { pinned: 100 });
    assert_eq!(seen(), 121);
}
