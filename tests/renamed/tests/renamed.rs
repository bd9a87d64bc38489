//! zarnik depended on under another name: `crate = pinlib` tells the expansion where the
//! runtime is.
#![deny(warnings)]

use std::cell::Cell;
use std::pin::Pin;

#[pinlib::zarnik(crate = pinlib, PinnedDrop)]
struct Renamed<'a, T> {
    #[pin]
    future: T,
    other: &'a Cell<u8>,
}

#[pinlib::pinned_drop(crate = pinlib)]
impl<T> PinnedDrop for Renamed<'_, T> {
    fn drop(self: Pin<&mut Self>) {
        self.other.set(self.other.get() + 1);
    }
}

fn is_unpin<T: Unpin>() {}

#[test]
fn a_renamed_dependency_with_its_name_given() {
    is_unpin::<Renamed<'_, u8>>();
    let drops = Cell::new(0);
    let mut value = Box::pin(Renamed {
        future: 1u8,
        other: &drops,
    });
    let _: Pin<&mut u8> = value.as_mut().project().future;
    drop(value);
    assert_eq!(drops.get(), 1);
}
