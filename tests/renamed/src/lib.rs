//! zarnik depended on under another name (`tests/ui.rs`): the generated code names the
//! runtime crate `::zarnik`, so the failure must say that.
