// One item of each shape the expansion benchmarks measure. `zarnik`, `pinned_drop` (the older
// output: the body moved into an inner function) and `pinned_drop_in_place` come from the
// reference under test.
#[zarnik]
pub struct S0<T, U> { #[pin] future: T, extra: U, count: u32 }

#[zarnik(project = E0Proj, project_ref = E0ProjRef)]
pub enum E0<T, U> { Ready { #[pin] future: T, extra: U }, Waiting(#[pin] T, u32), Done }

pub struct P0<T, U> { future: T, extra: U, count: u32 }
#[pinned_drop]
impl<T, U> PinnedDrop for P0<T, U> {
    fn drop(self: Pin<&mut Self>) {
        let this: &mut Self = unsafe { self.get_unchecked_mut() };
        this.count += 1;
        let _ = (&this.future, &this.extra);
    }
}

#[zarnik(PinnedDrop)]
pub struct D0<T, U> { #[pin] future: T, extra: U, count: u32 }
#[pinned_drop_in_place]
impl<T, U> PinnedDrop for D0<T, U> {
    fn drop(self: Pin<&mut Self>) {
        let this = self.project();
        *this.count += 1;
        let _ = (&this.future, &this.extra);
    }
}

#[zarnik(project_replace)]
pub struct R0<T, U> { #[pin] future: T, extra: U, count: u32 }
