#[zarnik(r#project = r#Proj, !r#Unpin)]
struct r#Self<'r#pin, T> { #[r#pin] r#self: Box<r#Self<'r#pin, T>>, r#_: &'r#pin (r#crate::X, r#super::Y, T) }
