// #[zarnik] pub struct Foo<T> { #[pin] a: T, b: u8 }
const _: () = {
    extern crate zarnik as _zarnik;

    pub(crate) struct __FooProjection<'pin, T> {
        a: ::zarnik::__private::Pin<&'pin mut T>,
        b: &'pin mut u8,
    }

    pub(crate) struct __FooProjectionRef<'pin, T> {
        a: ::zarnik::__private::Pin<&'pin T>,
        b: &'pin u8,
    }

    impl<T> Foo<T> {
        #[doc = "Projects `Pin<&mut Self>` to its fields: pinned fields as `Pin<&mut _>`, the others as `&mut _`."]
        #[inline]
        pub(crate) fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,) -> __FooProjection<'pin, T> {
            unsafe {
                let __this: *mut Self = self.get_unchecked_mut();
                __FooProjection { a: _zarnik::__private::Pin::new_unchecked(&mut (*__this).a), b: &mut (*__this).b, }
            }
        }
        #[doc = "Projects `Pin<&Self>` to its fields: pinned fields as `Pin<&_>`, the others as `&_`."]
        #[inline]
        pub(crate) fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,) -> __FooProjectionRef<'pin, T> {
            unsafe {
                let __this = self.get_ref();
                __FooProjectionRef { a: _zarnik::__private::Pin::new_unchecked(&__this.a), b: &__this.b, }
            }
        }
    }

    #[doc = "`Foo<T>` is `Unpin` when `T` is."]
    impl<'pin, T> _zarnik::__private::Unpin for Foo<T>
    where _zarnik::__private::Wrapper<'pin, (T,)>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin, T> _zarnik::UnsafeUnpin for Foo<T>
    where _zarnik::__private::Wrapper<'pin, (T,)>: _zarnik::__private::Unpin {}

    impl<T> _zarnik::__private::UsePinnedDropInsteadOfDrop for Foo<T> {}
};
