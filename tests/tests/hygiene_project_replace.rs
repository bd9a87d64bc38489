//! `project_replace` on items whose pinned fields are named like its own locals and parameter
//! (`__guard`, `__result`, `__self_ptr`, `__replacement`) still drops each pinned field in
//! place exactly once, in field order, moves the others out and writes the replacement, also
//! when a pinned field's destructor panics.
#![deny(warnings)]

mod pinned_drop_support;

use std::panic::{catch_unwind, AssertUnwindSafe};
use std::pin::pin;

use pinned_drop_support::{Log, Noisy};
use zarnik::zarnik;

/// Writes `drop <name>` to the log, then panics.
struct Bomb(&'static str, Log);

impl Drop for Bomb {
    fn drop(&mut self) {
        self.1.push(format!("drop {}", self.0));
        panic!("{} panics", self.0);
    }
}

#[zarnik(project_replace)]
struct Locals<G> {
    #[pin]
    __guard: G,
    kept: Noisy,
    #[pin]
    __result: Noisy,
    #[pin]
    __self_ptr: Noisy,
    __replacement: Noisy,
}

const OLD: [&str; 5] = ["__guard", "kept", "__result", "__self_ptr", "__replacement"];
const NEW: [&str; 5] = [
    "new __guard",
    "new kept",
    "new __result",
    "new __self_ptr",
    "new __replacement",
];

/// Fields named by `names`, in field order; the first made by `guard`.
fn locals<G>(
    log: &Log,
    names: [&'static str; 5],
    guard: impl FnOnce(&'static str) -> G,
) -> Locals<G> {
    Locals {
        __guard: guard(names[0]),
        kept: Noisy::new(names[1], log),
        __result: Noisy::new(names[2], log),
        __self_ptr: Noisy::new(names[3], log),
        __replacement: Noisy::new(names[4], log),
    }
}

#[test]
fn pinned_fields_named_like_the_locals_drop_in_place_once_in_field_order() {
    let log = Log::default();
    {
        let mut value = pin!(locals(&log, OLD, |name| Noisy::new(name, &log)));
        let owned = value
            .as_mut()
            .project_replace(locals(&log, NEW, |name| Noisy::new(name, &log)));
        assert_eq!(
            log.take(),
            ["drop __guard", "drop __result", "drop __self_ptr"]
        );
        assert_eq!(
            (owned.kept.name, owned.__replacement.name),
            ("kept", "__replacement")
        );
        assert_eq!(
            (value.__guard.name, value.__result.name),
            ("new __guard", "new __result")
        );
        drop(owned);
        assert_eq!(log.take(), ["drop kept", "drop __replacement"]);
    }
    assert_eq!(log.take(), NEW.map(|name| format!("drop {name}")));
}

#[test]
fn a_panicking_field_named_like_a_guard_still_drops_the_others_and_writes_the_replacement() {
    let log = Log::default();
    let mut value = Box::pin(locals(&log, OLD, |name| Bomb(name, log.clone())));
    let result = catch_unwind(AssertUnwindSafe(|| {
        value
            .as_mut()
            .project_replace(locals(&log, NEW, |name| Bomb(name, log.clone())))
    }));
    assert!(result.is_err());
    assert_eq!(
        log.take(),
        [
            "drop __guard",
            "drop __result",
            "drop __self_ptr",
            "drop kept",
            "drop __replacement"
        ]
    );
    // The replacement was written whole: dropping it sets off its own bomb, then drops the rest.
    assert_eq!(value.__result.name, "new __result");
    assert!(catch_unwind(AssertUnwindSafe(move || drop(value))).is_err());
    assert_eq!(log.take(), NEW.map(|name| format!("drop {name}")));
}

#[zarnik(project_replace = ChoiceOwn)]
enum Choice {
    Locals {
        #[pin]
        __guard: Noisy,
        kept: Noisy,
        #[pin]
        __result: Noisy,
    },
    Empty,
}

#[test]
fn enum_variants_with_fields_named_like_the_locals() {
    let log = Log::default();
    let mut value = pin!(Choice::Locals {
        __guard: Noisy::new("__guard", &log),
        kept: Noisy::new("kept", &log),
        __result: Noisy::new("__result", &log),
    });
    let owned = value.as_mut().project_replace(Choice::Empty);
    assert_eq!(log.take(), ["drop __guard", "drop __result"]);
    assert!(matches!(&owned, ChoiceOwn::Locals { kept, .. } if kept.name == "kept"));
    drop(owned);
    assert_eq!(log.take(), ["drop kept"]);
    assert!(matches!(*value, Choice::Empty));
}
