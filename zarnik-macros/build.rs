//! Compiles the C++ engine into a static library and links it with the C++ standard library.
//!
//! The engine is compiled as a unity build: `engine/units.cpp` is one translation unit per
//! job cargo lets us run (`NUM_JOBS`, at most 8), chosen by defines, each `#include`-ing a
//! share of the engine's `.cpp` files that takes about as long to compile as the others, so
//! each header is parsed once per core instead of once per file, and all units compile at
//! once. The engine's hot core, whose loops run for every token of every expansion, is a
//! unit of its own, compiled before unit 0 on the same core. `engine/tools/write_units.cmake`
//! writes the file from the numbers of `engine/src/hot_core.txt`; splitting here would make
//! this script longer to compile, before anything else of zarnik can start. (The engine's own
//! CMake build checks that all of its sources compile as one unit, so any split of them
//! compiles too.)
//!
//! The engine gets the optimisation level cargo asks for (`OPT_LEVEL`), as the Rust code of
//! the bridge does: in the default dev profile macros are built with `opt-level = 0`, which
//! keeps a cold build short; users who want faster expansion set
//! `[profile.dev.build-override] opt-level = 2` (or 3), which speeds up the bridge too.
//! `CXXFLAGS` come last on the command line, so `CXXFLAGS=-O2` also wins. One exception: where
//! cargo asks for `-O0`, the hot core is compiled with `-Og` and the rest without forcing the
//! engine's small accessors inline (`ZARNIK_NO_FORCED_INLINE`); `engine/src/hot_core.txt`
//! says what that saves and costs, as last measured.
//!
//! Compilers of the gcc/clang family are driven directly, which keeps the build of this crate
//! free of build dependencies. The environment is read the way the `cc` crate reads it: each
//! of `CXX`, `CXXFLAGS`, `AR` and `CXXSTDLIB` is looked up as `<VAR>_<target>`,
//! `<VAR>_<target with underscores>`, `HOST_<VAR>` or `TARGET_<VAR>`, and `<VAR>`, the first
//! one set winning. MSVC targets are built through `cc` itself, which knows how to find the
//! Visual Studio tools.
//!
//! This script is compiled on every cold build of every user, unoptimised, before anything
//! else of zarnik can start, and each line and each generic instance in it costs compile
//! time. So it is short and plain: few types (strings, and `Vec`s of them), no closures, one
//! call site for each kind of output, and small loops where the standard library's string
//! searchers and iterator adaptors would cost more to compile.

use std::env;
use std::fmt::Display;
use std::fs;
use std::process::{Child, Command, Stdio};

const LIBRARY: &str = "zarnik_engine";

/// The most units `engine/units.cpp` splits the engine into, one per job.
const MAX_JOBS: usize = 8;

/// The defines that pick each unit of `engine/units.cpp` for a number of jobs, the hot core's
/// first, and the names of their objects.
const UNIT_DEFINES: [&str; MAX_JOBS + 1] = [
    "-DZARNIK_UNIT_HOT",
    "-DZARNIK_UNIT=0",
    "-DZARNIK_UNIT=1",
    "-DZARNIK_UNIT=2",
    "-DZARNIK_UNIT=3",
    "-DZARNIK_UNIT=4",
    "-DZARNIK_UNIT=5",
    "-DZARNIK_UNIT=6",
    "-DZARNIK_UNIT=7",
];
const UNIT_NAMES: [&str; MAX_JOBS + 1] = ["hot", "0", "1", "2", "3", "4", "5", "6", "7"];

