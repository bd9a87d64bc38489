// #[zarnik(project_replace)] struct Bar<T>(#[pin] T, u8);
#[allow(unused_qualifications, deprecated, explicit_outlives_requirements, single_use_lifetimes,
    unreachable_pub, unused_tuple_struct_fields, clippy::unknown_clippy_lints,
    clippy::absolute_paths, clippy::min_ident_chars, clippy::pattern_type_mismatch,
    clippy::pub_with_shorthand, clippy::redundant_pub_crate, clippy::single_char_lifetime_names,
    clippy::type_repetition_in_bounds, clippy::elidable_lifetime_names,
    clippy::missing_const_for_fn, clippy::needless_lifetimes,
    clippy::semicolon_if_nothing_returned, clippy::use_self, clippy::used_underscore_binding)]
const _: () = {
    #[allow(unused_extern_crates)] extern crate zarnik as _zarnik;

    #[allow(dead_code, clippy::missing_docs_in_private_items, clippy::mut_mut)]
    struct __BarProjection<'pin, T>(
        ::zarnik::__private::Pin<&'pin mut (T)>,
        &'pin mut (u8),
    ) where Bar<T>: 'pin;

    #[allow(dead_code, clippy::missing_docs_in_private_items, clippy::ref_option_ref)]
    struct __BarProjectionRef<'pin, T>(
        ::zarnik::__private::Pin<&'pin (T)>,
        &'pin (u8),
    ) where Bar<T>: 'pin;

    #[allow(dead_code, clippy::missing_docs_in_private_items)]
    struct __BarProjectionOwned<T>(::zarnik::__private::PhantomData<T>, u8,);

    impl<T> Bar<T> {
        #[allow(dead_code)] #[inline]
        fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,) -> __BarProjection<'pin, T> {
            unsafe {
                let Self(_0, _1,) = self.get_unchecked_mut();
                __BarProjection(_zarnik::__private::Pin::new_unchecked(_0), _1,)
            }
        }
        #[allow(dead_code)] #[inline]
        fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,) -> __BarProjectionRef<'pin, T> {
            unsafe {
                let Self(_0, _1,) = self.get_ref();
                __BarProjectionRef(_zarnik::__private::Pin::new_unchecked(_0), _1,)
            }
        }
        #[doc(hidden)] #[allow(dead_code)] fn __zarnik_assert_sized() -> Self { ::core::panic!() }
        #[allow(dead_code)] #[inline]
        fn project_replace(self: _zarnik::__private::Pin<&mut Self>, __replacement: Self,) -> __BarProjectionOwned<T>
        where for<'pin> Self: ::core::marker::Sized, for<'pin> (u8): ::core::marker::Sized,
        {
            unsafe {
                let __self_ptr: *mut Self = self.get_unchecked_mut();
                let __guard = _zarnik::__private::UnsafeOverwriteGuard::new(__self_ptr, __replacement,);
                let Self(_0, _1,) = &mut *__self_ptr;
                let __result = __BarProjectionOwned(_zarnik::__private::PhantomData, _zarnik::__private::ptr::read(_1),);
                { let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new(_0); }
                __result
            }
        }
    }

    #[forbid(unaligned_references, safe_packed_borrows)]
    fn __assert_not_repr_packed<T>(this: &Bar<T>) { let _ = &this.0; let _ = &this.1; }

    #[allow(missing_debug_implementations, unnameable_types)]
    struct __Bar<'pin, T> {
        __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin, (_zarnik::__private::PhantomData<T>)>,
        __field0: T,
    }
    impl<'pin, T> _zarnik::__private::Unpin for Bar<T>
    where _zarnik::__private::PinnedFieldsOf<__Bar<'pin, T>>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin, T> _zarnik::UnsafeUnpin for Bar<T>
    where _zarnik::__private::PinnedFieldsOf<__Bar<'pin, T>>: _zarnik::__private::Unpin {}

    trait BarMustNotImplDrop {}
    #[allow(clippy::drop_bounds, drop_bounds)]
    impl<T: _zarnik::__private::Drop> BarMustNotImplDrop for T {}
    impl<T> BarMustNotImplDrop for Bar<T> {}
    #[doc(hidden)]
    impl<T> _zarnik::__private::PinnedDrop for Bar<T> {
        unsafe fn drop(self: _zarnik::__private::Pin<&mut Self>) {}
    }
};
