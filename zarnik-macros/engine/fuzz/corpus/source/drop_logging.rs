#[pinned_drop]
impl<S: AsyncWrite + Unpin, const N: usize> PinnedDrop for Connection<S, N> {
    fn drop(self: Pin<&mut Self>) {
        let this = self.project();
        log::debug!(target: "conn", "closing {} after {} bytes", this.peer, this.written);
        if *this.written > Self::WARN_LIMIT {
            eprintln!("{:?}: wrote more than {} bytes", this.peer, Self::WARN_LIMIT);
        }
        metrics::counter!("connections_closed").increment(1);
    }
}
