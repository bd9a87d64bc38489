// #[zarnik(project = EnumProj)] enum E<T> { A(#[pin] T), B { x: u8 }, C }
#[allow(dead_code, deprecated, explicit_outlives_requirements, single_use_lifetimes,
    unreachable_pub, unused_tuple_struct_fields, clippy::unknown_clippy_lints,
    clippy::absolute_paths, clippy::min_ident_chars, clippy::pattern_type_mismatch,
    clippy::pub_with_shorthand, clippy::redundant_pub_crate, clippy::single_char_lifetime_names,
    clippy::type_repetition_in_bounds,
    clippy::missing_docs_in_private_items, clippy::mut_mut)]
enum EnumProj<'pin, T> where E<T>: 'pin {
    A(::zarnik::__private::Pin<&'pin mut (T)>,),
    B { x: &'pin mut (u8), },
    C,
}
#[allow(unused_qualifications, deprecated, explicit_outlives_requirements, single_use_lifetimes,
    unreachable_pub, unused_tuple_struct_fields, clippy::unknown_clippy_lints,
    clippy::absolute_paths, clippy::min_ident_chars, clippy::pattern_type_mismatch,
    clippy::pub_with_shorthand, clippy::redundant_pub_crate, clippy::single_char_lifetime_names,
    clippy::type_repetition_in_bounds, clippy::elidable_lifetime_names,
    clippy::missing_const_for_fn, clippy::needless_lifetimes,
    clippy::semicolon_if_nothing_returned, clippy::use_self, clippy::used_underscore_binding)]
const _: () = {
    #[allow(unused_extern_crates)] extern crate zarnik as _zarnik;

    impl<T> E<T> {
        #[allow(dead_code)] #[inline]
        fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,) -> EnumProj<'pin, T> {
            unsafe {
                match self.get_unchecked_mut() {
                    Self::A(_0,) => EnumProj::A(_zarnik::__private::Pin::new_unchecked(_0),),
                    Self::B { x, } => EnumProj::B { x, },
                    Self::C => EnumProj::C,
                }
            }
        }
    }

    #[allow(missing_debug_implementations, unnameable_types)]
    struct __E<'pin, T> {
        __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin, (_zarnik::__private::PhantomData<T>)>,
        __field0: T,
    }
    impl<'pin, T> _zarnik::__private::Unpin for E<T>
    where _zarnik::__private::PinnedFieldsOf<__E<'pin, T>>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin, T> _zarnik::UnsafeUnpin for E<T>
    where _zarnik::__private::PinnedFieldsOf<__E<'pin, T>>: _zarnik::__private::Unpin {}

    trait EMustNotImplDrop {}
    #[allow(clippy::drop_bounds, drop_bounds)]
    impl<T: _zarnik::__private::Drop> EMustNotImplDrop for T {}
    impl<T> EMustNotImplDrop for E<T> {}
    #[doc(hidden)]
    impl<T> _zarnik::__private::PinnedDrop for E<T> {
        unsafe fn drop(self: _zarnik::__private::Pin<&mut Self>) {}
    }
};