fn main() {
    let manifest_dir = var("CARGO_MANIFEST_DIR");
    let out_dir = var("OUT_DIR");
    let units = concat(&[&manifest_dir, "/engine/units.cpp"]);
    let src = concat(&[&manifest_dir, "/engine/src"]);
    let include = concat(&[&manifest_dir, "/engine/include"]);
    cargo("rerun-if-changed", &units);
    cargo("rerun-if-changed", &src);
    cargo("rerun-if-changed", &include);

    let opt_level = match var("OPT_LEVEL").as_str() {
        "0" => "-O0",
        "1" => "-O1",
        "2" => "-O2",
        "s" | "z" => "-Os",
        _ => "-O3",
    };
    let debug = match env_var("DEBUG") {
        Some(d) => d != "false" && d != "0",
        None => false,
    };
    let target = var("TARGET");
    if contains(&target, "msvc") {
        compile_msvc(&units, &include, &src, &out_dir);
        return;
    }

    // The units for this many jobs: the hot core, then each one the file has (one that the
    // hot core's weight left without sources is not in it).
    let text = match fs::read_to_string(&units) {
        Ok(text) => text,
        Err(e) => fail(&[&e, &": ", &units]),
    };
    let jobs = match env_var("NUM_JOBS").unwrap_or_default().parse::<usize>() {
        Ok(n) => n.clamp(1, MAX_JOBS),
        Err(_) => 1,
    };
    let jobs_text = jobs.to_string();
    let condition = concat(&["ZARNIK_JOBS == ", &jobs_text, " && ZARNIK_UNIT == "]);
    let mut picked = vec![0];
    let mut unit = 1;
    while unit <= jobs {
        // (Unit numbers have one digit: none is the start of another.)
        if contains(&text, &concat(&[&condition, UNIT_NAMES[unit]])) {
            picked.push(unit);
        }
        unit += 1;
    }
    if picked.len() == 1 {
        fail(&[&units, &" has no unit for ", &jobs_text, &" jobs"]);
    }

    // The compiler's words (`CXX="ccache g++"` works), then its flags. No warning flags: the
    // engine's own CMake build checks it warning-free with `-Wall -Wextra -Wpedantic`, and
    // here they would only cost each user compile time (a few percent, as
    // benches/hot_core_costs.sh measures). `-pipe` saves writing each unit's assembly to a
    // file.
    let cxxflags = tool_var("CXXFLAGS");
    let mut command = Vec::new();
    push_words(&tool("CXX", "g++", "c++"), &mut command);
    push_words(
        "-std=c++17 -pipe -ffunction-sections -fdata-sections",
        &mut command,
    );
    let opt = command.len();
    command.push(String::from(opt_level));
    if !contains(&target, "windows") {
        command.push(String::from("-fPIC"));
    }
    if debug {
        command.push(String::from("-g"));
    }
    command.push(concat(&["-I", &include]));
    command.push(concat(&["-I", &src]));
    command.push(concat(&["-DZARNIK_JOBS=", &jobs_text]));
    push_words(&cxxflags.unwrap_or_default(), &mut command);
    let mut stems = Vec::new();
    for unit in &picked {
        stems.push(concat(&[&out_dir, "/engine_", UNIT_NAMES[*unit]]));
    }
    compile_units(&command, opt, &units, &picked, &stems);
    archive(&tool("AR", "ar", "ar"), &stems, &out_dir);

    cargo("rustc-link-search", &concat(&["native=", &out_dir]));
    cargo("rustc-link-lib", &concat(&["static=", LIBRARY]));
    if env_var("CARGO_CFG_TARGET_OS").unwrap_or_default() == "linux" {
        // A shared library may leave symbols undefined, and the compiler would then only
        // fail to load the macros ("can't find crate"); name a missing engine function now.
        cargo("rustc-link-arg", "-Wl,--no-undefined");
    }
    // `CXXSTDLIB` names the C++ standard library (empty for none); else the platform's own.
    let stdlib = match tool_var("CXXSTDLIB") {
        Some(lib) => lib,
        None if contains(&target, "apple")
            || contains(&target, "freebsd")
            || contains(&target, "openbsd") =>
        {
            String::from("c++")
        }
        None if contains(&target, "android") => String::from("c++_shared"),
        None => String::from("stdc++"),
    };
    if !stdlib.is_empty() {
        cargo("rustc-link-lib", &stdlib);
    }
}

/// Prints an instruction for cargo.
fn cargo(key: &str, value: &str) {
    println!("cargo:{key}={value}");
}

/// Stops the build with a message made of `parts`.
fn fail(parts: &[&dyn Display]) -> ! {
    eprint!("error: building the zarnik engine: ");
    for part in parts {
        eprint!("{part}");
    }
    eprintln!();
    std::process::exit(1);
}

/// A variable that cargo sets.
fn var(name: &str) -> String {
    match env_var(name) {
        Some(value) => value,
        None => fail(&[&"cargo did not set ", &name]),
    }
}

/// An environment variable's value, if it is set and Unicode.
fn env_var(name: &str) -> Option<String> {
    env::var(name).ok()
}

/// The `parts` one after the other.
fn concat(parts: &[&str]) -> String {
    let mut text = String::new();
    for part in parts {
        text.push_str(part);
    }
    text
}

/// Where `needle` first occurs in `haystack`, or `haystack.len()`.
fn find(haystack: &str, needle: &str) -> usize {
    let (haystack, needle) = (haystack.as_bytes(), needle.as_bytes());
    let mut at = 0;
    while at + needle.len() <= haystack.len() {
        if haystack[at..].starts_with(needle) {
            return at;
        }
        at += 1;
    }
    haystack.len()
}

