//! Clippy reports nothing about generated code that it would not report
//! about the item itself: bounds in two places, or a `?Sized` that another
//! bound makes needless, are reported once, on the item, where the user's
//! own attributes govern them. What it reports about the body of a
//! `#[pinned_drop]` destructor it still reports there. Checked when clippy
//! runs on this file with `-D warnings` (the README's test command).
#![deny(clippy::all, clippy::pedantic)]

use core::fmt::Debug;
use core::pin::Pin;

use zarnik::{pinned_drop, zarnik};

/// Bounds on the parameter and in the where clause: clippy says nothing
/// about the struct, so it says nothing about what is generated from it.
#[zarnik(project_replace)]
pub struct TwoPlaces<T: Clone>
where
    T: Debug,
{
    /// Pinned.
    #[pin]
    pub pinned: T,
    /// Not pinned.
    pub unpinned: u8,
}

/// A needless `?Sized`, allowed on the item: the allowance covers it.
#[allow(clippy::needless_maybe_sized)]
#[zarnik(project_replace)]
pub struct NeedlessMaybeSized<T: Clone + ?Sized> {
    /// Pinned.
    #[pin]
    pub pinned: T,
}

/// Bounds that clippy's nursery reports on the item, each expected there:
/// the copies in the generated code report nothing more (an unmet
/// expectation, or a report outside the item, is an error).
pub mod repeated {
    #![deny(clippy::nursery)]

    use core::fmt::Debug;

    use zarnik::zarnik;

    /// The parameter bounded in two places, and twice in the where clause.
    #[expect(clippy::type_repetition_in_bounds, clippy::trait_duplication_in_bounds)]
    #[zarnik(project_replace)]
    pub struct RepeatedType<T: Clone>
    where
        T: Clone,
        T: Debug,
    {
        /// Pinned.
        #[pin]
        pub pinned: T,
    }

    /// A trait written twice in one bound list, and twice in the where clause.
    #[expect(clippy::trait_duplication_in_bounds)]
    #[zarnik(
        project = DuplicatedProj,
        project_ref = DuplicatedProjRef,
        project_replace = DuplicatedOwn
    )]
    pub enum Duplicated<T: Clone + Clone, U>
    where
        U: Copy + Clone + Copy,
    {
        /// With both.
        Both {
            /// Pinned.
            #[pin]
            pinned: T,
            /// Not pinned.
            unpinned: U,
        },
    }
}

/// With a pinned destructor.
#[zarnik(PinnedDrop)]
pub struct Dropped {
    /// Not pinned.
    pub unpinned: u8,
}

// Clippy's lints that look at a whole function see the body as the user's
// (an expectation that is not met is an error under `-D warnings`).
#[pinned_drop]
impl PinnedDrop for Dropped {
    fn drop(self: Pin<&mut Self>) {
        if self.unpinned == 0 {
            return;
        }
        #[expect(clippy::needless_return)]
        return;
    }
}

#[test]
fn projections_work() {
    let mut two = TwoPlaces {
        pinned: 1_u8,
        unpinned: 2,
    };
    assert_eq!(*Pin::new(&mut two).project().unpinned, 2);
    let needless = NeedlessMaybeSized { pinned: 3_u8 };
    assert_eq!(*Pin::new(&needless).project_ref().pinned, 3);
}
