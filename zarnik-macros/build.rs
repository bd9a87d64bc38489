//! Compiles the C++ engine (`engine/src/**/*.cpp`) into a static library and links it with
//! the C++ standard library.
//!
//! The engine is compiled as a unity build: one generated translation unit per job cargo lets
//! us run (`NUM_JOBS`, at most 8), each `#include`-ing a share of the `.cpp` files of about
//! equal size, so each standard header is parsed once per core instead of once per file, and
//! all units compile at once. (The engine's own CMake build checks that all of its sources
//! compile as one unit, so any split of them compiles too.)
//!
//! The engine gets the optimisation level cargo asks for (`OPT_LEVEL`), as the Rust code of
//! the bridge does: in the default dev profile macros are built with `opt-level = 0`, which
//! keeps a cold build short (`-O2` would double the engine's compile time); users who want
//! faster expansion set `[profile.dev.build-override] opt-level = 2` (or 3), which speeds up
//! the bridge too. `CXXFLAGS` come last on the command line, so `CXXFLAGS=-O2` also wins.
//!
//! Compilers of the gcc/clang family are driven directly, which keeps the build of this crate
//! free of build dependencies. The environment is read the way the `cc` crate reads it: each
//! of `CXX`, `CXXFLAGS`, `AR` and `CXXSTDLIB` is looked up as `<VAR>_<target>`,
//! `<VAR>_<target with underscores>`, `HOST_<VAR>` or `TARGET_<VAR>`, and `<VAR>`, the first
//! one set winning. MSVC targets are built through `cc` itself, which knows how to find the
//! Visual Studio tools.
//!
//! This script is compiled on every cold build of every user, unoptimised, so it stays plain:
//! no maps, no threads, no std sort (each costs a noticeable share of its compile time).

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command, Output, Stdio};

const LIBRARY: &str = "zarnik_engine";

fn main() {
    let manifest_dir = PathBuf::from(var("CARGO_MANIFEST_DIR"));
    let engine = manifest_dir.join("engine");
    let src = engine.join("src");
    let out_dir = PathBuf::from(var("OUT_DIR"));
    println!("cargo:rerun-if-changed={}", src.display());
    println!(
        "cargo:rerun-if-changed={}",
        engine.join("include").display()
    );

    let unity_dir = out_dir.join("unity");
    fs::create_dir_all(&unity_dir).unwrap_or_else(|e| fail(&format!("{e}: {unity_dir:?}")));
    let units = write_units(&src, &unity_dir, jobs());
    if units.is_empty() {
        fail(&format!("no C++ sources under {}", src.display()));
    }

    let includes = [engine.join("include"), src];
    let env = BuildEnv::read();
    if env.target.contains("msvc") {
        compile_msvc(&units, &includes);
        return;
    }
    let objects = compile_units(&env, &units, &includes, &out_dir);
    archive(&env, &objects, &out_dir);
    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static={LIBRARY}");
    if env::var("CARGO_CFG_TARGET_OS").as_deref() == Ok("linux") {
        // A shared library may leave symbols undefined, and the compiler would then only
        // fail to load the macros ("can't find crate"); name a missing engine function now.
        println!("cargo:rustc-link-arg=-Wl,--no-undefined");
    }
    if let Some(stdlib) = env.cxx_stdlib() {
        println!("cargo:rustc-link-lib={stdlib}");
    }
}

/// How many compilers cargo lets the build script run at once.
fn jobs() -> usize {
    env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .unwrap_or(1)
        .max(1)
}

fn var(name: &str) -> String {
    env::var(name).unwrap_or_else(|_| fail(&format!("cargo did not set {name}")))
}

fn fail(message: &str) -> ! {
    eprintln!("error: building the zarnik engine: {message}");
    std::process::exit(1);
}

/// Sorts a short list so that `before(a, b)` holds for no later `a`; stable.
fn insertion_sort<T>(items: &mut [T], before: impl Fn(&T, &T) -> bool) {
    for i in 1..items.len() {
        let mut j = i;
        while j > 0 && before(&items[j], &items[j - 1]) {
            items.swap(j, j - 1);
            j -= 1;
        }
    }
}

/// One generated translation unit: its name, its path, and the text that `#include`s its
/// sources.
struct Unit {
    name: String,
    path: PathBuf,
    text: String,
    /// Bytes of the sources it includes (the estimate of its compile time).
    weight: u64,
}

/// Every `.cpp` file under `dir` with its size.
fn collect_sources(dir: &Path, sources: &mut Vec<(PathBuf, u64)>) {
    let entries = fs::read_dir(dir).unwrap_or_else(|e| fail(&format!("{e}: {dir:?}")));
    for entry in entries {
        let path = entry
            .unwrap_or_else(|e| fail(&format!("{e}: {dir:?}")))
            .path();
        if path.is_dir() {
            collect_sources(&path, sources);
        } else if path.extension().is_some_and(|e| e == "cpp") {
            let size = fs::metadata(&path).map_or(0, |m| m.len());
            sources.push((path, size));
        }
    }
}

