// Errors in code generated for an argument point at the argument.
use zarnik::zarnik;

// `project_replace` needs the type to be sized.
#[zarnik(project_replace)]
struct Unsized<T: ?Sized> {
    len: usize,
    #[pin]
    tail: T,
}

// `PinnedDrop` without a `#[pinned_drop]` impl.
#[zarnik(PinnedDrop)]
struct NoPinnedDrop {
    #[pin]
    a: u8,
}

fn main() {}
