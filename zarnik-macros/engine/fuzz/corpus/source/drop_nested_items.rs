#[pinned_drop]
impl PinnedDrop for Pool {
    fn drop(self: Pin<&mut Self>) {
        struct Totals {
            live: usize,
        }
        impl Totals {
            fn new(pool: &Pool) -> Self {
                Self { live: pool.live }
            }
            fn report(&self) {
                println!("{}", self.live);
            }
        }
        fn helper(p: &Pool) -> usize {
            p.live
        }
        macro_rules! live {
            () => {
                self.live + Self::RESERVED
            };
        }
        thread_local! {
            static LAST: core::cell::Cell<usize> = const { core::cell::Cell::new(0) };
        }
        define_hook!(fn on_drop(&self) { self.hooks.run() });
        Totals::new(&self).report();
        LAST.with(|l| l.set(live!() + helper(&self)));
    }
}