/// Splits the sources into one unit per job that can run at once, so that no core waits for
/// another: the largest file first, each into the unit that holds the fewest bytes so far.
fn write_units(src: &Path, unity_dir: &Path, jobs: usize) -> Vec<Unit> {
    let mut sources = Vec::new();
    collect_sources(src, &mut sources);
    // By size, then by path, so that the split does not depend on the directory order.
    insertion_sort(&mut sources, |a, b| a.1 > b.1 || (a.1 == b.1 && a.0 < b.0));
    let count = jobs.clamp(1, 8).min(sources.len());
    let mut units: Vec<Unit> = (0..count)
        .map(|index| Unit {
            name: format!("engine_{index}"),
            path: unity_dir.join(format!("engine_{index}.cpp")),
            text: String::from("// Generated by zarnik-macros/build.rs.\n"),
            weight: 0,
        })
        .collect();
    for (path, size) in &sources {
        let mut lightest = 0;
        for (index, unit) in units.iter().enumerate() {
            if unit.weight < units[lightest].weight {
                lightest = index;
            }
        }
        let unit = &mut units[lightest];
        unit.text
            .push_str(&format!("#include \"{}\"\n", path.display()));
        unit.weight += size;
    }
    for unit in &units {
        // Rewrite only on change, so that an unchanged unit keeps its timestamp.
        if fs::read_to_string(&unit.path).ok().as_deref() != Some(unit.text.as_str()) {
            fs::write(&unit.path, &unit.text)
                .unwrap_or_else(|e| fail(&format!("{e}: {:?}", unit.path)));
        }
    }
    units
}

/// The build environment, as cargo and the user set it.
struct BuildEnv {
    target: String,
    host: String,
    /// `-O` level for the engine, from `OPT_LEVEL`.
    opt_level: &'static str,
    debug: bool,
}

impl BuildEnv {
    fn read() -> Self {
        let opt_level = match var("OPT_LEVEL").as_str() {
            "0" => "0",
            "1" => "1",
            "2" => "2",
            "s" | "z" => "s",
            _ => "3",
        };
        BuildEnv {
            target: var("TARGET"),
            host: var("HOST"),
            opt_level,
            debug: env::var("DEBUG").is_ok_and(|d| d != "false" && d != "0"),
        }
    }

    /// The first of `<name>_<target>`, `<name>_<target_with_underscores>`,
    /// `HOST_<name>`/`TARGET_<name>` and `<name>` that is set.
    fn tool_var(&self, name: &str) -> Option<String> {
        let kind = if self.target == self.host {
            "HOST"
        } else {
            "TARGET"
        };
        let names = [
            format!("{name}_{}", self.target),
            format!("{name}_{}", self.target.replace('-', "_")),
            format!("{kind}_{name}"),
            name.to_string(),
        ];
        let mut found = None;
        for n in &names {
            println!("cargo:rerun-if-env-changed={n}");
            if found.is_none() {
                found = env::var(n).ok();
            }
        }
        found
    }

    /// The prefix of the cross tools (`aarch64-linux-gnu` for `aarch64-unknown-linux-gnu`),
    /// or `None` when building for the host.
    fn cross_prefix(&self) -> Option<String> {
        (self.target != self.host).then(|| self.target.replace("-unknown-", "-"))
    }

    /// The compiler command: program and leading arguments (`CXX="ccache g++"` works).
    fn compiler(&self) -> Vec<String> {
        match self.tool_var("CXX").filter(|s| !s.trim().is_empty()) {
            Some(cxx) => cxx.split_whitespace().map(String::from).collect(),
            None => match self.cross_prefix() {
                Some(prefix) => vec![format!("{prefix}-g++")],
                None => vec!["c++".to_string()],
            },
        }
    }

    fn archiver(&self) -> String {
        match self.tool_var("AR").filter(|s| !s.trim().is_empty()) {
            Some(ar) => ar,
            None => match self.cross_prefix() {
                Some(prefix) => format!("{prefix}-ar"),
                None => "ar".to_string(),
            },
        }
    }

    /// The C++ standard library to link: `CXXSTDLIB` if set (empty for none), otherwise the
    /// platform's own.
    fn cxx_stdlib(&self) -> Option<String> {
        if let Some(lib) = self.tool_var("CXXSTDLIB") {
            return (!lib.is_empty()).then_some(lib);
        }
        let t = &self.target;
        let lib = if t.contains("apple") || t.contains("freebsd") || t.contains("openbsd") {
            "c++"
        } else if t.contains("android") {
            "c++_shared"
        } else {
            "stdc++"
        };
        Some(lib.to_string())
    }

