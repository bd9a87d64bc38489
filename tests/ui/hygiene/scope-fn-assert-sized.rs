// A fn and a const of the surrounding scope named like the hidden function that
// checks that a `project_replace` struct is sized (`__assert_sized`), named by
// the item's own fields in an array length.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik, UnsafeUnpin};

const fn __assert_sized() -> usize {
    4
}

#[zarnik]
struct Plain<T> {
    #[pin]
    pinned: [T; __assert_sized()],
    unpinned: [u8; __assert_sized()],
}

#[zarnik(project_replace)]
struct Tuple<T>(
    #[pin] [T; __assert_sized()],
    [u8; __assert_sized()],
);

#[zarnik(PinnedDrop)]
struct Dropping<T> {
    #[pin]
    pinned: [T; __assert_sized()],
}

#[pinned_drop]
impl<T> PinnedDrop for Dropping<T> {
    fn drop(self: Pin<&mut Self>) {
        let _ = self.project().pinned;
    }
}

#[zarnik(UnsafeUnpin)]
struct Unsafe<T> {
    #[pin]
    pinned: [T; __assert_sized()],
}

// SAFETY: no `Pin<&mut Unsafe<T>>` is made for a `T` that is not `Unpin`.
unsafe impl<T: Unpin> UnsafeUnpin for Unsafe<T> {}

// An enum has no such function; the name stays the user's.
#[zarnik(project = ChoiceProj)]
enum Choice<T> {
    Pinned(#[pin] [T; __assert_sized()]),
}

mod as_const {
    use zarnik::zarnik;

    #[allow(non_upper_case_globals)]
    pub const __assert_sized: usize = 2;

    #[zarnik]
    pub struct Plain {
        #[pin]
        pub pinned: [u8; __assert_sized],
    }
}

fn main() {
    let mut plain = pin!(Plain {
        pinned: [1u8; 4],
        unpinned: [2; 4],
    });
    let this = plain.as_mut().project();
    assert_eq!((this.pinned.len(), this.unpinned[3]), (4, 2));
    assert_eq!(plain.as_ref().project_ref().pinned[0], 1);
    assert!(is_unpin!(Plain<u8>));
    assert!(!is_unpin!(Plain<PhantomPinned>));

    let mut tuple = pin!(Tuple([3u8; 4], [4; 4]));
    assert_eq!(tuple.as_mut().project().0[0], 3);
    let old = tuple.as_mut().project_replace(Tuple([5; 4], [6; 4]));
    assert_eq!((old.1, tuple.0), ([4; 4], [5; 4]));
    assert!(is_unpin!(Tuple<u8>));
    assert!(!is_unpin!(Tuple<PhantomPinned>));

    let mut dropping = pin!(Dropping { pinned: [7u8; 4] });
    assert_eq!(dropping.as_mut().project().pinned[0], 7);
    assert!(is_unpin!(Dropping<u8>));
    assert!(!is_unpin!(Dropping<PhantomPinned>));

    let mut unsafe_unpin = pin!(Unsafe { pinned: [8u8; 4] });
    assert_eq!(unsafe_unpin.as_mut().project().pinned[0], 8);
    assert!(is_unpin!(Unsafe<u8>));
    assert!(!is_unpin!(Unsafe<PhantomPinned>));

    let mut choice = pin!(Choice::Pinned([9u8; 4]));
    assert!(matches!(choice.as_mut().project(), ChoiceProj::Pinned(p) if p[0] == 9));
    assert!(!is_unpin!(Choice<PhantomPinned>));

    let mut as_const = pin!(as_const::Plain { pinned: [10; 2] });
    assert_eq!(*as_const.as_mut().project().pinned, [10, 10]);
    assert!(is_unpin!(as_const::Plain));
}
