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

fn main() {}
