// #[zarnik(project = EnumProj)] enum E<T> { A(#[pin] T), B { x: u8 }, C }
enum EnumProj<'pin, T> where E<T>: 'pin {
    A(::zarnik::__private::Pin<&'pin mut T>,),
    B { x: &'pin mut u8, },
    C,
}
const _: () = {
    extern crate zarnik as _zarnik;

    impl<T> E<T> {
        #[inline]
        fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,) -> EnumProj<'pin, T> {
            unsafe {
                match self.get_unchecked_mut() {
                    E::A(__field0,) => EnumProj::A(_zarnik::__private::Pin::new_unchecked(__field0),),
                    E::B { x: __field0, } => EnumProj::B { x: __field0, },
                    E::C => EnumProj::C,
                }
            }
        }
    }

    impl<'pin, T> _zarnik::__private::Unpin for E<T>
    where _zarnik::__private::Wrapper<'pin, (T,)>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin, T> _zarnik::UnsafeUnpin for E<T>
    where _zarnik::__private::Wrapper<'pin, (T,)>: _zarnik::__private::Unpin {}

    impl<T> _zarnik::__private::UsePinnedDropInsteadOfDrop for E<T> {}
};
