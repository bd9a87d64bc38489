// zarnik's errors keep their messages in a module without the implicit
// prelude, and beside a `core` of the user's: the attribute's, the derive's
// and `#[pinned_drop]`'s.
mod bare {
    #![no_implicit_prelude]

    use ::zarnik::{pinned_drop, zarnik};

    #[zarnik]
    #[zarnik]
    struct Twice {
        #[pin]
        a: u8,
    }

    #[zarnik]
    struct Empty {}

    #[zarnik]
    #[repr(packed)]
    struct Packed {
        #[pin]
        a: u8,
    }

    #[zarnik(PinnedDrop)]
    struct Dropped {
        #[pin]
        a: u8,
    }

    #[pinned_drop]
    impl PinnedDrop for Dropped {
        fn drop(self: ::core::pin::Pin<&mut Self>) {}
        fn extra(&self) {}
    }
}

mod own_core {
    use zarnik::zarnik;

    mod core {}

    #[zarnik]
    enum NoVariants {}
}

fn main() {}
