//! zarnik in an edition 2015 crate: its diagnostics (`tests/ui.rs`) and the
//! identifiers that later editions reserve (`tests/keywords.rs`).
