#[pinned_drop]
impl<T: Clone> PinnedDrop for Holder<T> where T: Default {
    fn drop(mut self: Pin<&mut Self>) {
        let Self { a, .. } = &*self;
        let f = |x: &Self| x.a.clone();
        impl Trait for Local { fn m(&self) -> Self { Self } }
        match self.as_mut().project() {
            HolderProj { a, b: ref c } if a.len() > 0 => drop((a, c)),
            _ => { let _ = 1..=2; loop { break 'outer; } }
        }
        let v: Vec<Self> = Vec::<Self>::new();
        println!("{} {:?} {self}", self.b, &raw const self.a);
    }
}
