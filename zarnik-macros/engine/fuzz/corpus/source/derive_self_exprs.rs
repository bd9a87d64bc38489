#[zarnik]
enum Tree<T> {
    Leaf(#[pin] T),
    Branch { kids: [u8; Self::N], m: m!(Self), s: Self::Assoc, b: Box<Self> },
}
