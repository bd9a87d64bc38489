// #[zarnik(UnsafeUnpin, PinnedDrop)]
// pub(crate) struct Gen<'a, T: Clone + 'a, U: Default = u8, const N: usize = 3> where T: Copy {
//     #[pin] a: &'a T, b: [u8; N], pub c: U }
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
    pub(crate) struct __GenProjection<'pin, 'a, T: Clone + 'a, U: Default = u8, const N: usize = 3>
    where T: Copy, Gen<'a, T, U, N>: 'pin {
        a: ::zarnik::__private::Pin<&'pin mut (&'a T)>,
        b: &'pin mut ([u8; N]),
        pub c: &'pin mut (U),
    }

    #[allow(dead_code, clippy::missing_docs_in_private_items, clippy::ref_option_ref)]
    pub(crate) struct __GenProjectionRef<'pin, 'a, T: Clone + 'a, U: Default = u8, const N: usize = 3>
    where T: Copy, Gen<'a, T, U, N>: 'pin {
        a: ::zarnik::__private::Pin<&'pin (&'a T)>,
        b: &'pin ([u8; N]),
        pub c: &'pin (U),
    }

    impl<'a, T: Clone + 'a, U: Default, const N: usize> Gen<'a, T, U, N> where T: Copy {
        #[allow(dead_code)] #[inline]
        pub(crate) fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,)
            -> __GenProjection<'pin, 'a, T, U, N> {
            unsafe {
                let Self { a, b, c, } = self.get_unchecked_mut();
                __GenProjection { a: _zarnik::__private::Pin::new_unchecked(a), b, c, }
            }
        }
        #[allow(dead_code)] #[inline]
        pub(crate) fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,)
            -> __GenProjectionRef<'pin, 'a, T, U, N> {
            unsafe {
                let Self { a, b, c, } = self.get_ref();
                __GenProjectionRef { a: _zarnik::__private::Pin::new_unchecked(a), b, c, }
            }
        }
    }

    #[forbid(unaligned_references, safe_packed_borrows)]
    fn __assert_not_repr_packed<'a, T: Clone + 'a, U: Default, const N: usize>(this: &Gen<'a, T, U, N>)
    where T: Copy { let _ = &this.a; let _ = &this.b; let _ = &this.c; }

    impl<'pin, 'a, T: Clone + 'a, U: Default, const N: usize> _zarnik::__private::Unpin for Gen<'a, T, U, N>
    where T: Copy,
        _zarnik::__private::PinnedFieldsOf<_zarnik::__private::Wrapper<'pin, Self>>: _zarnik::UnsafeUnpin {}

    impl<'a, T: Clone + 'a, U: Default, const N: usize> _zarnik::__private::Drop for Gen<'a, T, U, N>
    where T: Copy {
        #[allow(clippy::missing_inline_in_public_items)]
        fn drop(&mut self) {
            unsafe {
                let __pinned_self = _zarnik::__private::Pin::new_unchecked(self);
                _zarnik::__private::PinnedDrop::drop(__pinned_self);
            }
        }
    }
};
