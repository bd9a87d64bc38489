// The user's lint expectations are met, once: on the item, and on the
// method and in the body of a `#[pinned_drop]` destructor.
#![deny(warnings)]

use std::pin::Pin;

use zarnik::{pinned_drop, zarnik};

#[expect(non_camel_case_types)]
#[zarnik(PinnedDrop)]
pub struct lower_name {
    #[pin]
    pub field: u8,
}

#[pinned_drop]
impl PinnedDrop for lower_name {
    #[expect(unused_variables)]
    #[cfg_attr(all(), expect(unused_assignments))]
    fn drop(self: Pin<&mut Self>) {
        #![expect(unused_mut)]
        let unused = self.field;
        let mut overwritten = 1;
        overwritten = 2;
        let mut never_mutated = overwritten;
        let _ = never_mutated;
    }
}

fn main() {}
