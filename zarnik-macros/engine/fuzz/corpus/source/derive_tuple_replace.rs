#[zarnik(project_replace)] struct Bar<T>(#[pin] T, u8);
