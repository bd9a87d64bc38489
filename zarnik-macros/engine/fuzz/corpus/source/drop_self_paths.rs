#[pinned_drop]
impl<T: Default + Clone> PinnedDrop for Slot<T> {
    fn drop(self: Pin<&mut Self>) {
        let Self { value, generation, .. } = &*self;
        let fresh: Self = Self { value: T::default(), generation: Self::FIRST, ..Self::new() };
        let copy = Self::clone_from(&self);
        let size = core::mem::size_of::<Self>();
        let id = <Self as Tracked>::ID;
        if let Self { generation: 0, .. } = fresh {
            Self::log(value, *generation, size, id);
        }
        let _ = (copy, Self::empty as fn() -> Self);
    }
}
