// A struct that holds itself by value: the compiler's own error (E0072) and
// nothing more, not from the code generated for it, nor from the code that
// uses its projections.
use std::pin::Pin;

use zarnik::zarnik;

#[zarnik]
struct Direct {
    #[pin]
    next: Self,
    value: u8,
}

#[zarnik(project = NamedProj, project_replace)]
struct Named<T> {
    value: T,
    next: Named<T>,
}

fn use_them(direct: Pin<&mut Direct>, named: Pin<&mut Named<u8>>) {
    let _ = direct.project().value;
    let _ = named.project().value;
}

fn main() {}
