//! `#[zarnik]` and `#[pinned_drop]` on items that a `macro_rules!` writes. The
//! compiler hands the macro's fragments (`$v:vis`, `$t:ty`, `$l:lifetime`,
//! `$e:expr`, `$m:meta`, ...) on to the attributes in invisible groups; the
//! projections and the destructor must work as if the items were written out.
#![allow(dead_code)]

mod pinned_drop_support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use pinned_drop_support::{Log, Noisy};
use zarnik::{pinned_drop, zarnik};

fn assert_unpin<T: Unpin + ?Sized>() {}

// A struct with every fragment in it: its visibility on the item and the
// pinned field, its lifetime in the generics and a reference, field types,
// an array length, a doc string and an attribute.
macro_rules! define_struct {
    ($(#[$m:meta])* $v:vis $name:ident, $l:lifetime, $pinned:ty, $plain:ty, $len:expr,
     $doc:literal) => {
        #[zarnik]
        $(#[$m])*
        #[doc = $doc]
        $v struct $name<$l, T> {
            #[pin]
            $v pinned: $pinned,
            plain: &$l $plain,
            bytes: [u8; $len],
            generic: T,
        }
    };
}

define_struct!(#[derive(Debug)] pub Public, 'a, (u8, PhantomPinned), str, 2 + 1, "public");
// `'pin` is the lifetime the projections would take: they must pick another.
define_struct!(Private, 'pin, Vec<u8>, [u16], 4, "private");

#[test]
fn struct_projections_reach_the_fields() {
    let text = String::from("text");
    let mut value = pin!(Public {
        pinned: (1, PhantomPinned),
        plain: text.as_str(),
        bytes: [1, 2, 3],
        generic: 10u32,
    });
    {
        let this = value.as_mut().project();
        let pinned: Pin<&mut (u8, PhantomPinned)> = this.pinned;
        // SAFETY: the `u8` is not structurally pinned; nothing moves out.
        unsafe { pinned.get_unchecked_mut().0 += 1 };
        let bytes: &mut [u8; 3] = this.bytes;
        bytes[2] = 30;
        *this.generic += 1;
        *this.plain = "other";
    }
    let this = value.as_ref().project_ref();
    assert_eq!(this.pinned.0, 2);
    assert_eq!(
        (*this.plain, *this.bytes, *this.generic),
        ("other", [1, 2, 30], 11)
    );
    assert!(format!("{:?}", value.as_ref().get_ref()).starts_with("Public"));
    assert_unpin::<Private<'static, u8>>();
}

#[test]
fn the_pin_lifetime_of_the_item_is_kept_apart() {
    let shorts = [1u16, 2];
    let mut value = pin!(Private {
        pinned: vec![1u8],
        plain: &shorts[..],
        bytes: [0; 4],
        generic: ()
    });
    let this = value.as_mut().project();
    this.pinned.get_mut().push(2);
    this.bytes[3] = 4;
    let plain: &mut &[u16] = this.plain;
    assert_eq!(plain.len(), 2);
    let this = value.as_ref().project_ref();
    assert_eq!(
        (this.pinned.as_slice(), *this.bytes),
        (&[1u8, 2][..], [0, 0, 0, 4])
    );
}

macro_rules! define_enum {
    ($v:vis $name:ident, $proj:ident, $pinned:ty, $plain:ty, $len:expr) => {
        #[zarnik(project = $proj, project_ref = ShapeRef)]
        $v enum $name {
            Pinned(#[pin] $pinned, $plain),
            Array {
                #[pin]
                data: [$plain; $len],
            },
            Unit,
        }
    };
}

define_enum!(pub(crate) Shape, ShapeProj, PhantomPinned, u8, 1 + 1);

#[test]
fn enum_projections_reach_the_variant_fields() {
    let mut value = pin!(Shape::Array { data: [1, 2] });
    match value.as_mut().project() {
        ShapeProj::Array { data } => {
            let data: Pin<&mut [u8; 2]> = data;
            data.get_mut()[0] = 10;
        }
        _ => panic!("wrong variant"),
    }
    match value.as_ref().project_ref() {
        ShapeRef::Array { data } => assert_eq!(*data, [10, 2]),
        _ => panic!("wrong variant"),
    }
    let mut pinned = pin!(Shape::Pinned(PhantomPinned, 7));
    match pinned.as_mut().project() {
        ShapeProj::Pinned(_, plain) => *plain += 1,
        _ => panic!("wrong variant"),
    }
    assert!(matches!(pinned.as_ref().get_ref(), Shape::Pinned(_, 8)));
}

// The destructor's self type, receiver type and logged event are fragments.
macro_rules! define_dropped {
    ($name:ident, $t:ty, $receiver:ty, $event:expr) => {
        #[zarnik(PinnedDrop)]
        struct $name {
            #[pin]
            field: Noisy,
            log: Log,
        }

        #[pinned_drop]
        impl PinnedDrop for $t {
            fn drop(self: $receiver) {
                let size = core::mem::size_of::<Self>();
                let this = self.project();
                assert!(size > 0);
                this.log.push($event);
            }
        }
    };
}

define_dropped!(
    Dropped,
    Dropped,
    Pin<&mut Self>,
    format!("{} dropped", "Dropped")
);

#[test]
fn the_pinned_drop_runs_once() {
    let log = Log::default();
    drop(Dropped {
        field: Noisy::new("field", &log),
        log: log.clone(),
    });
    assert_eq!(log.take(), ["Dropped dropped", "drop field"]);
    {
        let _pinned = pin!(Dropped {
            field: Noisy::new("field", &log),
            log: log.clone()
        });
    }
    assert_eq!(log.take(), ["Dropped dropped", "drop field"]);
}

// `$crate` written in the macro itself reaches the attribute as an
// identifier of its own, in the self type that replaces `Self` in the body.
mod by_path {
    use super::{Log, Noisy};
    use zarnik::zarnik;

    #[zarnik(PinnedDrop)]
    pub struct Counted {
        #[pin]
        pub field: Noisy,
        pub log: Log,
    }
}

macro_rules! drop_by_crate_path {
    () => {
        #[pinned_drop]
        impl PinnedDrop for $crate::by_path::Counted {
            fn drop(self: Pin<&mut Self>) {
                let size = core::mem::size_of::<Option<Self>>();
                let this = self.project();
                assert!(size > 0);
                this.log.push("counted dropped");
            }
        }
    };
}

drop_by_crate_path!();

#[test]
fn dollar_crate_in_the_self_type() {
    let log = Log::default();
    drop(by_path::Counted {
        field: Noisy::new("field", &log),
        log: log.clone(),
    });
    assert_eq!(log.take(), ["counted dropped", "drop field"]);
}
