//! Real-compiler tests of zarnik live in `tests/`; compile-fail cases in `ui/`.
