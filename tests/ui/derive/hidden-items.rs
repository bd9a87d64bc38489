// The projection types that the user did not name cannot be named, and an
// enum has no method for a projection that was not named.
use std::pin::Pin;

use zarnik::zarnik;

#[zarnik]
struct Foo {
    #[pin]
    a: u8,
}

#[zarnik(project = EnumProj)]
enum Enum {
    A(#[pin] u8),
}

fn main() {
    let _: Option<__FooProjection<'static>> = None;
    let _: Option<__FooProjectionRef<'static>> = None;
    let mut value = Enum::A(1);
    let value = unsafe { Pin::new_unchecked(&mut value) };
    let _ = value.as_ref().project_ref();
    let _ = value.project_replace(Enum::A(2));
}
