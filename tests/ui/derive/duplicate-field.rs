// A field or variant name given twice: the compiler's own error, and nothing
// from the code generated for the item.
use zarnik::zarnik;

#[zarnik(project_replace)]
struct Twice<T> {
    #[pin]
    a: T,
    a: u8,
}

#[zarnik(project = TwiceProj)]
enum InVariant {
    V { b: u8, b: u16 },
}

#[zarnik(project = VariantTwiceProj)]
enum VariantTwice {
    W(#[pin] u8),
    W { c: u8 },
}

#[zarnik]
struct Raw {
    r#d: u8,
    d: u16,
}

fn main() {}
