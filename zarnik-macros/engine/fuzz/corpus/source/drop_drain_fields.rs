#[pinned_drop]
impl<'a, T, K> PinnedDrop for Batcher<'a, T, K>
where
    T: Send + 'a,
    K: Sink<T>,
    Self: 'a,
{
    fn drop(mut self: Pin<&mut Self>) {
        let mut this = self.as_mut().project();
        let pending: Vec<T> = this.queue.drain(..).collect();
        for item in pending {
            if this.sink.as_mut().start_send(item).is_err() {
                break;
            }
        }
        *this.dropped = true;
        let _ = core::mem::replace(this.stats, <Self as HasStats>::Stats::default());
    }
}
