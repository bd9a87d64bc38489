#[zarnik] pub struct Foo<T> { #[pin] a: T, b: u8 }
