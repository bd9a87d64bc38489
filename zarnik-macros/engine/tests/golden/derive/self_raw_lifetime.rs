// #[zarnik(project = Proj)] struct r#Node<'pin> { #[pin] next: Option<Box<Self>>, v: &'pin u8 }
struct Proj<'pin_, 'pin> where r#Node<'pin>: 'pin_ {
    next: ::zarnik::__private::Pin<&'pin_ mut Option<Box<r#Node<'pin>>>>,
    v: &'pin_ mut &'pin u8,
}
const _: () = {
    extern crate zarnik as _zarnik;

    struct __NodeProjectionRef<'pin_, 'pin> {
        next: ::zarnik::__private::Pin<&'pin_ Option<Box<r#Node<'pin>>>>,
        v: &'pin_ &'pin u8,
    }

    impl<'pin> r#Node<'pin> {
        #[inline]
        fn project<'pin_>(self: _zarnik::__private::Pin<&'pin_ mut Self>,) -> Proj<'pin_, 'pin> {
            unsafe {
                let __this: *mut Self = self.get_unchecked_mut();
                Proj { next: _zarnik::__private::Pin::new_unchecked(&mut (*__this).next), v: &mut (*__this).v, }
            }
        }
        #[inline]
        fn project_ref<'pin_>(self: _zarnik::__private::Pin<&'pin_ Self>,) -> __NodeProjectionRef<'pin_, 'pin> {
            unsafe {
                let __this = self.get_ref();
                __NodeProjectionRef { next: _zarnik::__private::Pin::new_unchecked(&__this.next), v: &__this.v, }
            }
        }
    }

    impl<'pin_, 'pin> _zarnik::__private::Unpin for r#Node<'pin>
    where _zarnik::__private::Wrapper<'pin_, (Option<Box<r#Node<'pin>>>,)>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin_, 'pin> _zarnik::UnsafeUnpin for r#Node<'pin>
    where _zarnik::__private::Wrapper<'pin_, (Option<Box<r#Node<'pin>>>,)>: _zarnik::__private::Unpin {}

    impl<'pin> _zarnik::__private::UsePinnedDropInsteadOfDrop for r#Node<'pin> {}
};
