// Inherent associated items of the user's own named like the hidden
// associated function of `project_replace` (`__zarnik_assert_sized`) or like
// other names of the expansion.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik};

#[zarnik(project_replace)]
struct Replacing<T> {
    #[pin]
    pinned: T,
    unpinned: u8,
}

impl<T> Replacing<T> {
    fn __zarnik_assert_sized(&self) -> u8 {
        self.unpinned
    }
}

#[zarnik(!Unpin, project_replace = ChoiceOwn)]
enum Choice {
    One(#[pin] u8),
    Two,
}

impl Choice {
    #[allow(non_upper_case_globals)]
    const __zarnik_assert_sized: u8 = 2;
}

#[zarnik(PinnedDrop, project = DroppingProj)]
struct Dropping {
    #[pin]
    pinned: u8,
    seen: u8,
}

impl Dropping {
    fn __drop_inner(self: Pin<&mut Self>) -> u8 {
        self.pinned
    }
    fn __assert_not_repr_packed(&self) -> u8 {
        self.seen
    }
    fn __pinned_self(&self) -> u8 {
        self.pinned + 1
    }
}

#[pinned_drop]
impl PinnedDrop for Dropping {
    fn drop(mut self: Pin<&mut Self>) {
        let seen = self.as_mut().__drop_inner() + self.__pinned_self();
        *self.project().seen = seen;
    }
}

fn main() {
    let mut replacing = pin!(Replacing {
        pinned: 0u8,
        unpinned: 1,
    });
    assert_eq!(replacing.__zarnik_assert_sized(), 1);
    let old = replacing.as_mut().project_replace(Replacing {
        pinned: 2,
        unpinned: 3,
    });
    assert_eq!((old.unpinned, replacing.__zarnik_assert_sized()), (1, 3));
    assert!(is_unpin!(Replacing<u8>));
    assert!(!is_unpin!(Replacing<PhantomPinned>));

    let mut choice = pin!(Choice::One(4));
    assert!(matches!(
        choice.as_mut().project_replace(Choice::Two),
        ChoiceOwn::One(_)
    ));
    assert_eq!(Choice::__zarnik_assert_sized, 2);

    let mut dropping = pin!(Dropping { pinned: 5, seen: 0 });
    assert_eq!(dropping.as_mut().__drop_inner(), 5);
    let DroppingProj { pinned, seen } = dropping.as_mut().project();
    *seen = *pinned;
    assert_eq!(dropping.__assert_not_repr_packed(), 5);
}
