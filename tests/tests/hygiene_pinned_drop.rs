//! A `#[pinned_drop]` body means what it would mean in a plain `fn drop`: its `self`, `Self`
//! and the names it calls are the user's, whatever locals and items the body declares and
//! whatever the expansion names its own inner function and parameter.
#![deny(warnings)]

mod pinned_drop_support;

use std::cell::Cell;
use std::mem::size_of;
use std::pin::Pin;

use pinned_drop_support::{Log, Noisy};
use zarnik::{pinned_drop, zarnik};

/// Has the fields of `Shadowed`, so that reading them from the wrong value compiles.
struct Decoy {
    id: u32,
    log: Log,
}

#[zarnik(PinnedDrop)]
struct Shadowed {
    #[pin]
    id: u32,
    log: Log,
}

#[pinned_drop]
impl PinnedDrop for Shadowed {
    fn drop(self: Pin<&mut Self>) {
        self.log.push(format!("before: self {}", self.id));
        let __self = Decoy {
            id: 99,
            log: Log::default(),
        };
        self.log
            .push(format!("after: self {}, local {}", self.id, __self.id));
        __self.log.push("decoy");
    }
}

#[test]
fn a_local_named_like_the_inner_parameter_does_not_capture_self() {
    let log = Log::default();
    drop(Shadowed {
        id: 1,
        log: log.clone(),
    });
    assert_eq!(log.take(), ["before: self 1", "after: self 1, local 99"]);
}

thread_local! {
    static HELPER_CALLS: Cell<u32> = const { Cell::new(0) };
}

/// A helper of the surrounding module, named like the inner function of the expansion.
fn __drop_inner() {
    HELPER_CALLS.with(|calls| calls.set(calls.get() + 1));
}

#[zarnik(PinnedDrop)]
struct CallsHelper {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for CallsHelper {
    fn drop(self: Pin<&mut Self>) {
        let _ = self.field;
        __drop_inner();
    }
}

#[test]
fn the_body_calls_the_modules_function_of_the_inner_functions_name() {
    drop(CallsHelper { field: 0 });
    assert_eq!(HELPER_CALLS.with(Cell::get), 1);
}

#[zarnik(PinnedDrop)]
struct Generic<T> {
    #[pin]
    value: T,
    log: Log,
}

#[pinned_drop]
impl<T> PinnedDrop for Generic<T> {
    fn drop(self: Pin<&mut Self>) {
        // A local type named like the parameter: `Self` is still `Generic<T>` of the impl.
        struct T;
        let _ = T;
        let _ = &self.value;
        self.log.push(format!("{}", size_of::<Self>()));
    }
}

#[test]
fn self_keeps_the_impls_parameters_under_a_local_type_of_their_name() {
    let log = Log::default();
    drop(Generic {
        value: Noisy::new("value", &log),
        log: log.clone(),
    });
    let size = size_of::<Generic<Noisy>>().to_string();
    assert_eq!(log.take(), [size.as_str(), "drop value"]);
}

#[zarnik(PinnedDrop)]
struct Outer {
    #[pin]
    field: u8,
    log: Log,
}

impl Outer {
    const NAME: &'static str = "outer";
}

#[pinned_drop]
impl PinnedDrop for Outer {
    fn drop(self: Pin<&mut Self>) {
        // A local type named like the self type: `Self` is still the impl's type.
        struct Outer;
        impl Outer {
            const NAME: &'static str = "local";
        }
        let _ = Outer;
        self.log
            .push(format!("{} {} {}", Self::NAME, Outer::NAME, self.field));
    }
}

#[test]
fn self_keeps_the_impls_type_under_a_local_type_of_its_name() {
    let log = Log::default();
    drop(Outer {
        field: 7,
        log: log.clone(),
    });
    assert_eq!(Outer::NAME, "outer");
    assert_eq!(log.take(), ["outer local 7"]);
}
