#![feature(prelude_import)]
#![allow(dead_code, unused_imports)]
extern crate std;
#[prelude_import]
use std::prelude::rust_2021::*;
use core::pin::Pin;
// One item of each shape the expansion benchmarks measure. `zarnik`, `pinned_drop` (the older
// output: the body moved into an inner function) and `pinned_drop_in_place` come from the
// reference under test.
#[pin(__private())]
pub struct S0<T, U> {
    #[pin]
    future: T,
    extra: U,
    count: u32,
}
const _: () =
    {
        extern crate zarnik as _zarnik;
        pub(crate) struct __S0Projection<'pin, T, U> where S0<T, U>: 'pin {
            future: ::zarnik::__private::Pin<&'pin mut (T)>,
            extra: &'pin mut (U),
            count: &'pin mut (u32),
        }
        pub(crate) struct __S0ProjectionRef<'pin, T, U> where S0<T, U>: 'pin {
            future: ::zarnik::__private::Pin<&'pin (T)>,
            extra: &'pin (U),
            count: &'pin (u32),
        }
        impl<T, U> S0<T, U> {
            #[inline]
            pub(crate) fn project<'pin>(self:
                    _zarnik::__private::Pin<&'pin mut Self>)
                -> __S0Projection<'pin, T, U> {
                unsafe {
                    let Self { future, extra, count } =
                        self.get_unchecked_mut();
                    __S0Projection {
                        future: _zarnik::__private::Pin::new_unchecked(future),
                        extra,
                        count,
                    }
                }
            }
            #[inline]
            pub(crate) fn project_ref<'pin>(self:
                    _zarnik::__private::Pin<&'pin Self>)
                -> __S0ProjectionRef<'pin, T, U> {
                unsafe {
                    let Self { future, extra, count } = self.get_ref();
                    __S0ProjectionRef {
                        future: _zarnik::__private::Pin::new_unchecked(future),
                        extra,
                        count,
                    }
                }
            }
        }
        #[forbid(unaligned_references, safe_packed_borrows)]
        fn __assert_not_repr_packed<T, U>(this: &S0<T, U>) {
            let _ = &this.future;
            let _ = &this.extra;
            let _ = &this.count;
        }
        pub struct __S0<'pin, T, U> {
            __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin,
            (_zarnik::__private::PhantomData<T>,
            _zarnik::__private::PhantomData<U>)>,
            __field0: T,
        }
        impl<'pin, T, U> _zarnik::__private::Unpin for S0<T, U> where
            _zarnik::__private::PinnedFieldsOf<__S0<'pin, T,
            U>>: _zarnik::__private::Unpin {}
        #[doc(hidden)]
        unsafe impl<'pin, T, U> _zarnik::UnsafeUnpin for S0<T, U> where
            _zarnik::__private::PinnedFieldsOf<__S0<'pin, T,
            U>>: _zarnik::__private::Unpin {
        }
        trait S0MustNotImplDrop {}
        impl<T: ?Sized + _zarnik::__private::Drop> S0MustNotImplDrop for T {}
        impl<T, U> S0MustNotImplDrop for S0<T, U> {}
        #[doc(hidden)]
        impl<T, U> _zarnik::__private::PinnedDrop for S0<T, U> {
            fn drop(self: _zarnik::__private::Pin<&mut Self>,
                _: _zarnik::__private::PinnedDropToken) {}
        }
    };

