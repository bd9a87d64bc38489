//! A raw identifier names what its plain form names, as it does to the compiler: in the
//! arguments of `#[zarnik]`, as the `#[pin]` attribute, as the trait and the method of
//! `#[pinned_drop]`, and as a lifetime the projection's own lifetime must not take.

mod pinned_drop_support;

use std::marker::PhantomPinned;
use std::pin::{pin, Pin};

use pinned_drop_support::{Log, Noisy};
use zarnik::{pinned_drop, zarnik};

#[zarnik(r#PinnedDrop, r#project = RawProj, project_ref = r#RawProjRef)]
struct Raw {
    #[r#pin]
    pinned: PhantomPinned,
    #[pin]
    r#type: Noisy,
    log: Log,
}

#[pinned_drop]
impl r#PinnedDrop for Raw {
    fn r#drop(self: Pin<&mut Self>) {
        let this: RawProj<'_> = self.project();
        let _: Pin<&mut PhantomPinned> = this.pinned;
        let _: Pin<&mut Noisy> = this.r#type;
        this.log.push("Raw::drop");
    }
}

#[test]
fn raw_names_of_arguments_attribute_trait_and_method() {
    let log = Log::default();
    {
        let value = pin!(Raw {
            pinned: PhantomPinned,
            r#type: Noisy::new("type", &log),
            log: log.clone(),
        });
        let this: RawProjRef<'_> = value.as_ref().project_ref();
        let _: Pin<&PhantomPinned> = this.pinned;
        assert_eq!(this.r#type.name, "type");
    }
    assert_eq!(log.take(), ["Raw::drop", "drop type"]);
}

#[zarnik(!r#Unpin)]
struct NotUnpin {
    #[r#pin]
    value: u8,
}

// `'r#pin` is `'pin`: the projection's lifetime must be another one.
#[zarnik(project = BorrowedProj, project_replace = Own)]
enum Borrowed<'r#pin, T> {
    Ref(#[pin] &'r#pin T, u8),
}

#[test]
fn a_raw_lifetime_is_not_the_projection_lifetime() {
    let x = 1u8;
    let mut value = pin!(Borrowed::Ref(&x, 2));
    match value.as_mut().project() {
        BorrowedProj::Ref(pinned, plain) => {
            let _: Pin<&mut &u8> = pinned;
            *plain += 1;
        }
    }
    let Own::Ref(_, plain) = value.as_mut().project_replace(Borrowed::Ref(&x, 0));
    assert_eq!(plain, 3);

    let mut not_unpin = pin!(NotUnpin { value: 4 });
    let value: Pin<&mut u8> = not_unpin.as_mut().project().value;
    assert_eq!(*value, 4);
}
