// Unit structs, consts, statics, tuple structs and unit variants of the
// surrounding scope named like a field, or like a tuple field's position (`_0`,
// `_1`): a pattern that bound the field by that name would name the user's item
// instead. Each case is a module of its own, so that its name is in scope of
// its item only.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

mod unit_struct {
    use std::pin::pin;
    use zarnik::zarnik;

    #[allow(non_camel_case_types)]
    #[derive(Debug, PartialEq)]
    pub struct a;

    #[zarnik]
    pub struct Plain {
        #[pin]
        a: a,
        b: u8,
    }

    pub fn check() {
        let mut value = pin!(Plain { a, b: 1 });
        let this = value.as_mut().project();
        assert_eq!((&*this.a, *this.b), (&a, 1));
        let this = value.as_ref().project_ref();
        assert_eq!((&*this.a, *this.b), (&a, 1));
        assert!(is_unpin!(Plain));
    }
}

mod constant {
    use std::pin::pin;
    use zarnik::zarnik;

    #[allow(non_upper_case_globals)]
    pub const b: u8 = 7;

    #[zarnik(project_replace)]
    pub struct Replacing {
        #[pin]
        a: u8,
        b: u8,
    }

    pub fn check() {
        let mut value = pin!(Replacing { a: 1, b });
        assert_eq!(*value.as_mut().project().b, 7);
        let old = value.as_mut().project_replace(Replacing { a: 2, b: 3 });
        assert_eq!((old.b, value.a, value.b), (7, 2, 3));
    }
}

mod statik {
    use std::marker::PhantomPinned;
    use std::pin::pin;
    use zarnik::zarnik;

    #[allow(non_upper_case_globals)]
    pub static c: u8 = 7;

    #[zarnik]
    pub struct Plain<T> {
        #[pin]
        c: T,
        d: u8,
    }

    pub fn check() {
        let mut value = pin!(Plain { c, d: 1 });
        let this = value.as_mut().project();
        assert_eq!((*this.c, *this.d), (7, 1));
        assert!(is_unpin!(Plain<u8>));
        assert!(!is_unpin!(Plain<PhantomPinned>));
    }
}

mod tuple_struct {
    use std::pin::pin;
    use zarnik::zarnik;

    #[allow(non_camel_case_types)]
    pub struct d(pub u8);

    #[zarnik(project = ChoiceProj, project_ref = ChoiceRef, project_replace = ChoiceOwn)]
    pub enum Choice {
        Both {
            #[pin]
            d: d,
            e: u8,
        },
        Neither,
    }

    pub fn check() {
        let mut value = pin!(Choice::Both { d: d(1), e: 2 });
        assert!(matches!(value.as_mut().project(), ChoiceProj::Both { d: x, e: 2 } if x.0 == 1));
        assert!(matches!(value.as_ref().project_ref(), ChoiceRef::Both { d: x, .. } if x.0 == 1));
        let old = value.as_mut().project_replace(Choice::Neither);
        assert!(matches!(old, ChoiceOwn::Both { e: 2, .. }));
        assert!(is_unpin!(Choice));
    }
}

mod unit_variant {
    use std::pin::pin;
    use zarnik::zarnik;

    use self::Switch::*;

    #[allow(non_camel_case_types)]
    #[zarnik(project = SwitchProj, project_ref = SwitchRef, project_replace = SwitchOwn)]
    pub enum Switch {
        on,
        Toggle {
            #[pin]
            on: u8,
            off: u8,
        },
    }

    pub fn check() {
        let mut value = pin!(Toggle { on: 1, off: 2 });
        assert!(
            matches!(value.as_mut().project(), SwitchProj::Toggle { on: x, off: 2 } if *x == 1)
        );
        assert!(matches!(value.as_ref().project_ref(), SwitchRef::Toggle { on: x, .. } if *x == 1));
        let old = value.as_mut().project_replace(on);
        assert!(matches!(old, SwitchOwn::Toggle { off: 2, .. }));
        assert!(matches!(*value, on));
    }
}

mod tuple_positions {
    use std::marker::PhantomPinned;
    use std::pin::pin;
    use zarnik::zarnik;

    pub const _0: u8 = 7;
    #[derive(Debug, PartialEq)]
    pub struct _1;

    #[zarnik(project_replace)]
    pub struct Pair<T>(#[pin] T, _1);

    pub fn check() {
        let mut value = pin!(Pair(_0, _1));
        let this = value.as_mut().project();
        assert_eq!((*this.0, &*this.1), (7, &_1));
        assert_eq!(*value.as_ref().project_ref().0, 7);
        let old = value.as_mut().project_replace(Pair(8, _1));
        assert_eq!((old.1, value.0), (_1, 8));
        assert!(is_unpin!(Pair<u8>));
        assert!(!is_unpin!(Pair<PhantomPinned>));
    }
}

fn main() {
    unit_struct::check();
    constant::check();
    statik::check();
    tuple_struct::check();
    unit_variant::check();
    tuple_positions::check();
}
