// #[zarnik] pub struct Foo<T> { #[pin] a: T, b: u8 }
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
    pub(crate) struct __FooProjection<'pin, T> where Foo<T>: 'pin {
        a: ::zarnik::__private::Pin<&'pin mut (T)>,
        b: &'pin mut (u8),
    }

    #[allow(dead_code, clippy::missing_docs_in_private_items, clippy::ref_option_ref)]
    pub(crate) struct __FooProjectionRef<'pin, T> where Foo<T>: 'pin {
        a: ::zarnik::__private::Pin<&'pin (T)>,
        b: &'pin (u8),
    }

    impl<T> Foo<T> {
        #[allow(dead_code)] #[inline]
        pub(crate) fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,) -> __FooProjection<'pin, T> {
            unsafe {
                let Self { a, b, } = self.get_unchecked_mut();
                __FooProjection { a: _zarnik::__private::Pin::new_unchecked(a), b, }
            }
        }
        #[allow(dead_code)] #[inline]
        pub(crate) fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,) -> __FooProjectionRef<'pin, T> {
            unsafe {
                let Self { a, b, } = self.get_ref();
                __FooProjectionRef { a: _zarnik::__private::Pin::new_unchecked(a), b, }
            }
        }
    }

    #[forbid(unaligned_references, safe_packed_borrows)]
    fn __assert_not_repr_packed<T>(this: &Foo<T>) { let _ = &this.a; let _ = &this.b; }

    #[allow(missing_debug_implementations, unnameable_types)]
    pub struct __Foo<'pin, T> {
        __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin, (_zarnik::__private::PhantomData<T>)>,
        __field0: T,
    }
    impl<'pin, T> _zarnik::__private::Unpin for Foo<T>
    where _zarnik::__private::PinnedFieldsOf<__Foo<'pin, T>>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin, T> _zarnik::UnsafeUnpin for Foo<T>
    where _zarnik::__private::PinnedFieldsOf<__Foo<'pin, T>>: _zarnik::__private::Unpin {}

    trait FooMustNotImplDrop {}
    #[allow(clippy::drop_bounds, drop_bounds)]
    impl<T: _zarnik::__private::Drop> FooMustNotImplDrop for T {}
    impl<T> FooMustNotImplDrop for Foo<T> {}
    #[doc(hidden)]
    impl<T> _zarnik::__private::PinnedDrop for Foo<T> {
        unsafe fn drop(self: _zarnik::__private::Pin<&mut Self>) {}
    }
};
