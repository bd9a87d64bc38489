// Packed representations are refused.
use zarnik::zarnik;

#[zarnik]
#[repr(C, packed)]
struct Packed {
    #[pin]
    a: u32,
}

#[zarnik]
#[repr(C)]
#[repr(packed(2))]
struct PackedTwo(#[pin] u32);

#[zarnik]
#[repr(packed = 2)]
struct NameValue(#[pin] u32);

#[zarnik]
#[repr(packed)]
enum PackedEnum {
    A(#[pin] u32),
}

// Raw names are the attribute's own.
#[zarnik]
#[r#repr(C, r#packed)]
struct RawPacked(#[pin] u32);

// The packed check comes before the check for fields.
#[zarnik]
#[repr(packed)]
struct PackedUnit;

fn main() {}
