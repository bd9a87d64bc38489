//! Uses zarnik only through the facade crate (see `tests/`).
