//! Compiles the C++ engine (`engine/src/**/*.cpp`) into a static library and links it with
//! the C++ standard library.
//!
//! The engine is compiled as a unity build: one generated translation unit per job cargo lets
//! us run (`NUM_JOBS`, at most 8), each `#include`-ing a share of the `.cpp` files that takes
//! about as long to compile as the others (estimated from their sizes), so each header is
//! parsed once per core instead of once per file, and all units compile at once. (The
//! engine's own CMake build checks that all of its sources compile as one unit, so any split
//! of them compiles too.)
//!
//! The engine gets the optimisation level cargo asks for (`OPT_LEVEL`), as the Rust code of
//! the bridge does: in the default dev profile macros are built with `opt-level = 0`, which
//! keeps a cold build short; users who want faster expansion set
//! `[profile.dev.build-override] opt-level = 2` (or 3), which speeds up the bridge too.
//! `CXXFLAGS` come last on the command line, so `CXXFLAGS=-O2` also wins. One exception: the
//! engine's hot core, the token layer (`engine/src/tokens/`) and the syntax tree's cursor,
//! nodes and walk, whose loops run for every token of every expansion, is compiled with `-Og`
//! where cargo asks for `-O0`. That makes each expansion about two fifths cheaper, in every
//! `cargo check` of the user's crate, for a few percent more of the cold build: it is a unit
//! of its own, which compiles before one share of the rest on the same core. The rest, in
//! turn, is compiled without forcing the engine's small accessors inline
//! (`ZARNIK_NO_FORCED_INLINE`), which at `-O0` saves more compile time than run time.
//!
//! Compilers of the gcc/clang family are driven directly, which keeps the build of this crate
//! free of build dependencies. The environment is read the way the `cc` crate reads it: each
//! of `CXX`, `CXXFLAGS`, `AR` and `CXXSTDLIB` is looked up as `<VAR>_<target>`,
//! `<VAR>_<target with underscores>`, `HOST_<VAR>` or `TARGET_<VAR>`, and `<VAR>`, the first
//! one set winning. MSVC targets are built through `cc` itself, which knows how to find the
//! Visual Studio tools.
//!
//! This script is compiled on every cold build of every user, unoptimised, before anything
//! else of zarnik can start: it is written plainly, with few generic types and no closures,
//! because each instance of one costs compile time.

use std::env;
use std::fs;
use std::process::{Child, Command, Stdio};

const LIBRARY: &str = "zarnik_engine";

fn main() {
    let manifest_dir = var("CARGO_MANIFEST_DIR");
    let out_dir = var("OUT_DIR");
    let src = format!("{manifest_dir}/engine/src");
    let include = format!("{manifest_dir}/engine/include");
    println!("cargo:rerun-if-changed={src}");
    println!("cargo:rerun-if-changed={include}");

    let mut sources = Vec::new();
    collect_sources(&src, &src, &mut sources);
    if sources.is_empty() {
        fail(&format!("no C++ sources under {src}"));
    }
    let env = BuildEnv::read();
    let msvc = env.target.contains("msvc");
    let hot = !msvc && env.opt_level == "-O0";
    let units = write_units(&src, &sources, &out_dir, jobs(), hot);
    if msvc {
        compile_msvc(&units, &include, &src);
        return;
    }
    let (flags, opt) = env.flags(&include, &src);
    compile_units(&env.compiler(), &flags, opt, &units);
    archive(&env.archiver(), &units, &out_dir);
    println!("cargo:rustc-link-search=native={out_dir}");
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
    let jobs = env::var("NUM_JOBS").unwrap_or_default();
    match jobs.parse::<usize>() {
        Ok(n) => n.clamp(1, 8),
        Err(_) => 1,
    }
}

fn var(name: &str) -> String {
    match env::var(name) {
        Ok(value) => value,
        Err(_) => fail(&format!("cargo did not set {name}")),
    }
}

fn fail(message: &str) -> ! {
    eprintln!("error: building the zarnik engine: {message}");
    std::process::exit(1);
}

/// A `.cpp` file of the engine and the estimate of its compile time (see `source_weight`).
struct Source {
    path: String,
    weight: u64,
}

