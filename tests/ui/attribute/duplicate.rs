use zarnik::zarnik;

#[zarnik]
#[zarnik]
struct S {
    #[pin]
    a: u8,
}

fn main() {}
