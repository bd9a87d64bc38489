// Items in a `#[pinned_drop]` body, and impl parameters, named like the inner
// function that runs the body (`__drop_inner`), its parameter (`__self`), or
// the type that `Self` stands for.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

use std::pin::Pin;
use std::sync::atomic::{AtomicU32, Ordering};

use zarnik::{pinned_drop, zarnik};

static SEEN: AtomicU32 = AtomicU32::new(0);

fn seen() -> u32 {
    SEEN.swap(0, Ordering::Relaxed)
}

#[zarnik(PinnedDrop)]
struct Helper {
    #[pin]
    pinned: u32,
}

#[pinned_drop]
impl PinnedDrop for Helper {
    fn drop(self: Pin<&mut Self>) {
        fn __drop_inner(value: u32) -> u32 {
            value * 2
        }
        SEEN.store(__drop_inner(self.pinned), Ordering::Relaxed);
    }
}

#[zarnik(PinnedDrop)]
struct SelfConst {
    #[pin]
    pinned: u32,
}

#[pinned_drop]
impl PinnedDrop for SelfConst {
    fn drop(self: Pin<&mut Self>) {
        #[allow(non_upper_case_globals)]
        const __self: u32 = 1000;
        SEEN.store(self.pinned + __self, Ordering::Relaxed);
    }
}

#[zarnik(PinnedDrop)]
struct Outer {
    #[pin]
    pinned: u32,
}

impl Outer {
    const OFFSET: u32 = 10;
}

#[pinned_drop]
impl PinnedDrop for Outer {
    fn drop(self: Pin<&mut Self>) {
        // A local type of the same name: `Self` is still the impl's type.
        struct Outer;
        let _ = Outer;
        let outer: &Self = &self;
        SEEN.store(outer.pinned + Self::OFFSET, Ordering::Relaxed);
    }
}

#[allow(non_upper_case_globals)]
#[zarnik(PinnedDrop)]
struct Buffer<const __self: usize> {
    #[pin]
    pinned: [u32; __self],
}

#[pinned_drop]
#[allow(non_upper_case_globals)]
impl<const __self: usize> PinnedDrop for Buffer<__self> {
    fn drop(self: Pin<&mut Self>) {
        SEEN.store(
            self.pinned.iter().sum::<u32>() + __self as u32,
            Ordering::Relaxed,
        );
    }
}

fn main() {
    drop(Helper { pinned: 1 });
    assert_eq!(seen(), 2);
    drop(SelfConst { pinned: 2 });
    assert_eq!(seen(), 1002);
    drop(Outer { pinned: 3 });
    assert_eq!(seen(), 13);
    drop(Buffer::<2> { pinned: [4, 5] });
    assert_eq!(seen(), 11);
}