/// Every `.cpp` file under `dir`, which is `src` or a directory in it.
fn collect_sources(src: &str, dir: &str, sources: &mut Vec<Source>) {
    let entries = match fs::read_dir(dir) {
        Ok(entries) => entries,
        Err(e) => fail(&format!("{e}: {dir}")),
    };
    for entry in entries {
        let Ok(entry) = entry else { continue };
        let path = entry.path();
        let Some(path_text) = path.to_str() else {
            fail(&format!("a path that is not UTF-8 under {dir}"));
        };
        if path.is_dir() {
            collect_sources(src, path_text, sources);
        } else if path_text.ends_with(".cpp") {
            let size = fs::metadata(&path).map_or(0, |m| m.len());
            let weight = source_weight(&path_text[src.len()..], size);
            sources.push(Source {
                path: path_text.to_string(),
                weight,
            });
        }
    }
}

/// One generated translation unit: its path without the extension, the estimate of its
/// compile time (see `source_weight`), and the optimisation level it gets instead of the
/// profile's, if any.
struct Unit {
    stem: String,
    weight: u64,
    opt_level: Option<&'static str>,
    text: String,
}

/// Whether a source (its path relative to `engine/src`, from `/`) is in the hot core that
/// `engine/src/hot_core.txt` lists.
fn is_hot(hot_core: &str, relative_path: &str) -> bool {
    for line in hot_core.lines() {
        let line = line.trim();
        if !line.is_empty() && !line.starts_with('#') && relative_path[1..].starts_with(line) {
            return true;
        }
    }
    false
}

/// The estimate of the time a source (its path relative to `engine/src`, from `/`) takes to
/// compile at `-O0`, in bytes of the syntax tree's and the utilities' sources that take as
/// long. Per byte, the grammar files cost about half as much, the generators (`zarnik/`,
/// `pinned_drop/`) about one and a half times as much (measured with g++ 12).
fn source_weight(relative_path: &str, size: u64) -> u64 {
    if relative_path.starts_with("/syntax/grammar") {
        size / 2
    } else if relative_path.starts_with("/zarnik/") || relative_path.starts_with("/pinned_drop/") {
        size * 3 / 2
    } else {
        size
    }
}

/// What compiling a unit costs besides its files (its headers: the engine's own and a few C
/// headers), in the unit of `source_weight`.
const UNIT_WEIGHT: u64 = 5_000;

/// Splits the sources into one unit per job that can run at once, so that no core waits
/// for another: the heaviest file first, each into the unit that weighs least so far. With
/// `hot`, the hot core is a unit of its own at `-Og`, placed on the first core before that
/// core's share of the rest, and the shares are balanced with it (at `-Og` it costs about
/// 4/3 of its weight). Writes each unit's `.cpp` under `out_dir`, only when it changed, so
/// that an unchanged unit keeps its timestamp. The units come in the order `compile_units`
/// runs them.
fn write_units(src: &str, sources: &[Source], out_dir: &str, jobs: usize, hot: bool) -> Vec<Unit> {
    // Heaviest first, ties by path, so that the split does not depend on directory order.
    let mut order: Vec<usize> = Vec::with_capacity(sources.len());
    for k in 0..sources.len() {
        order.push(k);
    }
    for i in 1..order.len() {
        let mut j = i;
        while j > 0 && goes_before(&sources[order[j]], &sources[order[j - 1]]) {
            order.swap(j, j - 1);
            j -= 1;
        }
    }
    let hot_core = if hot {
        fs::read_to_string(format!("{src}/hot_core.txt")).unwrap_or_default()
    } else {
        String::new()
    };
    let count = jobs.min(sources.len());
    let mut units = Vec::with_capacity(count + 1);
    let mut hot_unit = Unit {
        stem: format!("{out_dir}/engine_hot"),
        weight: UNIT_WEIGHT,
        opt_level: Some("-Og"),
        text: String::from("// Generated by zarnik-macros/build.rs.\n"),
    };
    for index in 0..count {
        units.push(Unit {
            stem: format!("{out_dir}/engine_{index}"),
            weight: UNIT_WEIGHT,
            opt_level: None,
            text: String::from("// Generated by zarnik-macros/build.rs.\n"),
        });
    }
    for &k in &order {
        let source = &sources[k];
        if hot && is_hot(&hot_core, &source.path[src.len()..]) {
            hot_unit.weight += 4 * source.weight / 3;
            hot_unit
                .text
                .push_str(&format!("#include \"{}\"\n", source.path));
        }
    }
    let has_hot = hot_unit.weight > UNIT_WEIGHT;
    if has_hot {
        units[0].weight += hot_unit.weight;
    }
    for &k in &order {
        let source = &sources[k];
        if has_hot && is_hot(&hot_core, &source.path[src.len()..]) {
            continue;
        }
        let mut lightest = 0;
        for index in 1..count {
            if units[index].weight < units[lightest].weight {
                lightest = index;
            }
        }
        units[lightest].weight += source.weight;
        units[lightest]
            .text
            .push_str(&format!("#include \"{}\"\n", source.path));
    }
    if has_hot {
        units.insert(0, hot_unit);
    }
    for unit in &units {
        let path = format!("{}.cpp", unit.stem);
        if fs::read_to_string(&path).ok().as_deref() != Some(unit.text.as_str()) {
            if let Err(e) = fs::write(&path, &unit.text) {
                fail(&format!("{e}: {path}"));
            }
        }
    }
    units
}

