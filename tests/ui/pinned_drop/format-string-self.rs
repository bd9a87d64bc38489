// A format string that names `self` would capture a receiver that the
// rewritten body does not have: the error is at the string, with the form
// that works. The block is dropped, and with it the only use of its imports.
#![allow(unused_imports)]

use std::fmt;
use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct Logged {
    #[pin]
    field: u8,
}

impl fmt::Debug for Logged {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str("Logged")
    }
}

#[pinned_drop]
impl PinnedDrop for Logged {
    fn drop(self: Pin<&mut Self>) {
        println!("dropping {self:?}");
    }
}

fn main() {}
