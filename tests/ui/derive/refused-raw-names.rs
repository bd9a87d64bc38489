// Raw identifiers the compiler refuses (it reports them, then reads them as
// the plain words): its own errors, and nothing from the generated code.
use std::marker::PhantomData;
use zarnik::zarnik;

pub struct X;

#[zarnik(project_replace)]
pub struct FieldNames {
    #[pin]
    pub r#self: u8,
    pub r#_: u16,
}

#[zarnik]
pub struct FieldTypes {
    #[pin]
    pub boxed: Box<r#Self>,
    pub marker: PhantomData<r#Self>,
}

#[zarnik]
pub struct GenericArguments<T> {
    #[pin]
    pub from_crate: PhantomData<r#crate::X>,
    pub plain: Option<T>,
}

mod inner {
    #[zarnik::zarnik(project = InnerProj)]
    pub enum FromParent {
        V(#[pin] Vec<r#super::X>),
    }
}

fn main() {}
