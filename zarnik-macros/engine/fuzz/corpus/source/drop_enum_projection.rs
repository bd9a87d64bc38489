#[pinned_drop]
impl<F: Future> PinnedDrop for State<F> {
    fn drop(self: Pin<&mut Self>) {
        match self.project() {
            StateProj::Running { future, started } => {
                trace!("cancelled after {:?}", started.elapsed());
                let _ = future;
            }
            StateProj::Done(output) => drop(output),
            StateProj::Empty => {}
        }
        let kind = match &*self {
            Self::Running { .. } => "running",
            Self::Done(_) => "done",
            Self::Empty => "empty",
        };
        REGISTRY.with(|r| r.forget::<Self>(kind));
    }
}
