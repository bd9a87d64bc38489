use zarnik::zarnik;

#[zarnik(PinnedDrop)]
struct Foo {
    #[pin]
    field: u8,
}

fn main() {}
