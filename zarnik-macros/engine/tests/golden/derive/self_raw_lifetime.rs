// #[zarnik(project = Proj)] struct r#Node<'pin> { #[pin] next: Option<Box<Self>>, v: &'pin u8 }
#[allow(dead_code, deprecated, explicit_outlives_requirements, single_use_lifetimes,
    unreachable_pub, unused_tuple_struct_fields, clippy::unknown_clippy_lints,
    clippy::absolute_paths, clippy::min_ident_chars, clippy::pattern_type_mismatch,
    clippy::pub_with_shorthand, clippy::redundant_pub_crate, clippy::single_char_lifetime_names,
    clippy::type_repetition_in_bounds,
    clippy::missing_docs_in_private_items, clippy::mut_mut)]
struct Proj<'pin_, 'pin> where r#Node<'pin>: 'pin_ {
    next: ::zarnik::__private::Pin<&'pin_ mut (Option<Box<r#Node<'pin>>>)>,
    v: &'pin_ mut (&'pin u8),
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

    #[allow(dead_code, clippy::missing_docs_in_private_items, clippy::ref_option_ref)]
    struct __NodeProjectionRef<'pin_, 'pin> where r#Node<'pin>: 'pin_ {
        next: ::zarnik::__private::Pin<&'pin_ (Option<Box<r#Node<'pin>>>)>,
        v: &'pin_ (&'pin u8),
    }

    impl<'pin> r#Node<'pin> {
        #[allow(dead_code)] #[inline]
        fn project<'pin_>(self: _zarnik::__private::Pin<&'pin_ mut Self>,) -> Proj<'pin_, 'pin> {
            unsafe {
                let Self { next, v, } = self.get_unchecked_mut();
                Proj { next: _zarnik::__private::Pin::new_unchecked(next), v, }
            }
        }
        #[allow(dead_code)] #[inline]
        fn project_ref<'pin_>(self: _zarnik::__private::Pin<&'pin_ Self>,) -> __NodeProjectionRef<'pin_, 'pin> {
            unsafe {
                let Self { next, v, } = self.get_ref();
                __NodeProjectionRef { next: _zarnik::__private::Pin::new_unchecked(next), v, }
            }
        }
    }

    #[forbid(unaligned_references, safe_packed_borrows)]
    fn __assert_not_repr_packed<'pin>(this: &r#Node<'pin>) { let _ = &this.next; let _ = &this.v; }

    #[allow(missing_debug_implementations, unnameable_types)]
    struct __Node<'pin_, 'pin> {
        __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin_, ()>,
        __field0: Option<Box<r#Node<'pin>>>,
        __lifetime0: &'pin (),
    }
    impl<'pin_, 'pin> _zarnik::__private::Unpin for r#Node<'pin>
    where _zarnik::__private::PinnedFieldsOf<__Node<'pin_, 'pin>>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin_, 'pin> _zarnik::UnsafeUnpin for r#Node<'pin>
    where _zarnik::__private::PinnedFieldsOf<__Node<'pin_, 'pin>>: _zarnik::__private::Unpin {}

    trait NodeMustNotImplDrop {}
    #[allow(clippy::drop_bounds, drop_bounds)]
    impl<T: _zarnik::__private::Drop> NodeMustNotImplDrop for T {}
    impl<'pin> NodeMustNotImplDrop for r#Node<'pin> {}
    #[doc(hidden)]
    impl<'pin> _zarnik::__private::PinnedDrop for r#Node<'pin> {
        unsafe fn drop(self: _zarnik::__private::Pin<&mut Self>) {}
    }
};
