// Lifetimes named like the projection lifetime (`'pin`), and like the names
// it is lengthened to, in every mode that writes it.
#![deny(warnings, dead_code)] // trybuild allows `dead_code` unless a case denies it

#[macro_use]
mod support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use zarnik::{pinned_drop, zarnik};

#[zarnik(project_replace)]
struct Both<'pin, 'pin_, T> {
    #[pin]
    pinned: &'pin T,
    unpinned: &'pin_ u8,
}

#[zarnik(PinnedDrop)]
struct Dropping<'pin, T> {
    #[pin]
    pinned: T,
    unpinned: &'pin u8,
}

#[pinned_drop]
impl<'pin, T> PinnedDrop for Dropping<'pin, T> {
    fn drop(self: Pin<&mut Self>) {
        let _: &mut &'pin u8 = self.project().unpinned;
    }
}

#[zarnik(!Unpin, project = ChoiceProj, project_ref = ChoiceRef, project_replace = ChoiceOwn)]
enum Choice<'pin, 'pin_, 'pin__> {
    Pinned(#[pin] &'pin u8, &'pin_ u8),
    Unpinned { unpinned: &'pin__ u8 },
}

fn main() {
    let (a, b, c) = (1u8, 2u8, 3u8);
    let mut both = pin!(Both {
        pinned: &a,
        unpinned: &b,
    });
    let this = both.as_mut().project();
    assert_eq!((**this.pinned, **this.unpinned), (1, 2));
    let old = both.as_mut().project_replace(Both {
        pinned: &c,
        unpinned: &c,
    });
    assert_eq!((*old.unpinned, *both.pinned), (2, 3));
    assert!(is_unpin!(Both<'static, 'static, PhantomPinned>));

    let mut dropping = pin!(Dropping {
        pinned: 4u8,
        unpinned: &a,
    });
    assert_eq!(**dropping.as_mut().project().unpinned, 1);
    assert!(is_unpin!(Dropping<'static, u8>));
    assert!(!is_unpin!(Dropping<'static, PhantomPinned>));

    let mut choice = pin!(Choice::Pinned(&a, &b));
    assert!(matches!(choice.as_mut().project(), ChoiceProj::Pinned(p, u) if **p == 1 && **u == 2));
    assert!(matches!(choice.as_ref().project_ref(), ChoiceRef::Pinned(p, _) if **p == 1));
    let old = choice
        .as_mut()
        .project_replace(Choice::Unpinned { unpinned: &c });
    assert!(matches!(old, ChoiceOwn::Pinned(_, u) if *u == 2));
    assert!(!is_unpin!(Choice<'static, 'static, 'static>));
}
