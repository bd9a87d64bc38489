// Const parameters named like a field's binding, or like the locals and
// parameters of the generated methods: a pattern may not name a const
// parameter, so each must stay out of the expansion's patterns.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it
#![allow(non_upper_case_globals)] // the point of every case

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik};

#[zarnik]
struct Binding<T, const a: usize> {
    #[pin]
    a: [T; a],
    b: u8,
}

#[zarnik(project_replace)]
struct Positions<const _0: usize, const _1: usize>(#[pin] [u8; _0], [u8; _1]);

#[zarnik(project_replace)]
struct Replacing<
    const __self_ptr: usize,
    const __replacement: usize,
    const __guard: usize,
    const __result: usize,
> {
    #[pin]
    pinned: [u8; __guard],
    unpinned: [u8; __result],
    lengths: [usize; 2],
}

#[zarnik]
struct This<T, const this: usize> {
    #[pin]
    pinned: [T; this],
}

#[zarnik(PinnedDrop)]
struct Dropping<const __pinned_self: usize> {
    #[pin]
    pinned: [u8; __pinned_self],
}

#[pinned_drop]
impl<const __pinned_self: usize> PinnedDrop for Dropping<__pinned_self> {
    fn drop(self: Pin<&mut Self>) {
        let _ = self.project().pinned;
    }
}

#[zarnik(project_replace)]
struct Alias<const _zarnik: usize> {
    #[pin]
    pinned: [u8; _zarnik],
}

fn main() {
    let mut binding = pin!(Binding::<u8, 2> { a: [1, 2], b: 3 });
    let this = binding.as_mut().project();
    assert_eq!((*this.a, *this.b), ([1, 2], 3));
    assert_eq!(binding.as_ref().project_ref().a[1], 2);
    assert!(is_unpin!(Binding<u8, 2>));
    assert!(!is_unpin!(Binding<PhantomPinned, 2>));

    let mut positions = pin!(Positions([4u8; 1], [5; 2]));
    assert_eq!(*positions.as_mut().project().1, [5, 5]);
    let old = positions.as_mut().project_replace(Positions([6], [7, 7]));
    assert_eq!((old.1, positions.0), ([5, 5], [6]));

    let mut replacing = pin!(Replacing::<0, 0, 1, 2> {
        pinned: [8],
        unpinned: [9, 9],
        lengths: [1, 2],
    });
    let this = replacing.as_mut().project();
    assert_eq!(
        (*this.pinned, *this.unpinned, *this.lengths),
        ([8], [9, 9], [1, 2])
    );
    let old = replacing.as_mut().project_replace(Replacing {
        pinned: [10],
        unpinned: [11, 11],
        lengths: [1, 2],
    });
    assert_eq!((old.unpinned, replacing.pinned), ([9, 9], [10]));

    let mut this = pin!(This::<u8, 1> { pinned: [12] });
    assert_eq!(*this.as_mut().project().pinned, [12]);
    assert!(!is_unpin!(This<PhantomPinned, 1>));

    let mut dropping = pin!(Dropping::<1> { pinned: [13] });
    assert_eq!(*dropping.as_mut().project().pinned, [13]);
    assert!(is_unpin!(Dropping<1>));

    let mut alias = pin!(Alias::<1> { pinned: [14] });
    assert_eq!(*alias.as_mut().project().pinned, [14]);
    let _ = alias.as_mut().project_replace(Alias { pinned: [15] });
    assert_eq!(alias.pinned, [15]);
}
