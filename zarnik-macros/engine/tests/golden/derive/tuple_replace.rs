// #[zarnik(project_replace)] struct Bar<T>(#[pin] T, u8);
const _: () = {
    extern crate zarnik as _zarnik;

    struct __BarProjection<'pin, T>(
        ::zarnik::__private::Pin<&'pin mut T>,
        &'pin mut u8,
    );

    struct __BarProjectionRef<'pin, T>(
        ::zarnik::__private::Pin<&'pin T>,
        &'pin u8,
    );

    struct __BarProjectionOwned<T>(::zarnik::__private::PhantomData<T>, u8,);

    impl<T> Bar<T> {
        #[inline]
        fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,) -> __BarProjection<'pin, T> {
            unsafe {
                let __this: *mut Self = self.get_unchecked_mut();
                __BarProjection(_zarnik::__private::Pin::new_unchecked(&mut (*__this).0), &mut (*__this).1,)
            }
        }
        #[inline]
        fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,) -> __BarProjectionRef<'pin, T> {
            unsafe {
                let __this = self.get_ref();
                __BarProjectionRef(_zarnik::__private::Pin::new_unchecked(&__this.0), &__this.1,)
            }
        }
        #[inline]
        fn project_replace(self: _zarnik::__private::Pin<&mut Self>, __replacement: Self,) -> __BarProjectionOwned<T>
        where for<'pin> Self: ::core::marker::Sized, for<'pin> (u8): ::core::marker::Sized,
        {
            unsafe {
                let __self_ptr: *mut Self = self.get_unchecked_mut();
                let __guard = _zarnik::__private::UnsafeOverwriteGuard::new(__self_ptr, __replacement,);
                let __result = __BarProjectionOwned(_zarnik::__private::PhantomData, _zarnik::__private::ptr::read(&(*__self_ptr).1),);
                { let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new(&mut (*__self_ptr).0); }
                __result
            }
        }
    }

    fn __assert_sized<T>() -> Bar<T> { _zarnik::__private::unreachable() }

    impl<'pin, T> _zarnik::__private::Unpin for Bar<T>
    where _zarnik::__private::Wrapper<'pin, (T,)>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin, T> _zarnik::UnsafeUnpin for Bar<T>
    where _zarnik::__private::Wrapper<'pin, (T,)>: _zarnik::__private::Unpin {}

    impl<T> _zarnik::__private::UsePinnedDropInsteadOfDrop for Bar<T> {}
};
