// zarnik depended on as `pinlib` without `crate = pinlib`: generated code names `::zarnik`,
// so the compiler's first error is that no crate `zarnik` is imported.
use pinlib::zarnik;

#[zarnik]
struct Renamed<T> {
    #[pin]
    future: T,
    other: u8,
}

fn main() {}
