// Items the projections cannot be made for.
use zarnik::zarnik;

#[zarnik]
struct Unit;

#[zarnik]
struct EmptyBraces {}

#[zarnik]
struct EmptyParens();

#[zarnik]
enum NoVariants {}

#[zarnik]
enum NoFields {
    A,
    B {},
}

#[zarnik]
enum Discriminant {
    A = 1,
    B,
}

#[zarnik]
enum PinnedVariant {
    #[pin]
    A(u8),
}

#[zarnik]
struct DuplicatePin {
    #[pin]
    #[pin]
    a: u8,
}

#[zarnik]
struct PinWithArguments(#[pin(always)] u8);

#[zarnik]
enum PinValueInVariant {
    A {
        #[pin = true]
        a: u8,
    },
}

fn main() {}
