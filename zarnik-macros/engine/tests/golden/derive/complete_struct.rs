// #[zarnik] struct Foo<T> { #[pin] a: T, b: u8 }
const _: () = {
    extern crate zarnik as _zarnik;

    struct __FooProjection<'pin, T> where Foo<T>: 'pin {
        a: ::zarnik::__private::Pin<&'pin mut T>,
        b: &'pin mut u8,
    }

    struct __FooProjectionRef<'pin, T> where Foo<T>: 'pin {
        a: ::zarnik::__private::Pin<&'pin T>,
        b: &'pin u8,
    }

    impl<T> Foo<T> {
        #[inline]
        fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,) -> __FooProjection<'pin, T> {
            unsafe {
                let Self { a: __field0, b: __field1, } = self.get_unchecked_mut();
                __FooProjection { a: _zarnik::__private::Pin::new_unchecked(__field0), b: __field1, }
            }
        }
        #[inline]
        fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,) -> __FooProjectionRef<'pin, T> {
            unsafe {
                let Self { a: __field0, b: __field1, } = self.get_ref();
                __FooProjectionRef { a: _zarnik::__private::Pin::new_unchecked(__field0), b: __field1, }
            }
        }
    }

    fn __assert_not_repr_packed<T>(__this: &Foo<T>) { let _ = &__this.a; let _ = &__this.b; }

    struct __Foo<'pin, T> {
        __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin, (_zarnik::__private::PhantomData<T>)>,
        __field0: T,
    }
    impl<'pin, T> _zarnik::__private::Unpin for Foo<T>
    where _zarnik::__private::PinnedFieldsOf<__Foo<'pin, T>>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin, T> _zarnik::UnsafeUnpin for Foo<T>
    where _zarnik::__private::PinnedFieldsOf<__Foo<'pin, T>>: _zarnik::__private::Unpin {}

    trait FooMustNotImplDrop {}
    impl<T: ?Sized + _zarnik::__private::Drop> FooMustNotImplDrop for T {}
    impl<T> FooMustNotImplDrop for Foo<T> {}
    #[doc(hidden)]
    impl<T> _zarnik::__private::PinnedDrop for Foo<T> {}
};