    fn flags(&self, includes: &[PathBuf]) -> Vec<String> {
        let mut flags = Vec::new();
        for flag in [
            "-std=c++17",
            "-Wall",
            "-Wextra",
            "-Wpedantic",
            "-ffunction-sections",
            "-fdata-sections",
        ] {
            flags.push(flag.to_string());
        }
        flags.push(format!("-O{}", self.opt_level));
        if !self.target.contains("windows") {
            flags.push("-fPIC".to_string());
        }
        if self.debug {
            flags.push("-g".to_string());
        }
        for dir in includes {
            flags.push(format!("-I{}", dir.display()));
        }
        if let Some(user) = self.tool_var("CXXFLAGS") {
            flags.extend(user.split_whitespace().map(String::from));
        }
        flags
    }
}

/// Compiles every unit, all at once (there is one per job cargo allows); returns the object
/// files. Each compiler writes its diagnostics to a log file beside its object, so that no
/// pipe can fill up while another compile is awaited.
fn compile_units(
    env: &BuildEnv,
    units: &[Unit],
    includes: &[PathBuf],
    out_dir: &Path,
) -> Vec<PathBuf> {
    let compiler = env.compiler();
    let flags = env.flags(includes);
    let object = |unit: &Unit| out_dir.join(format!("{}.o", unit.name));
    let log = |unit: &Unit| out_dir.join(format!("{}.log", unit.name));

    let mut running: Vec<Child> = Vec::new();
    for unit in units {
        let log_file =
            fs::File::create(log(unit)).unwrap_or_else(|e| fail(&format!("{e}: {:?}", log(unit))));
        let child = Command::new(&compiler[0])
            .args(&compiler[1..])
            .args(&flags)
            .arg("-c")
            .arg(&unit.path)
            .arg("-o")
            .arg(object(unit))
            .stdout(Stdio::null())
            .stderr(log_file)
            .spawn()
            .unwrap_or_else(|e| {
                fail(&format!(
                    "cannot run the C++ compiler `{}`: {e}",
                    compiler[0]
                ))
            });
        running.push(child);
    }
    let mut failed = None;
    for (child, unit) in running.iter_mut().zip(units) {
        let status = child
            .wait()
            .unwrap_or_else(|e| fail(&format!("waiting for the C++ compiler: {e}")));
        let diagnostics = fs::read_to_string(log(unit)).unwrap_or_default();
        if status.success() {
            forward_warnings(&diagnostics);
        } else if failed.is_none() {
            eprint!("{diagnostics}");
            failed = Some(format!(
                "compiling {} failed ({status})",
                unit.path.display()
            ));
        }
    }
    if let Some(message) = failed {
        fail(&message);
    }
    units.iter().map(object).collect()
}

/// Shows a tool's diagnostics as cargo warnings (cargo prints them for local crates only).
fn forward_warnings(diagnostics: &str) {
    for line in diagnostics.lines().filter(|l| !l.trim().is_empty()) {
        println!("cargo:warning={line}");
    }
}

fn archive(env: &BuildEnv, objects: &[PathBuf], out_dir: &Path) {
    let library = out_dir.join(format!("lib{LIBRARY}.a"));
    // `ar r` would keep members of an older archive.
    let _ = fs::remove_file(&library);
    let ar = env.archiver();
    let output: Output = Command::new(&ar)
        .arg("crs")
        .arg(&library)
        .args(objects)
        .output()
        .unwrap_or_else(|e| fail(&format!("cannot run the archiver `{ar}`: {e}")));
    let diagnostics = String::from_utf8_lossy(&output.stderr);
    if !output.status.success() {
        eprint!("{diagnostics}");
        fail(&format!("archiving the engine failed ({})", output.status));
    }
    forward_warnings(&diagnostics);
}

/// MSVC: `cc` finds the Visual Studio tools, reads `OPT_LEVEL`, `DEBUG` and `CXXFLAGS`
/// itself, and emits the link lines.
#[cfg(target_env = "msvc")]
fn compile_msvc(units: &[Unit], includes: &[PathBuf]) {
    let mut build = cc::Build::new();
    build
        .cpp(true)
        .std("c++17")
        .warnings(true)
        .includes(includes);
    for unit in units {
        build.file(&unit.path);
    }
    build.compile(LIBRARY);
}

#[cfg(not(target_env = "msvc"))]
fn compile_msvc(_: &[Unit], _: &[PathBuf]) {
    fail("an MSVC target needs a build script compiled for an MSVC host");
}
