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

fn main() {}
