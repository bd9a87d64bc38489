// #[zarnik(!Unpin, project_ref = ERef, project_replace = EOwn)]
// pub enum E<'a, T> where T: 'a { A { #[pin] x: T, y: &'a u8 }, B(#[pin] T, #[pin] u16), C }
#[doc = "What `project_ref` returns: the fields of the pinned value, pinned fields as `Pin<&_>`, the others as `&_`."]
pub(crate) enum ERef<'pin, 'a, T> where T: 'a, E<'a, T>: 'pin {
    A { x: ::zarnik::__private::Pin<&'pin T>, y: &'pin &'a u8, },
    B(::zarnik::__private::Pin<&'pin T>, ::zarnik::__private::Pin<&'pin u16>,),
    C,
}
#[doc = "What `project_replace` returns: the unpinned fields of the replaced value, the pinned ones as `PhantomData` (they were dropped in place)."]
pub(crate) enum EOwn<'a, T> where T: 'a {
    A { x: ::zarnik::__private::PhantomData<T>, y: &'a u8, },
    B(::zarnik::__private::PhantomData<T>, ::zarnik::__private::PhantomData<u16>,),
    C,
}
const _: () = {
    extern crate zarnik as _zarnik;

    impl<'a, T> E<'a, T> where T: 'a {
        #[doc = "Projects `Pin<&Self>` to its fields: pinned fields as `Pin<&_>`, the others as `&_`."]
        #[inline]
        pub(crate) fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,) -> ERef<'pin, 'a, T> {
            unsafe {
                match self.get_ref() {
                    E::A { x: __field0, y: __field1, } => ERef::A {
                        x: _zarnik::__private::Pin::new_unchecked(__field0), y: __field1,
                    },
                    E::B(__field0, __field1,) => ERef::B(
                        _zarnik::__private::Pin::new_unchecked(__field0),
                        _zarnik::__private::Pin::new_unchecked(__field1),
                    ),
                    E::C => ERef::C,
                }
            }
        }
        #[doc = "Replaces the pinned value with `replacement` and returns its unpinned fields; the pinned ones are dropped in place."]
        #[inline]
        pub(crate) fn project_replace(self: _zarnik::__private::Pin<&mut Self>, __replacement: Self,) -> EOwn<'a, T>
        where for<'pin> Self: ::core::marker::Sized,
        {
            unsafe {
                let __self_ptr: *mut Self = self.get_unchecked_mut();
                let __guard = _zarnik::__private::UnsafeOverwriteGuard::new(__self_ptr, __replacement,);
                match &mut *__self_ptr {
                    E::A { x: __field0, y: __field1, } => {
                        let __result = EOwn::A {
                            x: _zarnik::__private::PhantomData,
                            y: _zarnik::__private::ptr::read(__field1),
                        };
                        { let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new(__field0); }
                        __result
                    }
                    E::B(__field0, __field1,) => {
                        let __result = EOwn::B(_zarnik::__private::PhantomData, _zarnik::__private::PhantomData,);
                        {
                            let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new(__field1);
                            let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new(__field0);
                        }
                        __result
                    }
                    E::C => { let __result = EOwn::C; { } __result }
                }
            }
        }
    }

    #[doc(hidden)]
    impl<'pin, 'a, T> _zarnik::__private::Unpin for E<'a, T>
    where T: 'a, _zarnik::__private::PinnedFieldsOf<_zarnik::__private::Wrapper<'pin, _zarnik::__private::PhantomPinned>>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin, 'a, T> _zarnik::UnsafeUnpin for E<'a, T>
    where T: 'a, _zarnik::__private::PinnedFieldsOf<_zarnik::__private::Wrapper<'pin, _zarnik::__private::PhantomPinned>>: _zarnik::__private::Unpin {}

    impl<'a, T> _zarnik::__private::UsePinnedDropInsteadOfDrop for E<'a, T> where T: 'a {}
};
