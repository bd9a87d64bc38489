//! The drop guards and `PinnedDrop`, used as the generated `project_replace` and `Drop` use
//! them (written out here by hand), on return and while a destructor panics.

use std::cell::RefCell;
use std::marker::PhantomData;
use std::mem::ManuallyDrop;
use std::panic::{catch_unwind, AssertUnwindSafe};
use std::pin::Pin;
use std::ptr;

use zarnik as _zarnik;
use zarnik::__private::{UnsafeDropInPlaceGuard, UnsafeOverwriteGuard};

thread_local! {
    static DROPS: RefCell<Vec<&'static str>> = const { RefCell::new(Vec::new()) };
}

/// The names dropped on this thread since the last call, in order.
fn take_drops() -> Vec<&'static str> {
    DROPS.with(|drops| drops.take())
}

/// Logs its name when dropped, then panics if asked to.
struct Noisy {
    name: &'static str,
    panics: bool,
}

impl Noisy {
    fn new(name: &'static str) -> Self {
        Self {
            name,
            panics: false,
        }
    }
}

impl Drop for Noisy {
    fn drop(&mut self) {
        DROPS.with(|drops| drops.borrow_mut().push(self.name));
        if self.panics {
            panic!("{} panics on drop", self.name);
        }
    }
}

#[test]
fn drop_in_place_guard_drops_its_target_once() {
    take_drops();
    let mut field = ManuallyDrop::new(Noisy::new("field"));
    // A `&mut Field`, as the generated code passes it.
    drop(unsafe { UnsafeDropInPlaceGuard::new(&mut *field) });
    assert_eq!(take_drops(), ["field"]);

    let mut fields = ManuallyDrop::new([Noisy::new("first"), Noisy::new("second")]);
    let unsized_target: &mut [Noisy] = &mut *fields;
    drop(unsafe { UnsafeDropInPlaceGuard::new(unsized_target) });
    assert_eq!(take_drops(), ["first", "second"]);
}

#[test]
fn overwrite_guard_writes_without_dropping_the_old_value() {
    take_drops();
    let mut slot = Noisy::new("old");
    let guard = unsafe { UnsafeOverwriteGuard::new(&mut slot as *mut Noisy, Noisy::new("new")) };
    let old = unsafe { ptr::read(&slot) };
    drop(guard);
    assert_eq!(take_drops(), Vec::<&str>::new());
    assert_eq!(slot.name, "new");
    drop(old);
    drop(slot);
    assert_eq!(take_drops(), ["old", "new"]);
}

/// `#[zarnik(project_replace)] struct Pair { #[pin] a: Noisy, #[pin] b: Noisy, c: Noisy }`.
struct Pair {
    a: Noisy,
    b: Noisy,
    c: Noisy,
}

// Its fields are only ever dropped, never read.
#[allow(dead_code)]
struct PairOwned {
    a: PhantomData<Noisy>,
    b: PhantomData<Noisy>,
    c: Noisy,
}

impl Pair {
    fn new(names: [&'static str; 3], panicking: Option<&str>) -> Self {
        let field = |name| Noisy {
            name,
            panics: panicking == Some(name),
        };
        Self {
            a: field(names[0]),
            b: field(names[1]),
            c: field(names[2]),
        }
    }

    // The method that the derive generates for `Pair`, as it expands (formatted).
    fn project_replace(self: _zarnik::__private::Pin<&mut Self>, __replacement: Self) -> PairOwned {
        unsafe {
            let __self_ptr: *mut Self = self.get_unchecked_mut();
            let __guard = _zarnik::__private::UnsafeOverwriteGuard::new(__self_ptr, __replacement);
            let Self { a, b, c } = &mut *__self_ptr;
            let __result = PairOwned {
                a: _zarnik::__private::PhantomData,
                b: _zarnik::__private::PhantomData,
                c: _zarnik::__private::ptr::read(c),
            };
            {
                let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new(b);
                let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new(a);
            }
            __result
        }
    }
}

#[test]
fn project_replace_drops_each_old_field_once_even_when_one_panics() {
    // (field whose destructor panics, drops during the call)
    let cases: [(Option<&str>, &[&str]); 3] = [
        (None, &["a", "b"]),
        (Some("a"), &["a", "b", "c"]),
        (Some("b"), &["a", "b", "c"]),
    ];
    for (panicking, expected) in cases {
        take_drops();
        let mut pair = Box::pin(Pair::new(["a", "b", "c"], panicking));
        let replacement = Pair::new(["a2", "b2", "c2"], None);
        let outcome = catch_unwind(AssertUnwindSafe(|| {
            pair.as_mut().project_replace(replacement)
        }));
        assert_eq!(take_drops(), expected, "panicking field {panicking:?}");
        match outcome {
            Ok(owned) => {
                assert!(panicking.is_none());
                drop(owned);
                assert_eq!(take_drops(), ["c"], "the unpinned field is moved out");
            }
            Err(_) => assert!(panicking.is_some()),
        }
        drop(pair);
        assert_eq!(
            take_drops(),
            ["a2", "b2", "c2"],
            "panicking field {panicking:?}"
        );
    }
}

/// `#[zarnik(PinnedDrop)] struct Logged { name: &'static str }` with its `#[pinned_drop]` block.
struct Logged {
    name: &'static str,
}

impl _zarnik::__private::Drop for Logged {
    fn drop(&mut self) {
        unsafe {
            _zarnik::__private::PinnedDrop::drop(
                _zarnik::__private::Pin::new_unchecked(self),
                _zarnik::__private::PinnedDropToken::new(),
            );
        }
    }
}

impl ::zarnik::__private::PinnedDrop for Logged {
    fn drop(self: Pin<&mut Self>, _: ::zarnik::__private::PinnedDropToken) {
        DROPS.with(|drops| drops.borrow_mut().push(self.name));
    }
}

#[test]
fn generated_drop_runs_the_pinned_destructor_once() {
    take_drops();
    drop(Logged { name: "logged" });
    assert_eq!(take_drops(), ["logged"]);
}
