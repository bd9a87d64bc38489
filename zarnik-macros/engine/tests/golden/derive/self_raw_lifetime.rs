// #[zarnik(project = Proj)] struct r#Node<'pin> { #[pin] next: Option<Box<Self>>, v: &'pin u8 }
struct Proj<'pin_, 'pin> where r#Node<'pin>: 'pin_ {
    next: ::zarnik::__private::Pin<&'pin_ mut Option<Box<r#Node<'pin>>>>,
    v: &'pin_ mut &'pin u8,
}
const _: () = {
    extern crate zarnik as _zarnik;

    struct __NodeProjectionRef<'pin_, 'pin> where r#Node<'pin>: 'pin_ {
        next: ::zarnik::__private::Pin<&'pin_ Option<Box<r#Node<'pin>>>>,
        v: &'pin_ &'pin u8,
    }

    impl<'pin> r#Node<'pin> {
        #[inline]
        fn project<'pin_>(self: _zarnik::__private::Pin<&'pin_ mut Self>,) -> Proj<'pin_, 'pin> {
            unsafe {
                let Self { next: __field0, v: __field1, } = self.get_unchecked_mut();
                Proj { next: _zarnik::__private::Pin::new_unchecked(__field0), v: __field1, }
            }
        }
        #[inline]
        fn project_ref<'pin_>(self: _zarnik::__private::Pin<&'pin_ Self>,) -> __NodeProjectionRef<'pin_, 'pin> {
            unsafe {
                let Self { next: __field0, v: __field1, } = self.get_ref();
                __NodeProjectionRef { next: _zarnik::__private::Pin::new_unchecked(__field0), v: __field1, }
            }
        }
    }

    fn __assert_not_repr_packed<'pin>(__this: &r#Node<'pin>) { let _ = &__this.next; let _ = &__this.v; }

    struct __Node<'pin_, 'pin> {
        __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin_, ()>,
        __lifetime0: &'pin (),
        __field0: Option<Box<r#Node<'pin>>>,
    }
    impl<'pin_, 'pin> _zarnik::__private::Unpin for r#Node<'pin>
    where _zarnik::__private::PinnedFieldsOf<__Node<'pin_, 'pin>>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin_, 'pin> _zarnik::UnsafeUnpin for r#Node<'pin>
    where _zarnik::__private::PinnedFieldsOf<__Node<'pin_, 'pin>>: _zarnik::__private::Unpin {}

    trait NodeMustNotImplDrop {}
    impl<T: ?Sized + _zarnik::__private::Drop> NodeMustNotImplDrop for T {}
    impl<'pin> NodeMustNotImplDrop for r#Node<'pin> {}
    #[doc(hidden)]
    impl<'pin> _zarnik::__private::PinnedDrop for r#Node<'pin> {}
};
