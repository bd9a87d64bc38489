use zarnik::zarnik;

#[zarnik]
#[pin]
struct S {
    #[pin]
    a: u8,
}

fn main() {}
