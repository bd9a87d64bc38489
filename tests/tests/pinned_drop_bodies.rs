//! Destructor bodies of the kinds real code writes, which stay in the user's method: logging
//! through macros (format strings that capture `self` included), draining fields through
//! `project()`, matching on enum projections and on `Self` paths, early returns, closures,
//! `let`-`else`, and items and macros inside the body that keep their own `self`.

mod pinned_drop_support;

use std::collections::VecDeque;
use std::fmt::Write as _;
use std::pin::Pin;

use pinned_drop_support::{Log, Noisy};
use zarnik::{pinned_drop, zarnik};

/// A connection that reports how it was closed.
#[zarnik(PinnedDrop)]
struct Connection<S: core::fmt::Debug> {
    #[pin]
    stream: S,
    peer: &'static str,
    written: usize,
    log: Log,
}

impl<S: core::fmt::Debug> Connection<S> {
    const WARN_LIMIT: usize = 1024;

    fn summary(self: Pin<&mut Self>) -> String {
        format!("{}/{}", self.peer, self.written)
    }
}

#[pinned_drop]
impl<S: core::fmt::Debug> PinnedDrop for Connection<S> {
    fn drop(mut self: Pin<&mut Self>) {
        let mut line = String::new();
        write!(line, "closing {} after {} bytes", self.peer, self.written).unwrap();
        if self.written > Self::WARN_LIMIT {
            write!(&mut line, " (over {})", Self::WARN_LIMIT).unwrap();
        }
        self.log.push(line);
        let summary = Self::summary(self.as_mut());
        let stream = format!("{:?}", self.as_mut().project().stream);
        self.log.push(format!("{summary} {stream}"));
        debug_assert!(self.peer.len() < 64, "peer {} too long", self.peer);
    }
}

#[test]
fn logging_through_macros_and_associated_items() {
    let log = Log::default();
    drop(Connection {
        stream: 7u8,
        peer: "db",
        written: 10,
        log: log.clone(),
    });
    drop(Connection {
        stream: (),
        peer: "cache",
        written: 2048,
        log: log.clone(),
    });
    assert_eq!(
        log.take(),
        [
            "closing db after 10 bytes",
            "db/10 7",
            "closing cache after 2048 bytes (over 1024)",
            "cache/2048 ()",
        ]
    );
}

/// A pinned sink that a queue is flushed into before both are dropped.
struct Sink {
    accepted: Vec<u32>,
    log: Log,
    _pinned: core::marker::PhantomPinned,
}

impl Sink {
    fn send(self: Pin<&mut Self>, item: u32) -> Result<(), u32> {
        // Safety: `accepted` is not structurally pinned.
        let this = unsafe { self.get_unchecked_mut() };
        if this.accepted.len() == 2 {
            return Err(item);
        }
        this.accepted.push(item);
        Ok(())
    }
}

impl Drop for Sink {
    fn drop(&mut self) {
        self.log.push(format!("sink got {:?}", self.accepted));
    }
}

#[zarnik(PinnedDrop)]
struct Batcher<'a, T>
where
    T: Into<u32> + Copy,
{
    #[pin]
    sink: Sink,
    queue: VecDeque<T>,
    dropped: &'a mut Vec<T>,
}

#[pinned_drop]
impl<'a, T> PinnedDrop for Batcher<'a, T>
where
    T: Into<u32> + Copy,
{
    fn drop(self: Pin<&mut Self>) {
        let mut this = self.project();
        while let Some(item) = this.queue.pop_front() {
            if let Err(_rejected) = this.sink.as_mut().send(item.into()) {
                this.dropped.push(item);
                this.dropped.extend(this.queue.drain(..));
                break;
            }
        }
    }
}

#[test]
fn draining_fields_through_the_projection() {
    let log = Log::default();
    let mut dropped = Vec::new();
    drop(Batcher {
        sink: Sink {
            accepted: Vec::new(),
            log: log.clone(),
            _pinned: core::marker::PhantomPinned,
        },
        queue: VecDeque::from([1u8, 2, 3, 4]),
        dropped: &mut dropped,
    });
    assert_eq!(dropped, [3, 4]);
    assert_eq!(log.take(), ["sink got [1, 2]"]);
}

/// A future-like state machine.
#[zarnik(PinnedDrop, project = TaskProj)]
enum Task<F: core::fmt::Debug> {
    Running {
        #[pin]
        future: F,
        polls: u32,
        log: Log,
    },
    Finished(u32, Log),
    Cancelled,
}