fn contains(haystack: &str, needle: &str) -> bool {
    find(haystack, needle) < haystack.len()
}

/// Appends `text` to `out` with each `from` replaced by `to`.
fn push_replaced(out: &mut String, text: &str, from: &str, to: &str) {
    let mut rest = text;
    loop {
        let at = find(rest, from);
        out.push_str(&rest[..at]);
        if at == rest.len() {
            return;
        }
        out.push_str(to);
        rest = &rest[at + from.len()..];
    }
}

/// Appends the words of `text` (separated by whitespace) to `words`.
fn push_words(text: &str, words: &mut Vec<String>) {
    let mut start = 0;
    for (at, c) in text.char_indices() {
        if c.is_whitespace() {
            if start < at {
                words.push(String::from(&text[start..at]));
            }
            start = at + c.len_utf8();
        }
    }
    if start < text.len() {
        words.push(String::from(&text[start..]));
    }
}

/// The first of `<name>_<target>`, `<name>_<target_with_underscores>`,
/// `HOST_<name>`/`TARGET_<name>` and `<name>` that is set.
fn tool_var(name: &str) -> Option<String> {
    let target = var("TARGET");
    let kind = if target == var("HOST") {
        "HOST_"
    } else {
        "TARGET_"
    };
    let mut underscored = concat(&[name, "_"]);
    push_replaced(&mut underscored, &target, "-", "_");
    let keys = [
        concat(&[name, "_", &target]),
        underscored,
        concat(&[kind, name]),
        String::from(name),
    ];
    let mut found = None;
    for key in &keys {
        cargo("rerun-if-env-changed", key);
        if found.is_none() {
            found = env_var(key);
        }
    }
    found
}

/// The tool named by `name` (`CXX`, `AR`), else `tool` with the cross prefix of the
/// target (`aarch64-linux-gnu-g++` for `aarch64-unknown-linux-gnu`), else `native`.
fn tool(name: &str, tool: &str, native: &str) -> String {
    if let Some(set) = tool_var(name) {
        if !trim(&set).is_empty() {
            return set;
        }
    }
    let target = var("TARGET");
    if target == var("HOST") {
        return String::from(native);
    }
    let mut cross = String::new();
    push_replaced(&mut cross, &target, "-unknown-", "-");
    concat(&[&cross, "-", tool])
}

/// Compiles the `picked` units of `units` (the file), one per job cargo allows at a time: all
/// at once, except that the hot core (first) is followed on its core by unit 0, if there is
/// one. `command` is the compiler and its flags, `command[opt]` the optimisation flag, and
/// `stems` are where each unit's object goes, without the extension. Each compiler writes its
/// diagnostics to a log file beside its object, so that no pipe can fill up while another
/// compile is awaited.
fn compile_units(command: &[String], opt: usize, units: &str, picked: &[usize], stems: &[String]) {
    let chained = picked.len() > 1 && picked[1] == 1;
    let mut running = Vec::new();
    // The index into `picked` of the unit each of `running` compiles.
    let mut running_units = [0; MAX_JOBS + 1];
    for k in 0..picked.len() {
        if !(chained && k == 1) {
            running_units[running.len()] = k;
            running.push(spawn_compiler(command, opt, units, picked[k], &stems[k]));
        }
    }
    // The first failure: its unit and exit status.
    let mut failed = None;
    for k in 0..picked.len() {
        let unit = running_units[k];
        let status = match running[k].wait() {
            Ok(status) => status,
            Err(e) => fail(&[&"waiting for the C++ compiler: ", &e]),
        };
        if chained && unit == 0 {
            running_units[running.len()] = 1;
            running.push(spawn_compiler(command, opt, units, picked[1], &stems[1]));
        }
        let log = concat(&[&stems[unit], ".log"]);
        let diagnostics = fs::read_to_string(log.as_str()).unwrap_or_default();
        if status.success() {
            forward_warnings(&diagnostics);
        } else if failed.is_none() {
            eprint!("{diagnostics}");
            failed = Some((unit, status));
        }
    }
    if let Some((unit, status)) = failed {
        let define = UNIT_DEFINES[picked[unit]];
        fail(&[
            &"compiling ",
            &units,
            &" with ",
            &define,
            &" failed (",
            &status,
            &")",
        ]);
    }
}

