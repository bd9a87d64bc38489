#[zarnik(project = EnumProj)] enum E<T> { A(#[pin] T), B { x: u8 }, C }
