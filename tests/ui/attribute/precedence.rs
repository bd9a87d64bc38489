use zarnik::zarnik;

// A wrong item kind hides a stray `#[pin]`.
#[zarnik]
#[pin]
fn f() {}

// A stray `#[pin]` hides a second `#[zarnik]`.
#[zarnik]
#[zarnik]
#[pin(x)]
enum E {
    A(u8),
}

fn main() {}
