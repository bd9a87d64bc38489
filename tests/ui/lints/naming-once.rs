// A naming lint fires once, on the user's own item, not on the names made
// from it or on the copied fields.
#![deny(warnings)]

use zarnik::zarnik;

#[zarnik(project_replace)]
pub struct sockaddr_like {
    #[pin]
    pub sa_Family: u16,
}

#[zarnik(project = EnumProj)]
pub enum Enum {
    lower_Variant {
        #[pin]
        Field_X: u8,
    },
}

fn main() {}
