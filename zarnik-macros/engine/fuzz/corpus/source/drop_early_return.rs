#[pinned_drop]
impl<T: ?Sized> PinnedDrop for Guard<T> {
    fn drop(self: Pin<&mut Self>) {
        if self.released {
            return;
        }
        let Some(lock) = self.lock.as_ref() else {
            return;
        };
        let release = |reason: &str| lock.release(self.id, reason);
        {
            let this = unsafe { self.get_unchecked_mut() };
            this.released = true;
        }
        'retry: loop {
            match release("drop") {
                Ok(()) => break 'retry,
                Err(e) if e.is_transient() => continue,
                Err(e) => return Self::report(e),
            }
        }
    }
}
