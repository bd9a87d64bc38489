// Raw identifiers the compiler refuses (it reports them, then reads them as
// the plain words) in the signature and the body of `drop`: its own errors,
// and nothing from the rewritten block.
use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
pub struct InSignature {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for InSignature {
    fn drop(self: Pin<&mut r#Self>) {}
}

#[zarnik(PinnedDrop)]
pub struct RawReceiver {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for RawReceiver {
    fn drop(r#self: Pin<&mut Self>) {
        let _ = &self.field;
    }
}

#[zarnik(PinnedDrop)]
pub struct InBody {
    #[pin]
    field: u8,
}

impl InBody {
    fn check(_field: &u8) {}
}

#[pinned_drop]
impl PinnedDrop for InBody {
    fn drop(self: Pin<&mut Self>) {
        r#Self::check(&r#self.field);
        let _ = format!("{:?}", r#self.field);
    }
}

fn main() {}
