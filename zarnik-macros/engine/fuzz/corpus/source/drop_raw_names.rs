#[pinned_drop]
impl r#PinnedDrop for S<r#Self> where r#Self: Sized {
    #[r#expect(unused)]
    fn r#drop(mut r#self: r#Pin<&mut r#Self>) {
        r#Self::check(&r#self.a, Self::N);
        m!(r#fn, r#self, r#Self::f());
    }
}
