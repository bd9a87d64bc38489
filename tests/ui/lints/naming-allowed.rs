// The user's lint attributes on the item govern what is generated from it.
#![deny(warnings)]

use zarnik::zarnik;

#[allow(non_camel_case_types, non_snake_case)]
#[zarnik(project_replace)]
pub struct sockaddr_like {
    #[pin]
    pub sa_Family: u16,
    pub sa_Data: u8,
}

#[allow(non_camel_case_types, non_snake_case)]
#[zarnik(project = variant_proj)]
pub enum lower_enum {
    lower_Variant {
        #[pin]
        Field_X: u8,
    },
}

fn main() {}