#[pin(__private(project = E0Proj, project_ref = E0ProjRef))]
pub enum E0<T, U> {
    Ready {
        #[pin]
        future: T,
        extra: U,
    },
    Waiting(
        #[pin]
        T, u32),
    Done,
}
pub(crate) enum E0Proj<'pin, T, U> where E0<T, U>: 'pin {
    Ready {
        future: ::zarnik::__private::Pin<&'pin mut (T)>,
        extra: &'pin mut (U),
    },
    Waiting(::zarnik::__private::Pin<&'pin mut (T)>, &'pin mut (u32)),
    Done,
}
pub(crate) enum E0ProjRef<'pin, T, U> where E0<T, U>: 'pin {
    Ready {
        future: ::zarnik::__private::Pin<&'pin (T)>,
        extra: &'pin (U),
    },
    Waiting(::zarnik::__private::Pin<&'pin (T)>, &'pin (u32)),
    Done,
}
const _: () =
    {
        extern crate zarnik as _zarnik;
        impl<T, U> E0<T, U> {
            #[inline]
            pub(crate) fn project<'pin>(self:
                    _zarnik::__private::Pin<&'pin mut Self>)
                -> E0Proj<'pin, T, U> {
                unsafe {
                    match self.get_unchecked_mut() {
                        Self::Ready { future, extra } =>
                            E0Proj::Ready {
                                future: _zarnik::__private::Pin::new_unchecked(future),
                                extra,
                            },
                        Self::Waiting(_0, _1) =>
                            E0Proj::Waiting(_zarnik::__private::Pin::new_unchecked(_0),
                                _1),
                        Self::Done => E0Proj::Done,
                    }
                }
            }
            #[inline]
            pub(crate) fn project_ref<'pin>(self:
                    _zarnik::__private::Pin<&'pin Self>)
                -> E0ProjRef<'pin, T, U> {
                unsafe {
                    match self.get_ref() {
                        Self::Ready { future, extra } =>
                            E0ProjRef::Ready {
                                future: _zarnik::__private::Pin::new_unchecked(future),
                                extra,
                            },
                        Self::Waiting(_0, _1) =>
                            E0ProjRef::Waiting(_zarnik::__private::Pin::new_unchecked(_0),
                                _1),
                        Self::Done => E0ProjRef::Done,
                    }
                }
            }
        }
        pub struct __E0<'pin, T, U> {
            __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin,
            (_zarnik::__private::PhantomData<T>,
            _zarnik::__private::PhantomData<U>)>,
            __field0: T,
            __field1: T,
        }
        impl<'pin, T, U> _zarnik::__private::Unpin for E0<T, U> where
            _zarnik::__private::PinnedFieldsOf<__E0<'pin, T,
            U>>: _zarnik::__private::Unpin {}
        #[doc(hidden)]
        unsafe impl<'pin, T, U> _zarnik::UnsafeUnpin for E0<T, U> where
            _zarnik::__private::PinnedFieldsOf<__E0<'pin, T,
            U>>: _zarnik::__private::Unpin {
        }
        trait E0MustNotImplDrop {}
        impl<T: ?Sized + _zarnik::__private::Drop> E0MustNotImplDrop for T {}
        impl<T, U> E0MustNotImplDrop for E0<T, U> {}
        #[doc(hidden)]
        impl<T, U> _zarnik::__private::PinnedDrop for E0<T, U> {
            fn drop(self: _zarnik::__private::Pin<&mut Self>,
                _: _zarnik::__private::PinnedDropToken) {}
        }
    };

pub struct P0<T, U> {
    future: T,
    extra: U,
    count: u32,
}
#[doc(hidden)]
impl<T, U> ::zarnik::__private::PinnedDrop for P0<T, U> {
    fn drop(self: Pin<&mut Self>, _: ::zarnik::__private::PinnedDropToken) {
        fn __drop_inner<T, U>(__self: Pin<&mut P0<T, U>>) {
            fn __drop_inner() {}
            let this: &mut P0<T, U> = unsafe { __self.get_unchecked_mut() };
            this.count += 1;
            let _ = (&this.future, &this.extra);
        }
        __drop_inner(self);
    }
}

#[pin(__private(PinnedDrop))]
pub struct D0<T, U> {
    #[pin]
    future: T,
    extra: U,
    count: u32,
}
const _: () =
    {
        extern crate zarnik as _zarnik;
        pub(crate) struct __D0Projection<'pin, T, U> where D0<T, U>: 'pin {
            future: ::zarnik::__private::Pin<&'pin mut T>,
            extra: &'pin mut U,
            count: &'pin mut u32,
        }
        pub(crate) struct __D0ProjectionRef<'pin, T, U> where D0<T, U>: 'pin {
            future: ::zarnik::__private::Pin<&'pin T>,
            extra: &'pin U,
            count: &'pin u32,
        }
        impl<T, U> D0<T, U> {
            #[inline]
            pub(crate) fn project<'pin>(self:
                    _zarnik::__private::Pin<&'pin mut Self>)
                -> __D0Projection<'pin, T, U> {
                unsafe {
                    let Self {
                            future: __field0, extra: __field1, count: __field2 } =
                        self.get_unchecked_mut();
                    __D0Projection {
                        future: _zarnik::__private::Pin::new_unchecked(__field0),
                        extra: __field1,
                        count: __field2,
                    }
                }
            }
            #[inline]
            pub(crate) fn project_ref<'pin>(self:
                    _zarnik::__private::Pin<&'pin Self>)
                -> __D0ProjectionRef<'pin, T, U> {
                unsafe {
                    let Self {
                            future: __field0, extra: __field1, count: __field2 } =
                        self.get_ref();
                    __D0ProjectionRef {
                        future: _zarnik::__private::Pin::new_unchecked(__field0),
                        extra: __field1,
                        count: __field2,
                    }
                }
            }
        }
        fn __assert_not_repr_packed<T, U>(__this: &D0<T, U>) {
            let _ = &__this.future;
            let _ = &__this.extra;
            let _ = &__this.count;
        }
        pub struct __D0<'pin, T, U> {
            __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin,
            (_zarnik::__private::PhantomData<T>,
            _zarnik::__private::PhantomData<U>)>,
            __field0: T,
        }
        impl<'pin, T, U> _zarnik::__private::Unpin for D0<T, U> where
            _zarnik::__private::PinnedFieldsOf<__D0<'pin, T,
            U>>: _zarnik::__private::Unpin {}
        #[doc(hidden)]
        unsafe impl<'pin, T, U> _zarnik::UnsafeUnpin for D0<T, U> where
            _zarnik::__private::PinnedFieldsOf<__D0<'pin, T,
            U>>: _zarnik::__private::Unpin {
        }
        impl<T, U> _zarnik::__private::Drop for D0<T, U> {
            fn drop(&mut self) {
                unsafe {
                    _zarnik::__private::PinnedDrop::drop(_zarnik::__private::Pin::new_unchecked(self),
                        _zarnik::__private::PinnedDropToken::new());
                }
            }
        }
    };
