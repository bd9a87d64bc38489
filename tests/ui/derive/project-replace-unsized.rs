// `project_replace` moves the value, so an unsized type gets one error, at
// the argument, whether it is unsized through a parameter or a field.
use zarnik::zarnik;

#[zarnik(project_replace)]
struct Generic<T: ?Sized> {
    len: usize,
    #[pin]
    tail: T,
}

#[zarnik(project_replace = OwnedTail)]
struct Slice {
    len: usize,
    tail: [u8],
}

// A sized type may still leave its parameters unsized elsewhere.
#[zarnik(project_replace)]
struct Boxed<T: ?Sized> {
    #[pin]
    inner: Box<T>,
}

fn main() {
    let mut boxed = Box::pin(Boxed { inner: Box::new(1u8) as Box<dyn Send> });
    let _ = boxed.as_mut().project_replace(Boxed { inner: Box::new(2u8) });
}
