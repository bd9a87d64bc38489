// #[zarnik(UnsafeUnpin, PinnedDrop)]
// pub(crate) struct Gen<'a, T: Clone + 'a, U: Default = u8, const N: usize = 3> where T: Copy {
//     #[pin] a: &'a T, b: [u8; N], pub c: U }
const _: () = {
    extern crate zarnik as _zarnik;

    pub(crate) struct __GenProjection<'pin, 'a, T: Clone + 'a, U: Default = u8, const N: usize = 3>
    where T: Copy {
        a: ::zarnik::__private::Pin<&'pin mut &'a T>,
        b: &'pin mut [u8; N],
        pub c: &'pin mut U,
    }

    pub(crate) struct __GenProjectionRef<'pin, 'a, T: Clone + 'a, U: Default = u8, const N: usize = 3>
    where T: Copy {
        a: ::zarnik::__private::Pin<&'pin &'a T>,
        b: &'pin [u8; N],
        pub c: &'pin U,
    }

    impl<'a, T: Clone + 'a, U: Default, const N: usize> Gen<'a, T, U, N> where T: Copy {
        #[doc = "Projects `Pin<&mut Self>` to its fields: pinned fields as `Pin<&mut _>`, the others as `&mut _`."]
        #[inline]
        pub(crate) fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,)
            -> __GenProjection<'pin, 'a, T, U, N> {
            unsafe {
                let __this: *mut Self = self.get_unchecked_mut();
                __GenProjection {
                    a: _zarnik::__private::Pin::new_unchecked(&mut (*__this).a), b: &mut (*__this).b, c: &mut (*__this).c,
                }
            }
        }
        #[doc = "Projects `Pin<&Self>` to its fields: pinned fields as `Pin<&_>`, the others as `&_`."]
        #[inline]
        pub(crate) fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,)
            -> __GenProjectionRef<'pin, 'a, T, U, N> {
            unsafe {
                let __this = self.get_ref();
                __GenProjectionRef {
                    a: _zarnik::__private::Pin::new_unchecked(&__this.a), b: &__this.b, c: &__this.c,
                }
            }
        }
    }

    #[doc = "`Gen<'a, T, U, N>` is `Unpin` where its `UnsafeUnpin` implementation applies."]
    impl<'pin, 'a, T: Clone + 'a, U: Default, const N: usize> _zarnik::__private::Unpin for Gen<'a, T, U, N>
    where T: Copy,
        _zarnik::__private::PinnedFieldsOf<_zarnik::__private::Wrapper<'pin, Self>>: _zarnik::UnsafeUnpin {}

    impl<'a, T: Clone + 'a, U: Default, const N: usize> _zarnik::__private::Drop for Gen<'a, T, U, N>
    where T: Copy {
        fn drop(&mut self) {
            unsafe {
                _zarnik::__private::PinnedDrop::drop(
                    _zarnik::__private::Pin::new_unchecked(self),
                    _zarnik::__private::PinnedDropToken::new()
                );
            }
        }
    }
};
