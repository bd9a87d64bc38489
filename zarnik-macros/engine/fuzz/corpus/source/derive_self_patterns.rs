#[zarnik]
struct Graft<T, const N: usize = Self> {
    #[pin]
    a: [u8; match X { Self::A | Self(_) => 0, Self..=Self::B => 1, ..=Self => 2, self => 3 }],
    b: [u8; { let s = Self { x: 1, ..Self::default() }; let Self::V(y) = s else { loop {} }; y }],
    c: fn(Self::A) -> [u8; Self::N],
    d: [u8; { let f = |self| 0; f(self) + m!(Self::N, self) }],
}
