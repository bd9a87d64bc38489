//! Drop guards that keep `project_replace` sound even when a destructor panics.
//!
//! `project_replace` overwrites the old value with the replacement and drops the old value's
//! pinned fields in place. Both steps live in destructors of guards, so they still happen when
//! one of those field destructors panics and the stack unwinds.

use core::mem::ManuallyDrop;
use core::ptr;

/// Drops the value behind a pointer in place when the guard is dropped.
///
/// `project_replace` makes one guard per pinned field of the old value, as
/// `UnsafeDropInPlaceGuard::new(field)` with `field: &mut Field` (which coerces to the raw
/// pointer), and lets them go out of scope so that each field is dropped exactly once, without
/// being moved, even if another field's destructor panics.
pub struct UnsafeDropInPlaceGuard<T: ?Sized>(*mut T);

impl<T: ?Sized> UnsafeDropInPlaceGuard<T> {
    /// Makes a guard that will drop `*target` in place.
    ///
    /// # Safety
    ///
    /// When the guard is dropped, `target` must be valid for `ptr::drop_in_place`, and nothing
    /// may use or drop the value behind it afterwards.
    #[inline]
    pub const unsafe fn new(target: *mut T) -> Self {
        Self(target)
    }
}

impl<T: ?Sized> Drop for UnsafeDropInPlaceGuard<T> {
    #[inline]
    fn drop(&mut self) {
        // SAFETY: `new`'s caller promised that the target can be dropped in place now, once.
        unsafe { ptr::drop_in_place(self.0) }
    }
}

/// Writes a value over a place, without dropping what is there, when the guard is dropped.
///
/// `project_replace` makes it first, as `UnsafeOverwriteGuard::new(self_ptr, replacement)` with
/// `self_ptr: *mut Self`, so that the replacement takes the old value's place once the old
/// fields have been moved out or dropped in place, on return and on unwinding alike.
pub struct UnsafeOverwriteGuard<T> {
    target: *mut T,
    value: ManuallyDrop<T>,
}

impl<T> UnsafeOverwriteGuard<T> {
    /// Makes a guard that will move `value` into `*target`.
    ///
    /// # Safety
    ///
    /// When the guard is dropped, `target` must be valid for `ptr::write`, and the value there
    /// must be one that may be overwritten without being dropped (moved out or dropped already).
    #[inline]
    pub const unsafe fn new(target: *mut T, value: T) -> Self {
        Self {
            target,
            value: ManuallyDrop::new(value),
        }
    }
}

impl<T> Drop for UnsafeOverwriteGuard<T> {
    #[inline]
    fn drop(&mut self) {
        // SAFETY: `value` is taken exactly once, here, and never touched again; `new`'s caller
        // promised that `target` may be written without dropping its old value.
        unsafe { ptr::write(self.target, ManuallyDrop::take(&mut self.value)) }
    }
}