fn goes_before(a: &Source, b: &Source) -> bool {
    a.weight > b.weight || (a.weight == b.weight && a.path < b.path)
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
            "0" => "-O0",
            "1" => "-O1",
            "2" => "-O2",
            "s" | "z" => "-Os",
            _ => "-O3",
        };
        let debug = match env::var("DEBUG") {
            Ok(d) => d != "false" && d != "0",
            Err(_) => false,
        };
        BuildEnv {
            target: var("TARGET"),
            host: var("HOST"),
            opt_level,
            debug,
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

    /// The tool named by `name` (`CXX`, `AR`), else `tool` with the cross prefix of the
    /// target (`aarch64-linux-gnu-g++` for `aarch64-unknown-linux-gnu`), else `native`.
    fn tool(&self, name: &str, tool: &str, native: &str) -> String {
        if let Some(set) = self.tool_var(name) {
            if !set.trim().is_empty() {
                return set;
            }
        }
        if self.target != self.host {
            return format!("{}-{tool}", self.target.replace("-unknown-", "-"));
        }
        native.to_string()
    }

    /// The compiler command: program and leading arguments (`CXX="ccache g++"` works).
    fn compiler(&self) -> Vec<String> {
        let cxx = self.tool("CXX", "g++", "c++");
        let mut command = Vec::new();
        for word in cxx.split_whitespace() {
            command.push(word.to_string());
        }
        command
    }

    fn archiver(&self) -> String {
        self.tool("AR", "ar", "ar")
    }

    /// The C++ standard library to link: `CXXSTDLIB` if set (empty for none), otherwise the
    /// platform's own.
    fn cxx_stdlib(&self) -> Option<String> {
        if let Some(lib) = self.tool_var("CXXSTDLIB") {
            return if lib.is_empty() { None } else { Some(lib) };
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

    /// The compiler's flags, and the index of the optimisation flag among them.
    fn flags(&self, include: &str, src: &str) -> (Vec<String>, usize) {
        // No warning flags: the engine's own CMake build checks it warning-free with
        // `-Wall -Wextra -Wpedantic`, and here they would only cost each user 4% of the
        // compile. `-pipe` saves writing each unit's assembly to a file.
        let mut flags = Vec::new();
        for flag in [
            "-std=c++17",
            "-pipe",
            "-ffunction-sections",
            "-fdata-sections",
        ] {
            flags.push(flag.to_string());
        }
        let opt = flags.len();
        flags.push(self.opt_level.to_string());
        if !self.target.contains("windows") {
            flags.push("-fPIC".to_string());
        }
        if self.debug {
            flags.push("-g".to_string());
        }
        flags.push(format!("-I{include}"));
        flags.push(format!("-I{src}"));
        if let Some(user) = self.tool_var("CXXFLAGS") {
            for flag in user.split_whitespace() {
                flags.push(flag.to_string());
            }
        }
        (flags, opt)
    }
}

/// Compiles every unit, one per job cargo allows at a time: all at once, except that a hot
/// unit (first) is followed on its core by the next unit. `flags[opt]` is the optimisation
/// flag, which a unit may override. Each compiler writes its diagnostics to a log file beside
/// its object, so that no pipe can fill up while another compile is awaited.
fn compile_units(compiler: &[String], flags: &[String], opt: usize, units: &[Unit]) {
    let shared = units[0].opt_level.is_some();
    let mut running: Vec<(Child, usize)> = Vec::with_capacity(units.len());
    for (index, unit) in units.iter().enumerate() {
        if !(shared && index == 1) {
            running.push((spawn_compiler(compiler, flags, opt, unit), index));
        }
    }
    let mut failed = None;
    let mut k = 0;
    while k < running.len() {
        let index = running[k].1;
        let status = match running[k].0.wait() {
            Ok(status) => status,
            Err(e) => fail(&format!("waiting for the C++ compiler: {e}")),
        };
        if shared && index == 0 {
            running.push((spawn_compiler(compiler, flags, opt, &units[1]), 1));
        }
        let unit = &units[index];
        let diagnostics = fs::read_to_string(format!("{}.log", unit.stem)).unwrap_or_default();
        if status.success() {
            forward_warnings(&diagnostics);
        } else if failed.is_none() {
            eprint!("{diagnostics}");
            failed = Some(format!("compiling {}.cpp failed ({status})", unit.stem));
        }
        k += 1;
    }
    if let Some(message) = failed {
        fail(&message);
    }
}

fn spawn_compiler(compiler: &[String], flags: &[String], opt: usize, unit: &Unit) -> Child {
    let log = format!("{}.log", unit.stem);
    let log_file = match fs::File::create(&log) {
        Ok(file) => file,
        Err(e) => fail(&format!("{e}: {log}")),
    };
    let mut command = Command::new(&compiler[0]);
    command.args(&compiler[1..]);
    for (index, flag) in flags.iter().enumerate() {
        match unit.opt_level {
            Some(level) if index == opt => command.arg(level),
            _ => command.arg(flag),
        };
    }
    // Beside a hot unit, the other units' accessors need not be forced inline: unoptimised,
    // that costs them a sixth more compile time for 2% faster expansions.
    if unit.opt_level.is_none() && flags[opt] == "-O0" {
        command.arg("-DZARNIK_NO_FORCED_INLINE");
    }
    let child = command
        .arg("-c")
        .arg(format!("{}.cpp", unit.stem))
        .arg("-o")
        .arg(format!("{}.o", unit.stem))
        .stdout(Stdio::null())
        .stderr(log_file)
        .spawn();
    match child {
        Ok(child) => child,
        Err(e) => fail(&format!(
            "cannot run the C++ compiler `{}`: {e}",
            compiler[0]
        )),
    }
}

/// Shows a tool's diagnostics as cargo warnings (cargo prints them for local crates only).
fn forward_warnings(diagnostics: &str) {
    for line in diagnostics.lines() {
        if !line.trim().is_empty() {
            println!("cargo:warning={line}");
        }
    }
}

fn archive(ar: &str, units: &[Unit], out_dir: &str) {
    let library = format!("{out_dir}/lib{LIBRARY}.a");
    // `ar r` would keep members of an older archive.
    let _ = fs::remove_file(&library);
    let mut command = Command::new(ar);
    command.arg("crs").arg(&library);
    for unit in units {
        command.arg(format!("{}.o", unit.stem));
    }
    let output = match command.output() {
        Ok(output) => output,
        Err(e) => fail(&format!("cannot run the archiver `{ar}`: {e}")),
    };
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
fn compile_msvc(units: &[Unit], include: &str, src: &str) {
    let mut build = cc::Build::new();
    build
        .cpp(true)
        .std("c++17")
        .warnings(true)
        .include(include)
        .include(src);
    for unit in units {
        build.file(format!("{}.cpp", unit.stem));
    }
    build.compile(LIBRARY);
}

#[cfg(not(target_env = "msvc"))]
fn compile_msvc(_: &[Unit], _: &str, _: &str) {
    fail("an MSVC target needs a build script compiled for an MSVC host");
}