/// Starts the compiler on unit `unit` of `units` (0 is the hot core, at `-Og` where the rest
/// gets `-O0`), its object `stem.o`.
fn spawn_compiler(command: &[String], opt: usize, units: &str, unit: usize, stem: &str) -> Child {
    let log_path = concat(&[stem, ".log"]);
    let log = match fs::File::create(log_path.as_str()) {
        Ok(file) => file,
        Err(e) => fail(&[&e, &": ", &log_path]),
    };
    let unoptimised = command[opt] == "-O0";
    let mut compiler = Command::new(command[0].as_str());
    for arg in &command[1..opt] {
        compiler.arg(arg.as_str());
    }
    compiler.arg(if unoptimised && unit == 0 {
        "-Og"
    } else {
        command[opt].as_str()
    });
    for arg in &command[opt + 1..] {
        compiler.arg(arg.as_str());
    }
    // Beside the hot core, the other units' accessors are not forced inline, which shortens
    // their compile (by how much, and what it costs each expansion: hot_core.txt).
    if unoptimised && unit > 0 {
        compiler.arg("-DZARNIK_NO_FORCED_INLINE");
    }
    compiler.arg(UNIT_DEFINES[unit]);
    compiler
        .arg("-c")
        .arg(units)
        .arg("-o")
        .arg(concat(&[stem, ".o"]).as_str());
    compiler.stdout(Stdio::null()).stderr(log);
    match compiler.spawn() {
        Ok(child) => child,
        Err(e) => fail(&[&"cannot run the C++ compiler `", &command[0], &"`: ", &e]),
    }
}

/// Shows a tool's diagnostics as cargo warnings (cargo prints them for local crates only).
fn forward_warnings(diagnostics: &str) {
    let mut start = 0;
    while start < diagnostics.len() {
        let end = start + find(&diagnostics[start..], "\n");
        let line = &diagnostics[start..end];
        if !trim(line).is_empty() {
            cargo("warning", line);
        }
        start = end + 1;
    }
}

/// `text` without leading and trailing whitespace.
fn trim(text: &str) -> &str {
    let (mut start, mut end) = (text.len(), 0);
    for (at, c) in text.char_indices() {
        if !c.is_whitespace() {
            if start > at {
                start = at;
            }
            end = at + c.len_utf8();
        }
    }
    if start < end {
        &text[start..end]
    } else {
        ""
    }
}

fn archive(ar: &str, stems: &[String], out_dir: &str) {
    let library = concat(&[out_dir, "/lib", LIBRARY, ".a"]);
    // `ar r` would keep members of an older archive.
    let _ = fs::remove_file(library.as_str());
    let mut command = Command::new(ar);
    command.arg("crs").arg(library.as_str());
    for stem in stems {
        command.arg(concat(&[stem, ".o"]).as_str());
    }
    let output = match command.output() {
        Ok(output) => output,
        Err(e) => fail(&[&"cannot run the archiver `", &ar, &"`: ", &e]),
    };
    let diagnostics = String::from_utf8_lossy(&output.stderr);
    if !output.status.success() {
        eprint!("{diagnostics}");
        fail(&[&"archiving the engine failed (", &output.status, &")"]);
    }
    forward_warnings(&diagnostics);
}

/// MSVC: `cc` finds the Visual Studio tools, reads `OPT_LEVEL`, `DEBUG` and `CXXFLAGS`
/// itself, and emits the link lines. It gives every file the same defines, so the two units
/// of one job (the hot core and the rest) are each a file in `out_dir` that picks its unit.
#[cfg(target_env = "msvc")]
fn compile_msvc(units: &str, include: &str, src: &str, out_dir: &str) {
    let mut build = cc::Build::new();
    build
        .cpp(true)
        .std("c++17")
        .warnings(true)
        .include(include)
        .include(src);
    for (name, define) in [("hot", "ZARNIK_UNIT_HOT"), ("0", "ZARNIK_UNIT 0")] {
        let path = concat(&[out_dir, "/engine_", name, ".cpp"]);
        let text = concat(&[
            "#define ZARNIK_JOBS 1\n#define ",
            define,
            "\n#include \"",
            units,
            "\"\n",
        ]);
        if let Err(e) = fs::write(path.as_str(), text) {
            fail(&[&e, &": ", &path]);
        }
        build.file(path);
    }
    build.compile(LIBRARY);
}

#[cfg(not(target_env = "msvc"))]
fn compile_msvc(_: &str, _: &str, _: &str, _: &str) {
    fail(&[&"an MSVC target needs a build script compiled for an MSVC host"]);
}
