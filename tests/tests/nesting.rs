//! Nesting as deep as the compiler's own: field types and drop bodies nested 700 levels deep
//! expand and pass `cargo check` in a crate written for the purpose.
//!
//! rustc 1.95 takes each form below at 700 levels (with a raised `recursion_limit` for the
//! types its trait solver walks), except nested `fn` items and nested `impl` blocks with
//! functions, where it overflows its own stack before 700 (checked here at 200). `[[T]]` is no
//! type it accepts at any depth, and `Box<dyn Fn(Box<dyn Fn(..)>)>` in a pinned field takes it
//! time that grows steeply with the depth (over a minute at 32 levels): the engine's own tests
//! cover those.

use std::fmt::Write as _;
use std::path::{Path, PathBuf};
use std::process::Command;

const DEPTH: usize = 700;
/// The forms rustc itself overflows its stack on before 700 levels.
const RUSTC_DEPTH: usize = 200;

/// `open` repeated, `middle`, `close` repeated.
fn nest(open: &str, middle: &str, close: &str, depth: usize) -> String {
    let mut s = open.repeat(depth);
    s += middle;
    s += &close.repeat(depth);
    s
}

/// One struct per field type form, and one struct with a `#[pinned_drop]` per body form.
fn crate_source() -> String {
    let types: &[(&str, &str, &str, &str, usize)] = &[
        ("Parens", "(", "u8", ")", DEPTH),
        ("Arrays", "[", "u8", "; 1]", DEPTH),
        ("Refs", "&'static ", "u8", "", DEPTH),
        ("Pointers", "*const ", "u8", "", DEPTH),
        ("Tuples", "(u8, ", "u8", ")", DEPTH),
        ("GenericArgs", "Option<", "u8", ">", DEPTH),
        ("FnPointers", "fn() -> ", "u8", "", DEPTH),
    ];
    let bodies: &[(&str, String)] = &[
        ("Blocks", nest("{", "", "}", DEPTH)),
        ("UnsafeBlocks", nest("unsafe {", "", "}", DEPTH)),
        ("Ifs", nest("if true {", "", "}", DEPTH)),
        ("Parens", format!("let _ = {};", nest("(", "1", ")", DEPTH))),
        ("Arrays", format!("let _ = {};", nest("[", "1", "]", DEPTH))),
        ("Not", format!("let _ = {};", nest("!", "true", "", DEPTH))),
        ("Neg", format!("let _ = {};", nest("- ", "1", "", DEPTH))),
        ("Refs", format!("let _ = {};", nest("& ", "1", "", DEPTH))),
        (
            "Closures",
            format!("let _ = {};", nest("|| ", "1", "", DEPTH)),
        ),
        (
            "Calls",
            format!(
                "let _ = {};",
                nest("core::convert::identity(", "1", ")", DEPTH)
            ),
        ),
        (
            "Matches",
            format!("let _ = {};", nest("match 1 { _ => ", "1", " }", DEPTH)),
        ),
        (
            "TuplePatterns",
            format!(
                "let {} = {}; let _ = x;",
                nest("(_, ", "x", ")", DEPTH),
                nest("(0, ", "1", ")", DEPTH)
            ),
        ),
        (
            "RefPatterns",
            format!(
                "let {} = {}; let _ = x;",
                nest("& ", "x", "", DEPTH),
                nest("& ", "1", "", DEPTH)
            ),
        ),
        (
            "BodyTypes",
            format!("let _: {} = None;", nest("Option<", "u8", ">", DEPTH)),
        ),
        ("Modules", nest("mod m {", "", "}", DEPTH)),
        ("Fns", nest("fn f() {", "", "}", RUSTC_DEPTH)),
        (
            "Impls",
            nest("struct S; impl S { fn f() {", "", "} }", RUSTC_DEPTH),
        ),
    ];

    let mut s = String::from(
        "#![recursion_limit = \"4096\"]\n#![allow(unused, clippy::all)]\n\
         use core::pin::Pin;\nuse zarnik::{pinned_drop, zarnik};\n",
    );
    for (name, open, middle, close, depth) in types {
        let ty = nest(open, middle, close, *depth);
        writeln!(
            s,
            "#[zarnik] pub struct Type{name} {{ #[pin] f: {ty}, g: {ty} }}"
        )
        .unwrap();
    }
    for (name, body) in bodies {
        writeln!(
            s,
            "#[zarnik(PinnedDrop)] pub struct Drop{name} {{ #[pin] f: u8 }}\n\
             #[pinned_drop] impl PinnedDrop for Drop{name} {{\n\
             fn drop(self: Pin<&mut Self>) {{ {body} }}\n}}"
        )
        .unwrap();
    }
    s
}

fn write(path: &Path, text: &str) {
    std::fs::create_dir_all(path.parent().unwrap()).unwrap();
    std::fs::write(path, text).unwrap();
}

#[test]
fn deep_forms_expand_and_check() {
    let root = PathBuf::from(env!("CARGO_TARGET_TMPDIR")).join("nesting");
    let workspace = Path::new(env!("CARGO_MANIFEST_DIR")).parent().unwrap();
    let runtime = workspace.join("zarnik");
    write(
        &root.join("Cargo.toml"),
        &format!(
            "[package]\nname = \"zarnik-nesting-check\"\nversion = \"0.0.0\"\nedition = \"2021\"\n\
             publish = false\n\n[dependencies]\nzarnik = {{ path = {:?} }}\n\n[workspace]\n",
            runtime.display().to_string()
        ),
    );
    // The workspace's lock file pins what the build script may need.
    std::fs::copy(workspace.join("Cargo.lock"), root.join("Cargo.lock")).unwrap();
    write(&root.join("src/lib.rs"), &crate_source());

    let cargo = std::env::var_os("CARGO").unwrap_or_else(|| "cargo".into());
    let output = Command::new(cargo)
        .args(["check", "--quiet", "--offline", "--manifest-path"])
        .arg(root.join("Cargo.toml"))
        .env("CARGO_TARGET_DIR", root.join("target"))
        .env_remove("RUSTFLAGS")
        .output()
        .unwrap();
    assert!(
        output.status.success(),
        "cargo check failed:\n{}",
        String::from_utf8_lossy(&output.stderr)
    );
}
