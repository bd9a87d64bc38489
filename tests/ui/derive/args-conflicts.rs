// Arguments that cannot go together, and names that are taken.
use zarnik::zarnik;

#[zarnik(project = P, project_ref = P)]
struct SameNames(#[pin] u8);

#[zarnik(project_ref = R, project_replace = R)]
struct SameOwnedName(#[pin] u8);

#[zarnik(project = ItemName)]
struct ItemName(#[pin] u8);

#[zarnik(project_replace = OwnedItem)]
struct OwnedItem(#[pin] u8);

#[zarnik(project_replace, PinnedDrop)]
struct ReplaceAndDrop(#[pin] u8);

#[zarnik(!Unpin, UnsafeUnpin)]
struct BothUnpins(#[pin] u8);

#[zarnik(project_replace)]
enum UnnamedReplace {
    A(#[pin] u8),
}

// The items above that keep `PinnedDrop` have their blocks.
#[zarnik::pinned_drop]
impl PinnedDrop for ReplaceAndDrop {
    fn drop(self: std::pin::Pin<&mut Self>) {}
}

fn main() {}
