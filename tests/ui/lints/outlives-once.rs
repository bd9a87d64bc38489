// An outlives bound the compiler infers is reported once, on the user's item,
// not on the copies of the bound in the projection types, impls and the sized
// check.
#![deny(explicit_outlives_requirements)]

use zarnik::zarnik;

#[zarnik(project_replace)]
pub struct OnParam<'a, T: 'a> {
    #[pin]
    pub pinned: &'a T,
}

#[zarnik(project = EnumProj, project_ref = EnumProjRef)]
pub enum InWhere<'a, 'b, T>
where
    'b: 'a,
    T: 'a,
{
    Variant {
        #[pin]
        pinned: &'a &'b T,
    },
}

fn main() {}
