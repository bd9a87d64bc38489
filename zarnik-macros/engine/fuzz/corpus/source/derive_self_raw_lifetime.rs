#[zarnik(project = Proj)] struct r#Node<'pin> { #[pin] next: Option<Box<Self>>, v: &'pin u8 }
