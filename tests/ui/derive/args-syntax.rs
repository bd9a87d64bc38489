// Malformed arguments of `#[zarnik]`: each is reported at the argument.
use zarnik::zarnik;

#[zarnik(, PinnedDrop)]
struct LeadingComma(#[pin] u8);

#[zarnik(PinnedDrop UnsafeUnpin)]
struct MissingComma(#[pin] u8);

#[zarnik(!)]
struct LoneBang(#[pin] u8);

#[zarnik(!Send)]
struct NotUnpin(#[pin] u8);

#[zarnik(Replace)]
struct Removed(#[pin] u8);

#[zarnik(Debug)]
struct Unknown(#[pin] u8);

#[zarnik(project)]
struct NoValue(#[pin] u8);

#[zarnik(project_ref =)]
struct NoName(#[pin] u8);

#[zarnik(project = 1)]
struct NotAnIdent(#[pin] u8);

// The items above that keep `PinnedDrop` have their blocks.
#[zarnik::pinned_drop]
impl PinnedDrop for LeadingComma {
    fn drop(self: std::pin::Pin<&mut Self>) {}
}

#[zarnik::pinned_drop]
impl PinnedDrop for MissingComma {
    fn drop(self: std::pin::Pin<&mut Self>) {}
}

fn main() {}
