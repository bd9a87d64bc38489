//! Shared by the hygiene cases: whether a concrete type is `Unpin`, as a constant, so that a
//! case can check both answers without a compile-fail test.

use core::marker::PhantomData;

pub struct Probe<T: ?Sized>(PhantomData<T>);

/// The answer when the inherent constant below does not apply.
pub trait NotUnpin {
    const UNPIN: bool = false;
}

impl<T: ?Sized> NotUnpin for Probe<T> {}

impl<T: ?Sized + Unpin> Probe<T> {
    /// Chosen over the trait's constant whenever its bound holds.
    pub const UNPIN: bool = true;
}

/// `true` when `$t` is `Unpin`.
macro_rules! is_unpin {
    ($t:ty) => {{
        #[allow(unused_imports)]
        use $crate::support::NotUnpin as _;
        $crate::support::Probe::<$t>::UNPIN
    }};
}
