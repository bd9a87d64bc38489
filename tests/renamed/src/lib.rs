//! zarnik depended on under another name: with `crate = pinlib` it works
//! (`tests/renamed.rs`); without it, the failure must say what is missing (`tests/ui.rs`).
