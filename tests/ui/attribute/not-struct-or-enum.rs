use zarnik::zarnik;

#[zarnik]
union U {
    a: u8,
}

#[zarnik]
fn f() {}

#[zarnik]
impl S {}

struct S;

fn main() {}
