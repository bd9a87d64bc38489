//! Items carrying documentation, derives and `#[pin]` fields compile after
//! the `#[zarnik]` rewrite, with every attribute still in force.
#![deny(missing_docs)]

use zarnik::zarnik;

/// A documented struct: the docs and derives survive the rewrite.
#[zarnik]
#[derive(Debug, Clone, PartialEq, Default)]
pub struct Point<T> {
    /// Pinned.
    #[pin]
    pub x: T,
    /// Not pinned.
    pub y: u8,
}

/// A documented enum.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
#[zarnik(project = ShapeProj)]
pub enum Shape {
    /// A circle.
    Circle(#[pin] u32),
    /// A square.
    Square {
        /// Its side.
        side: u16,
    },
}

/// A tuple struct with a visibility before the keyword.
#[zarnik]
pub(crate) struct Wrapper(#[pin] pub(crate) u8, u16);

#[test]
fn rewritten_items_keep_their_attributes() {
    let p = Point { x: 1u8, y: 2 };
    assert_eq!(p.clone(), p);
    assert_eq!(
        format!("{:?}", Point::<u8>::default()),
        "Point { x: 0, y: 0 }"
    );
    assert_eq!(Shape::Square { side: 3 }, Shape::Square { side: 3 });
    assert_ne!(Shape::Circle(1), Shape::Square { side: 1 });
    let w = Wrapper(1, 2);
    assert_eq!(w.0 as u16 + w.1, 3);
}