#[doc(hidden)]
impl<T, U> ::zarnik::__private::PinnedDrop for D0<T, U> {
    fn drop(self: Pin<&mut Self>, _: ::zarnik::__private::PinnedDropToken) {
        let this = self.project();
        *this.count += 1;
        let _ = (&this.future, &this.extra);
    }
}

#[pin(__private(project_replace))]
pub struct R0<T, U> {
    #[pin]
    future: T,
    extra: U,
    count: u32,
}
const _: () =
    {
        extern crate zarnik as _zarnik;
        pub(crate) struct __R0Projection<'pin, T, U> where R0<T, U>: 'pin {
            future: ::zarnik::__private::Pin<&'pin mut T>,
            extra: &'pin mut U,
            count: &'pin mut u32,
        }
        pub(crate) struct __R0ProjectionRef<'pin, T, U> where R0<T, U>: 'pin {
            future: ::zarnik::__private::Pin<&'pin T>,
            extra: &'pin U,
            count: &'pin u32,
        }
        pub(crate) struct __R0ProjectionOwned<T, U> {
            future: ::zarnik::__private::PhantomData<T>,
            extra: U,
            count: u32,
        }
        impl<T, U> R0<T, U> {
            #[inline]
            pub(crate) fn project<'pin>(self:
                    _zarnik::__private::Pin<&'pin mut Self>)
                -> __R0Projection<'pin, T, U> {
                unsafe {
                    let Self {
                            future: __field0, extra: __field1, count: __field2 } =
                        self.get_unchecked_mut();
                    __R0Projection {
                        future: _zarnik::__private::Pin::new_unchecked(__field0),
                        extra: __field1,
                        count: __field2,
                    }
                }
            }
            #[inline]
            pub(crate) fn project_ref<'pin>(self:
                    _zarnik::__private::Pin<&'pin Self>)
                -> __R0ProjectionRef<'pin, T, U> {
                unsafe {
                    let Self {
                            future: __field0, extra: __field1, count: __field2 } =
                        self.get_ref();
                    __R0ProjectionRef {
                        future: _zarnik::__private::Pin::new_unchecked(__field0),
                        extra: __field1,
                        count: __field2,
                    }
                }
            }
            #[inline]
            pub(crate) fn project_replace(self:
                    _zarnik::__private::Pin<&mut Self>, __replacement: Self)
                -> __R0ProjectionOwned<T, U> where
                for<'pin> Self: ::core::marker::Sized,
                for<'pin> (u32): ::core::marker::Sized {
                unsafe {
                    let __self_ptr: *mut Self = self.get_unchecked_mut();
                    let __guard =
                        _zarnik::__private::UnsafeOverwriteGuard::new(__self_ptr,
                            __replacement);
                    let Self {
                            future: __field0, extra: __field1, count: __field2 } =
                        &mut *__self_ptr;
                    let __result =
                        __R0ProjectionOwned {
                            future: _zarnik::__private::PhantomData,
                            extra: _zarnik::__private::ptr::read(__field1),
                            count: _zarnik::__private::ptr::read(__field2),
                        };
                    {
                        let __guard =
                            _zarnik::__private::UnsafeDropInPlaceGuard::new(__field0);
                    }
                    __result
                }
            }
        }
        fn __assert_not_repr_packed<T, U>(__this: &R0<T, U>) -> R0<T, U> {
            let _ = &__this.future;
            let _ = &__this.extra;
            let _ = &__this.count;
            ::core::panicking::panic("explicit panic")
        }
        pub struct __R0<'pin, T, U> {
            __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin,
            (_zarnik::__private::PhantomData<T>,
            _zarnik::__private::PhantomData<U>)>,
            __field0: T,
        }
        impl<'pin, T, U> _zarnik::__private::Unpin for R0<T, U> where
            _zarnik::__private::PinnedFieldsOf<__R0<'pin, T,
            U>>: _zarnik::__private::Unpin {}
        #[doc(hidden)]
        unsafe impl<'pin, T, U> _zarnik::UnsafeUnpin for R0<T, U> where
            _zarnik::__private::PinnedFieldsOf<__R0<'pin, T,
            U>>: _zarnik::__private::Unpin {
        }
        trait R0MustNotImplDrop {}
        impl<T: ?Sized + _zarnik::__private::Drop> R0MustNotImplDrop for T {}
        impl<T, U> R0MustNotImplDrop for R0<T, U> {}
        #[doc(hidden)]
        impl<T, U> _zarnik::__private::PinnedDrop for R0<T, U> { }
    };
