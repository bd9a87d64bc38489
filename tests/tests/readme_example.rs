//! The usage example of the README, compiled and run.
use std::future::Future;
use std::pin::Pin;
use std::task::{Context, Poll};
use zarnik::zarnik;

#[zarnik]
struct Timed<F> {
    #[pin]
    future: F,
    polls: u32,
}

impl<F: Future> Timed<F> {
    fn poll_once(self: Pin<&mut Self>, cx: &mut Context<'_>) -> Poll<F::Output> {
        let this = self.project();
        *this.polls += 1; // `&mut u32`
        this.future.poll(cx) // `Pin<&mut F>`
    }
}

#[test]
fn readme_example_polls_through_the_projection() {
    let mut timed = std::pin::pin!(Timed {
        future: std::future::ready(7),
        polls: 0
    });
    let mut cx = Context::from_waker(std::task::Waker::noop());
    assert_eq!(timed.as_mut().poll_once(&mut cx), Poll::Ready(7));
    assert_eq!(timed.polls, 1);
}
