#[macro_use]
extern crate zarnik;

// The attribute's error.
#[zarnik]
fn not_a_type() {}

// The derive's error.
#[zarnik(project_replace, project_replace)]
struct DuplicateArgument {
    field: u8,
}

#[zarnik(PinnedDrop)]
struct Dropped {
    field: u8,
}

// The pinned-drop attribute's error.
#[pinned_drop]
impl PinnedDrop for Dropped {
    fn drop(&mut self) {}
}

// An error at the call site (the hidden derive without its arguments).
#[derive(zarnik::__private::__ZarnikInternalDerive)]
struct ByHand {
    #[pin]
    field: u8,
}

fn main() {}