impl<F: core::fmt::Debug> Task<F> {
    const NAME: &'static str = "task";

    fn label(&self) -> &'static str {
        match self {
            Self::Running { .. } => "running",
            Self::Finished(..) => "finished",
            Self::Cancelled => "cancelled",
        }
    }
}

#[pinned_drop]
impl<F: core::fmt::Debug> PinnedDrop for Task<F> {
    fn drop(self: Pin<&mut Self>) {
        if let Self::Cancelled = *self {
            return;
        }
        // A temporary of the same type: its own destructor runs too, and returns at once.
        let placeholder = Self::Cancelled;
        let label = Self::label(&self);
        let Self::Running { polls, .. } = &*self else {
            if let Self::Finished(code, log) = &*self {
                log.push(format!("{} {label} with {code}", Self::NAME));
            }
            return;
        };
        let polls = *polls;
        match self.project() {
            TaskProj::Running { future, log, .. } => {
                log.push(format!(
                    "{} {label} after {polls} polls: {:?}",
                    Self::NAME,
                    future
                ));
            }
            TaskProj::Finished(..) | TaskProj::Cancelled => unreachable!(),
        }
        drop(placeholder);
    }
}

#[test]
fn matching_on_enum_projections_and_self_paths() {
    let log = Log::default();
    drop(Task::Running {
        future: "pending",
        polls: 3,
        log: log.clone(),
    });
    drop(Task::<()>::Finished(0, log.clone()));
    drop(Task::<()>::Cancelled);
    assert_eq!(
        log.take(),
        [
            "task running after 3 polls: \"pending\"",
            "task finished with 0"
        ]
    );
}

/// A lock guard that releases at most once, with early returns and retries.
#[zarnik(PinnedDrop)]
struct Guard<'l> {
    lock: Option<&'l Lock>,
    id: u32,
    released: bool,
}

struct Lock {
    failures_left: std::cell::Cell<u32>,
    log: Log,
}

impl Lock {
    fn release(&self, id: u32, reason: &str) -> Result<(), bool> {
        if self.failures_left.get() > 0 {
            self.failures_left.set(self.failures_left.get() - 1);
            return Err(true);
        }
        self.log.push(format!("released {id} on {reason}"));
        Ok(())
    }
}

#[pinned_drop]
impl PinnedDrop for Guard<'_> {
    fn drop(self: Pin<&mut Self>) {
        if self.released {
            return;
        }
        let Some(lock) = self.lock else {
            return;
        };
        let release = |reason: &str| lock.release(self.id, reason);
        let mut attempts = 0;
        'retry: loop {
            attempts += 1;
            match release("drop") {
                Ok(()) => break 'retry,
                Err(transient) if transient && attempts < 5 => continue,
                Err(_) => return,
            }
        }
        {
            let this = self.project();
            *this.released = true;
            lock.log.push(format!("{attempts} attempts"));
        }
    }
}

#[test]
fn early_returns_closures_and_let_else() {
    let log = Log::default();
    let lock = Lock {
        failures_left: std::cell::Cell::new(2),
        log: log.clone(),
    };
    drop(Guard {
        lock: Some(&lock),
        id: 1,
        released: false,
    });
    drop(Guard {
        lock: Some(&lock),
        id: 2,
        released: true,
    });
    drop(Guard {
        lock: None,
        id: 3,
        released: false,
    });
    assert_eq!(log.take(), ["released 1 on drop", "3 attempts"]);
}

/// A pool whose destructor declares its own items and macros.
#[zarnik(PinnedDrop)]
struct Pool {
    #[pin]
    slot: Noisy,
    live: usize,
    log: Log,
}

impl Pool {
    const RESERVED: usize = 1;
}

#[pinned_drop]
impl PinnedDrop for Pool {
    fn drop(self: Pin<&mut Self>) {
        // Items keep their own `Self` and `self`.
        struct Totals {
            live: usize,
        }
        impl Totals {
            fn new(pool: &Pool) -> Self {
                Self {
                    live: pool.live + Pool::RESERVED,
                }
            }
            fn report(&self, log: &Log) {
                log.push(format!("totals {}", self.live));
            }
        }
        fn helper(pool: &Pool) -> usize {
            pool.live * 10
        }
        // A macro defined here sees the pinned value as `self`.
        macro_rules! note {
            ($what:expr) => {
                self.log
                    .push(format!("{} {}", $what, self.live + Self::RESERVED))
            };
        }
        // A macro whose tokens hold `fn` is left as written.
        macro_rules! define {
            ($name:ident) => {
                fn $name(pool: &Pool) -> usize {
                    pool.live
                }
            };
        }
        define!(plain);
        Totals::new(&self).report(&self.log);
        note!("note");
        self.log
            .push(format!("helper {} plain {}", helper(&self), plain(&self)));
        self.log.push(format!("slot {}", self.slot.name));
    }
}

