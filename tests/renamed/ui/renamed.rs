// zarnik depended on as `pinlib`: generated code names `::zarnik`, so the
// compiler's first error is that no crate `zarnik` is imported (the README
// says to depend on zarnik under its own name).
use pinlib::zarnik;

#[zarnik]
struct Renamed<T> {
    #[pin]
    future: T,
    other: u8,
}

fn main() {}
