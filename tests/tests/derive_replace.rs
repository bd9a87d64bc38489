//! `project_replace` drops the pinned fields in place, in field order, moves
//! the others out, writes the replacement, and never drops the old value as a
//! whole, also when a pinned field's destructor panics.
use std::cell::RefCell;
use std::panic::{catch_unwind, AssertUnwindSafe};
use std::pin::pin;

use zarnik::zarnik;

thread_local! {
    static EVENTS: RefCell<Vec<String>> = const { RefCell::new(Vec::new()) };
}

fn events() -> Vec<String> {
    EVENTS.with(|e| e.borrow_mut().drain(..).collect())
}

/// Records its drop; panics in its destructor when asked to.
struct Noisy {
    name: &'static str,
    panic: bool,
}

impl Noisy {
    fn new(name: &'static str) -> Self {
        Self { name, panic: false }
    }
    fn panicking(name: &'static str) -> Self {
        Self { name, panic: true }
    }
}

impl Drop for Noisy {
    fn drop(&mut self) {
        EVENTS.with(|e| e.borrow_mut().push(format!("drop {}", self.name)));
        assert!(!self.panic, "{} panics", self.name);
    }
}

#[zarnik(project_replace)]
struct Fields {
    #[pin]
    first: Noisy,
    moved: Noisy,
    #[pin]
    second: Noisy,
    #[pin]
    third: Noisy,
}

#[test]
fn pinned_fields_drop_in_place_in_field_order() {
    {
        let mut value = pin!(Fields {
            first: Noisy::new("first"),
            moved: Noisy::new("moved"),
            second: Noisy::new("second"),
            third: Noisy::new("third"),
        });
        let owned = value.as_mut().project_replace(Fields {
            first: Noisy::new("new first"),
            moved: Noisy::new("new moved"),
            second: Noisy::new("new second"),
            third: Noisy::new("new third"),
        });
        // The pinned fields are gone; the unpinned one was moved out, not dropped.
        assert_eq!(events(), ["drop first", "drop second", "drop third"]);
        assert_eq!(owned.moved.name, "moved");
        assert_eq!(value.first.name, "new first");
        drop(owned);
        assert_eq!(events(), ["drop moved"]);
    }
    // The replacement is dropped once, as a whole, with the pinned place.
    assert_eq!(
        events(),
        [
            "drop new first",
            "drop new moved",
            "drop new second",
            "drop new third"
        ]
    );
}

#[test]
fn a_panicking_destructor_still_drops_every_pinned_field_and_writes_the_replacement() {
    let mut slot = Box::pin(Fields {
        first: Noisy::new("first"),
        moved: Noisy::new("moved"),
        second: Noisy::panicking("second"),
        third: Noisy::new("third"),
    });
    let result = catch_unwind(AssertUnwindSafe(|| {
        slot.as_mut().project_replace(Fields {
            first: Noisy::new("new first"),
            moved: Noisy::new("new moved"),
            second: Noisy::new("new second"),
            third: Noisy::new("new third"),
        })
    }));
    assert!(result.is_err());
    // Each pinned field exactly once; the moved-out field is dropped with the
    // owned value during unwinding, never in place.
    assert_eq!(
        events(),
        ["drop first", "drop second", "drop third", "drop moved"]
    );
    assert_eq!(slot.first.name, "new first");
    assert_eq!(slot.second.name, "new second");
    drop(slot);
    assert_eq!(
        events(),
        [
            "drop new first",
            "drop new moved",
            "drop new second",
            "drop new third"
        ]
    );
}

#[zarnik(project_replace = TupleOwn)]
struct Tuple(#[pin] Noisy, Noisy, #[pin] Noisy);

#[test]
fn tuple_structs_too() {
    let mut value = pin!(Tuple(Noisy::new("0"), Noisy::new("1"), Noisy::new("2")));
    let TupleOwn(_, moved, _) =
        value
            .as_mut()
            .project_replace(Tuple(Noisy::new("a"), Noisy::new("b"), Noisy::new("c")));
    assert_eq!(events(), ["drop 0", "drop 2"]);
    drop(moved);
    assert_eq!(events(), ["drop 1"]);
}

#[zarnik(project_replace = EnumOwn)]
enum Either {
    Left {
        #[pin]
        a: Noisy,
        b: Noisy,
        #[pin]
        c: Noisy,
    },
    Right(Noisy, #[pin] Noisy),
    Nothing,
}

#[test]
fn enum_variants_drop_their_own_pinned_fields() {
    let mut value = pin!(Either::Left {
        a: Noisy::new("a"),
        b: Noisy::new("b"),
        c: Noisy::new("c")
    });
    let owned = value
        .as_mut()
        .project_replace(Either::Right(Noisy::new("r0"), Noisy::new("r1")));
    assert_eq!(events(), ["drop a", "drop c"]);
    assert!(matches!(&owned, EnumOwn::Left { b, .. } if b.name == "b"));
    drop(owned);
    assert_eq!(events(), ["drop b"]);

    let owned = value.as_mut().project_replace(Either::Nothing);
    assert_eq!(events(), ["drop r1"]);
    assert!(matches!(&owned, EnumOwn::Right(r0, _) if r0.name == "r0"));
    drop(owned);
    assert_eq!(events(), ["drop r0"]);
    assert!(matches!(
        value.as_mut().project_replace(Either::Nothing),
        EnumOwn::Nothing
    ));
    assert_eq!(events(), Vec::<String>::new());
}

#[test]
fn a_panicking_variant_field_still_drops_the_others() {
    let mut value = Box::pin(Either::Left {
        a: Noisy::panicking("a"),
        b: Noisy::new("b"),
        c: Noisy::new("c"),
    });
    let result = catch_unwind(AssertUnwindSafe(|| {
        value.as_mut().project_replace(Either::Nothing)
    }));
    assert!(result.is_err());
    assert_eq!(events(), ["drop a", "drop c", "drop b"]);
    assert!(matches!(*value, Either::Nothing));
}
