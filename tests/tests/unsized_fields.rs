//! A struct whose last field is not `Sized` works as it does without the
//! macro, whatever its other generics.
use core::fmt::Debug;
use core::pin::Pin;

use zarnik::zarnik;

#[zarnik]
struct Named<'a, F: ?Sized> {
    name: &'a str,
    #[pin]
    value: F,
}

#[zarnik]
struct Mixed<'a, 'b, T, U: ?Sized + Debug, const N: usize> {
    first: &'a T,
    #[pin]
    array: [u8; N],
    second: &'b u8,
    #[pin]
    tail: U,
}

#[zarnik]
struct TupleTail<'a, T: ?Sized>(&'a u8, #[pin] T);

fn is_unpin<T: Unpin + ?Sized>() {}

#[test]
fn the_unsized_last_field_projects() {
    let mut named: Pin<Box<Named<'_, [u8]>>> = Box::pin(Named {
        name: "n",
        value: [1_u8, 2, 3],
    });
    let this = named.as_mut().project();
    assert_eq!((*this.name, this.value.len()), ("n", 3));
    assert_eq!(named.as_ref().project_ref().value.get_ref(), &[1, 2, 3]);

    let mixed: Pin<Box<Mixed<'_, '_, u8, dyn Debug, 2>>> = Box::pin(Mixed {
        first: &1,
        array: [4, 5],
        second: &6,
        tail: 7_u8,
    });
    let this = mixed.as_ref().project_ref();
    assert_eq!((**this.first, this.array[1], **this.second), (1, 5, 6));
    assert_eq!(format!("{:?}", this.tail.get_ref()), "7");

    let tuple: Pin<Box<TupleTail<'_, [u8]>>> = Box::pin(TupleTail(&8, [9_u8; 4]));
    let this = tuple.as_ref().project_ref();
    assert_eq!((**this.0, this.1.len()), (8, 4));

    is_unpin::<Named<'_, [u8]>>();
    is_unpin::<Mixed<'_, '_, u8, [u8], 1>>();
}