#[test]
fn items_and_macros_inside_the_body() {
    let log = Log::default();
    drop(Pool {
        slot: Noisy::new("slot", &log),
        live: 4,
        log: log.clone(),
    });
    assert_eq!(
        log.take(),
        [
            "totals 5",
            "note 5",
            "helper 40 plain 4",
            "slot slot",
            "drop slot"
        ]
    );
}

/// Every form of `Self`: struct literals and patterns, constants, associated functions,
/// qualified paths and types.
#[zarnik(PinnedDrop)]
#[derive(Default)]
struct Slot<T: Default + Clone + core::fmt::Debug> {
    #[pin]
    value: T,
    generation: u32,
    log: Option<Log>,
}

trait Tracked {
    const ID: u32;
}

impl<T: Default + Clone + core::fmt::Debug> Tracked for Slot<T> {
    const ID: u32 = 77;
}

impl<T: Default + Clone + core::fmt::Debug> Slot<T> {
    const FIRST: u32 = 1;

    fn describe(value: &T, generation: u32) -> String {
        format!("{value:?}@{generation}")
    }
}

#[pinned_drop]
impl<T: Default + Clone + core::fmt::Debug> PinnedDrop for Slot<T> {
    fn drop(self: Pin<&mut Self>) {
        let Some(log) = self.log.clone() else { return };
        let Self {
            value, generation, ..
        } = &*self;
        // A value without a log: its destructor returns at once.
        let fresh: Self = Self {
            value: T::default(),
            generation: Self::FIRST,
            log: None,
        };
        let size = core::mem::size_of::<Self>() > 0;
        let id = <Self as Tracked>::ID;
        if let Self { generation: 1, .. } = fresh {
            log.push(format!(
                "{} {size} {id}",
                Self::describe(value, *generation)
            ));
        }
        let make: fn() -> Self = Self::default;
        drop((fresh, make()));
    }
}

#[test]
fn every_form_of_self() {
    let log = Log::default();
    drop(Slot {
        value: vec![1u8],
        generation: 4,
        log: Some(log.clone()),
    });
    assert_eq!(log.take(), ["[1]@4 true 77"]);
}

/// A borrowed buffer whose destructor names the lifetime of its receiver.
#[zarnik(PinnedDrop)]
struct Borrowed<'b, T: core::fmt::Debug> {
    #[pin]
    items: &'b [T],
    log: Log,
}

#[pinned_drop]
impl<'b, T: core::fmt::Debug> PinnedDrop for Borrowed<'b, T> {
    fn drop<'a>(self: Pin<&'a mut Self>) {
        let this: Pin<&'a mut Self> = self;
        let items: &'a [T] = *this.as_ref().project_ref().items;
        this.log.push(format!("{items:?}"));
    }
}

#[test]
fn the_method_keeps_its_own_lifetimes() {
    let log = Log::default();
    drop(Borrowed {
        items: &[1, 2],
        log: log.clone(),
    });
    assert_eq!(log.take(), ["[1, 2]"]);
}

/// Debug-printed by a destructor whose format string captures `self`.
#[zarnik(PinnedDrop)]
struct Captured {
    #[pin]
    id: u8,
    log: Log,
}

impl core::fmt::Debug for Captured {
    fn fmt(&self, f: &mut core::fmt::Formatter<'_>) -> core::fmt::Result {
        write!(f, "Captured({})", self.id)
    }
}

#[pinned_drop]
impl PinnedDrop for Captured {
    fn drop(self: Pin<&mut Self>) {
        let line = format!("dropping {self:?}");
        self.log.push(line);
    }
}

#[test]
fn format_strings_capture_self() {
    let log = Log::default();
    drop(Captured {
        id: 4,
        log: log.clone(),
    });
    assert_eq!(log.take(), ["dropping Captured(4)"]);
}
