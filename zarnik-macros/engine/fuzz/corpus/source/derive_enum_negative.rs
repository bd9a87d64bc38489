#[zarnik(!Unpin, project_ref = ERef, project_replace = EOwn)]
pub enum E<'a, T> where T: 'a { A { #[pin] x: T, y: &'a u8 }, B(#[pin] T, #[pin] u16), C }
