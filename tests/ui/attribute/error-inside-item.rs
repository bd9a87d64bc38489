use zarnik::zarnik;

// An error inside the item is still reported at the user's own tokens.
#[zarnik]
struct S {
    #[pin]
    a: NoSuchType,
    b: u8,
}

fn main() {}
