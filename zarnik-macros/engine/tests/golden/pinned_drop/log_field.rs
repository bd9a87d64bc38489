#[pinned_drop]
impl<T: Debug> PinnedDrop for Foo<T> {
    fn drop(self: Pin<&mut Self>) {
        log(&self.x);
    }
}
