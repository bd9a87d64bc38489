//! Tells the crate which diagnostic attributes the compiler understands, so that its traits can
//! explain their misuse on the compilers that can say it, and stay silent on older ones.

use std::env;
use std::process::Command;

fn main() {
    println!("cargo:rerun-if-changed=build.rs");
    println!("cargo:rerun-if-env-changed=RUSTC");

    // Unknown: assume the oldest supported compiler, which gets none of the attributes.
    let Some(minor) = rustc_minor_version() else {
        return;
    };

    // Only from 1.80 does the compiler check cfg names; older cargo knew this instruction only
    // behind an unstable flag and may warn about it.
    if minor >= 80 {
        println!("cargo:rustc-check-cfg=cfg(zarnik_diagnostic_namespace)");
        println!("cargo:rustc-check-cfg=cfg(zarnik_do_not_recommend)");
    }
    // `#[diagnostic::on_unimplemented]`.
    if minor >= 78 {
        println!("cargo:rustc-cfg=zarnik_diagnostic_namespace");
    }
    // `#[diagnostic::do_not_recommend]`; older compilers warn about it as an unknown attribute.
    if minor >= 85 {
        println!("cargo:rustc-cfg=zarnik_do_not_recommend");
    }
}

/// The `N` of `rustc 1.N.P ...`, the first line `rustc --version` prints, also for nightly and
/// beta compilers (`rustc 1.N.0-nightly (...)`).
fn rustc_minor_version() -> Option<u32> {
    let rustc = env::var_os("RUSTC").unwrap_or_else(|| "rustc".into());
    let output = Command::new(rustc).arg("--version").output().ok()?;
    let version = String::from_utf8(output.stdout).ok()?;
    let mut parts = version.strip_prefix("rustc 1.")?.split('.');
    parts.next()?.parse().ok()
}
