//! Shared by the `pinned_drop_*` tests: an event log and a field that records its own drop.

use std::cell::RefCell;
use std::rc::Rc;

/// A shared list of events, in the order they happened.
#[derive(Clone, Default, Debug)]
pub struct Log(Rc<RefCell<Vec<String>>>);

impl Log {
    pub fn push(&self, event: impl Into<String>) {
        self.0.borrow_mut().push(event.into());
    }

    /// The events so far, leaving the log empty.
    pub fn take(&self) -> Vec<String> {
        core::mem::take(&mut *self.0.borrow_mut())
    }
}

/// A field whose own destructor writes `drop <name>` to the log.
#[derive(Debug)]
pub struct Noisy {
    pub name: &'static str,
    pub log: Log,
}

impl Noisy {
    pub fn new(name: &'static str, log: &Log) -> Self {
        Noisy {
            name,
            log: log.clone(),
        }
    }
}

impl Drop for Noisy {
    fn drop(&mut self) {
        self.log.push(format!("drop {}", self.name));
    }
}
