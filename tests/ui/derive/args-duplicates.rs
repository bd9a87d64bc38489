// An argument given twice is reported at the second one.
use zarnik::zarnik;

#[zarnik(PinnedDrop, PinnedDrop)]
struct A(#[pin] u8);

#[zarnik(UnsafeUnpin, UnsafeUnpin)]
struct B(#[pin] u8);

#[zarnik(!Unpin, !Unpin)]
struct C(#[pin] u8);

#[zarnik(project = P1, project = P2)]
struct D(#[pin] u8);

#[zarnik(project_replace, project_replace = O)]
struct E(#[pin] u8);

#[zarnik(project_replace = O, project_replace)]
struct F(#[pin] u8);

// The items above that keep `PinnedDrop` have their blocks.
#[zarnik::pinned_drop]
impl PinnedDrop for A {
    fn drop(self: std::pin::Pin<&mut Self>) {}
}

fn main() {}
