//! Compiles the C++ engine (`engine/src/**/*.cpp`) into a static library and links it with
//! the C++ standard library.
//!
//! The engine is compiled as a unity build: one generated translation unit per job cargo lets
//! us run (`NUM_JOBS`, at most 8), each `#include`-ing a share of the `.cpp` files that takes
//! about as long to compile as the others, so each header is parsed once per core instead of
//! once per file, and all units compile at once. (The engine's own CMake build checks that
//! all of its sources compile as one unit, so any split of them compiles too.)
//!
//! The engine gets the optimisation level cargo asks for (`OPT_LEVEL`), as the Rust code of
//! the bridge does: in the default dev profile macros are built with `opt-level = 0`, which
//! keeps a cold build short; users who want faster expansion set
//! `[profile.dev.build-override] opt-level = 2` (or 3), which speeds up the bridge too.
//! `CXXFLAGS` come last on the command line, so `CXXFLAGS=-O2` also wins. One exception: the
//! engine's hot core, whose loops run for every token of every expansion, is compiled with
//! `-Og` where cargo asks for `-O0`, as a unit of its own that compiles before one share of
//! the rest on the same core, and the rest without forcing the engine's small accessors
//! inline (`ZARNIK_NO_FORCED_INLINE`). `engine/src/hot_core.txt` lists the hot core and the
//! numbers that balance the units, with what the hot core saves and costs as last measured.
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
//! time. So it is short and plain: few types (strings, and `Vec`s of three), no closures,
//! one call site for each kind of output, and small loops where the standard library's
//! string searchers and iterator adaptors would cost more to compile.

use std::env;
use std::fmt::Display;
use std::fs;
use std::process::{Child, Command, Stdio};

const LIBRARY: &str = "zarnik_engine";

/// The most shares the engine is split into, one per job.
const MAX_JOBS: usize = 8;

/// The names of the hot core's unit and of the shares of the rest (`engine_<name>.cpp`).
const UNIT_NAMES: [&str; MAX_JOBS + 1] = ["hot", "0", "1", "2", "3", "4", "5", "6", "7"];

fn main() {
    let manifest_dir = var("CARGO_MANIFEST_DIR");
    let out_dir = var("OUT_DIR");
    let src = concat(&[&manifest_dir, "/engine/src"]);
    let include = concat(&[&manifest_dir, "/engine/include"]);
    cargo("rerun-if-changed", &src);
    cargo("rerun-if-changed", &include);

    let mut sources = Vec::new();
    collect_sources(&src, &mut sources);
    if sources.is_empty() {
        fail(&[&"no C++ sources under ", &src]);
    }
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
    let msvc = contains(&target, "msvc");
    let stems = write_units(&src, &mut sources, &out_dir, !msvc && opt_level == "-O0");
    if msvc {
        compile_msvc(&stems, &include, &src);
        return;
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
    push_words(&cxxflags.unwrap_or_default(), &mut command);
    compile_units(&command, opt, &stems);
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

/// A file's text, or nothing if it cannot be read.
fn read_text(path: &str) -> String {
    fs::read_to_string(path).unwrap_or_default()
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

/// The line of `text` that starts at `start`, without its line end, and where the next one
/// starts (`str::lines`, one at a time).
fn line_at(text: &str, start: usize) -> (&str, usize) {
    let end = start + find(&text[start..], "\n");
    let mut line = &text[start..end];
    if end < text.len() && line.ends_with("\r") {
        line = &line[..line.len() - 1];
    }
    (line, end + 1)
}

/// A `.cpp` file of the engine: its path (with `/` between its parts, on every host) and
/// the estimate of its compile time (first its size, then `write_units` weighs it).
struct Source {
    path: String,
    weight: u64,
}

/// Every `.cpp` file under `dir`, which is `src` or a directory in it.
fn collect_sources(dir: &str, sources: &mut Vec<Source>) {
    let entries = match fs::read_dir(dir) {
        Ok(entries) => entries,
        Err(e) => fail(&[&e, &": ", &dir]),
    };
    for entry in entries {
        let Ok(entry) = entry else { continue };
        let name = entry.file_name();
        let Some(name) = name.to_str() else {
            fail(&[&"a path that is not UTF-8 under ", &dir]);
        };
        let path = concat(&[dir, "/", name]);
        let (is_dir, size) = match fs::metadata(path.as_str()) {
            Ok(metadata) => (metadata.is_dir(), metadata.len()),
            Err(_) => (false, 0),
        };
        if is_dir {
            collect_sources(&path, sources);
        } else if path.ends_with(".cpp") {
            sources.push(Source { path, weight: size });
        }
    }
}

/// The next line of the list from `at` on that is neither blank nor a comment, as its first
/// word and the rest (trimmed); `at` moves past it.
fn next_entry<'a>(list: &'a str, at: &mut usize) -> Option<(&'a str, &'a str)> {
    while *at < list.len() {
        let (line, next) = line_at(list, *at);
        *at = next;
        let line = trim(line);
        if !line.is_empty() && !line.starts_with("#") {
            return Some(split_word(line));
        }
    }
    None
}

/// The first word of `text` (which starts with no whitespace) and the rest, trimmed.
fn split_word(text: &str) -> (&str, &str) {
    for (at, c) in text.char_indices() {
        if c.is_whitespace() {
            return (&text[..at], trim(&text[at..]));
        }
    }
    (text, "")
}

/// The value of the list's line `key VALUE` (`check_list` has made sure there is one).
fn setting<'a>(list: &'a str, key: &str) -> &'a str {
    let mut at = 0;
    while let Some((word, rest)) = next_entry(list, &mut at) {
        if word == key {
            return rest;
        }
    }
    ""
}

/// `N/D` (or `N`) as a numerator and a denominator that is not zero.
fn fraction(text: &str) -> Option<(u64, u64)> {
    let slash = find(text, "/");
    let numerator = text[..slash].parse::<usize>().ok()?;
    let denominator = if slash < text.len() {
        text[slash + 1..].parse::<usize>().ok()?
    } else {
        1
    };
    if denominator == 0 {
        return None;
    }
    Some((numerator as u64, denominator as u64))
}

/// Whether `relative_path` (a source's path under `engine/src`) is under the list's `path`.
fn is_under(relative_path: &str, path: &str) -> bool {
    !path.is_empty() && relative_path.starts_with(path)
}

/// Fails unless every line of the list is one build.rs knows, each path in it names at least
/// one of the sources (a renamed file would silently leave the hot core or its cost class
/// otherwise), and it gives each number that `write_units` needs.
fn check_list(src: &str, list: &str, sources: &[Source]) {
    let mut at = 0;
    while let Some((word, rest)) = next_entry(list, &mut at) {
        // A hot path alone, `cost PATH N/D`, `unit N` or `hot_cost N/D`; the benchmark that
        // measures them, which the crate does not ship, and what it measured are for the
        // engine's CMake build to check.
        let (path, number) = match word {
            "cost" => split_word(rest),
            "unit" | "hot_cost" => ("", rest),
            "bench" | "measured_bytes" => continue,
            _ if rest.is_empty() => (word, "1"),
            _ => ("", ""),
        };
        if fraction(number).is_none() || (word == "cost" && path.is_empty()) {
            fail(&[
                &"engine/src/hot_core.txt: an unknown line: ",
                &word,
                &" ",
                &rest,
            ]);
        }
        let mut named = path.is_empty();
        for source in sources {
            named = named || is_under(&source.path[src.len() + 1..], path);
        }
        if !named {
            fail(&[&"engine/src/hot_core.txt names no source: ", &path]);
        }
    }
    for key in ["unit", "hot_cost"] {
        if setting(list, key).is_empty() {
            fail(&[&"engine/src/hot_core.txt gives no ", &key]);
        }
    }
}

/// Whether a source (its path relative to `engine/src`) is in the hot core.
fn is_hot(list: &str, relative_path: &str) -> bool {
    let mut at = 0;
    while let Some((word, rest)) = next_entry(list, &mut at) {
        if rest.is_empty() && is_under(relative_path, word) {
            return true;
        }
    }
    false
}

/// The estimate of the time a source (its path relative to `engine/src`, `size` bytes) takes
/// to compile at `-O0`, in bytes of sources of the list's cost 1: its size times the cost of
/// the list's first `cost` line whose path it is under.
fn source_weight(list: &str, relative_path: &str, size: u64) -> u64 {
    let mut at = 0;
    while let Some((word, rest)) = next_entry(list, &mut at) {
        if word != "cost" {
            continue;
        }
        let (path, cost) = split_word(rest);
        if is_under(relative_path, path) {
            let (numerator, denominator) = fraction(cost).unwrap_or((1, 1));
            return size * numerator / denominator;
        }
    }
    size
}

/// Splits the sources into one unit per job that can run at once, so that no core waits
/// for another: the heaviest file first, each into the unit that weighs least so far (by
/// `source_weight`, each unit starting at the list's `unit`, what its headers cost). With
/// `hot`, the hot core is a unit of its own at `-Og` (where it costs the list's `hot_cost`
/// per byte), placed on the first core before that core's share of the rest, and the shares
/// are balanced with it. Writes each unit's `.cpp` under `out_dir`, only when it changed, so
/// that an unchanged unit keeps its timestamp. Returns the units' paths without the
/// extension, in the order `compile_units` runs them.
fn write_units(src: &str, sources: &mut [Source], out_dir: &str, hot: bool) -> Vec<String> {
    // `engine/src/hot_core.txt` lists the hot core and the numbers that balance the units; its
    // comments say what each line means.
    let path = concat(&[src, "/hot_core.txt"]);
    let list = match fs::read_to_string(&path) {
        Ok(text) => text,
        Err(e) => fail(&[&e, &": ", &path]),
    };
    check_list(src, &list, sources);
    let (hot_numerator, hot_denominator) = fraction(setting(&list, "hot_cost")).unwrap_or((1, 1));
    for source in sources.iter_mut() {
        let relative_path = &source.path[src.len() + 1..];
        source.weight = if hot && is_hot(&list, relative_path) {
            source.weight * hot_numerator / hot_denominator
        } else {
            source_weight(&list, relative_path, source.weight)
        };
    }
    // Heaviest first, ties by path, so that the split does not depend on directory order.
    for i in 1..sources.len() {
        let mut j = i;
        while j > 0 && goes_before(&sources[j], &sources[j - 1]) {
            sources.swap(j, j - 1);
            j -= 1;
        }
    }
    let unit_weight = fraction(setting(&list, "unit")).unwrap_or((0, 1)).0;
    // The hot core, then the shares of the rest (see `UNIT_NAMES`).
    let count = jobs().min(sources.len());
    let mut texts = Vec::new();
    let mut weights = [unit_weight; MAX_JOBS + 1];
    for _ in 0..count + 1 {
        texts.push(String::from("// Generated by zarnik-macros/build.rs.\n"));
    }
    for source in sources.iter() {
        if hot && is_hot(&list, &source.path[src.len() + 1..]) {
            weights[0] += source.weight;
            push_include(&mut texts[0], &source.path);
        }
    }
    let has_hot = texts[0].contains("#include");
    if has_hot {
        weights[1] += weights[0];
    }
    for source in sources.iter() {
        if has_hot && is_hot(&list, &source.path[src.len() + 1..]) {
            continue;
        }
        let mut lightest = 1;
        for index in 2..count + 1 {
            if weights[index] < weights[lightest] {
                lightest = index;
            }
        }
        weights[lightest] += source.weight;
        push_include(&mut texts[lightest], &source.path);
    }

    let mut stems = Vec::new();
    for index in (if has_hot { 0 } else { 1 })..count + 1 {
        // A unit the hot core's weight left without files would start a compiler for nothing.
        if !texts[index].contains("#include") {
            continue;
        }
        let stem = concat(&[out_dir, "/engine_", UNIT_NAMES[index]]);
        let path = concat(&[&stem, ".cpp"]);
        if read_text(&path) != texts[index] {
            if let Err(e) = fs::write(path.as_str(), texts[index].as_str()) {
                fail(&[&e, &": ", &path]);
            }
        }
        stems.push(stem);
    }
    stems
}

/// How many compilers cargo lets the build script run at once.
fn jobs() -> usize {
    match env_var("NUM_JOBS").unwrap_or_default().parse::<usize>() {
        Ok(n) => n.clamp(1, MAX_JOBS),
        Err(_) => 1,
    }
}

fn push_include(text: &mut String, path: &str) {
    text.push_str(&concat(&["#include \"", path, "\"\n"]));
}

fn goes_before(a: &Source, b: &Source) -> bool {
    a.weight > b.weight || (a.weight == b.weight && a.path < b.path)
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

/// Compiles every unit, one per job cargo allows at a time: all at once, except that a hot
/// unit (first) is followed on its core by the next unit. `command` is the compiler and its
/// flags, `command[opt]` the optimisation flag. Each compiler writes its diagnostics to a log
/// file beside its object, so that no pipe can fill up while another compile is awaited.
fn compile_units(command: &[String], opt: usize, stems: &[String]) {
    // `write_units` puts the hot core first, and the unit that shares its core (`_0`, unless
    // the hot core's weight left it without files) second.
    let hot = stems[0].ends_with("_hot");
    let chained = hot && stems.len() > 1 && stems[1].ends_with("_0");
    let mut running = Vec::new();
    // The unit each of `running` compiles.
    let mut running_units = [0; MAX_JOBS + 1];
    for (unit, stem) in stems.iter().enumerate() {
        if !(chained && unit == 1) {
            running_units[running.len()] = unit;
            running.push(spawn_compiler(command, opt, stem, hot && unit == 0));
        }
    }
    // The first failure: its unit and exit status.
    let mut failed = None;
    for k in 0..stems.len() {
        let unit = running_units[k];
        let status = match running[k].wait() {
            Ok(status) => status,
            Err(e) => fail(&[&"waiting for the C++ compiler: ", &e]),
        };
        if chained && unit == 0 {
            running_units[running.len()] = 1;
            running.push(spawn_compiler(command, opt, &stems[1], false));
        }
        let diagnostics = read_text(&concat(&[&stems[unit], ".log"]));
        if status.success() {
            forward_warnings(&diagnostics);
        } else if failed.is_none() {
            eprint!("{diagnostics}");
            failed = Some((unit, status));
        }
    }
    if let Some((unit, status)) = failed {
        fail(&[&"compiling ", &stems[unit], &".cpp failed (", &status, &")"]);
    }
}

/// Starts the compiler on the unit `stem`; `hot` compiles it at `-Og`.
fn spawn_compiler(command: &[String], opt: usize, stem: &str, hot: bool) -> Child {
    let log_path = concat(&[stem, ".log"]);
    let log = match fs::File::create(log_path.as_str()) {
        Ok(file) => file,
        Err(e) => fail(&[&e, &": ", &log_path]),
    };
    let level = if hot { "-Og" } else { command[opt].as_str() };
    let mut compiler = Command::new(command[0].as_str());
    for arg in &command[1..opt] {
        compiler.arg(arg.as_str());
    }
    compiler.arg(level);
    for arg in &command[opt + 1..] {
        compiler.arg(arg.as_str());
    }
    // Beside a hot unit, the other units' accessors are not forced inline, which shortens
    // their compile (by how much, and what it costs each expansion: hot_core.txt).
    if level == "-O0" {
        compiler.arg("-DZARNIK_NO_FORCED_INLINE");
    }
    compiler.arg("-c").arg(concat(&[stem, ".cpp"]).as_str());
    compiler.arg("-o").arg(concat(&[stem, ".o"]).as_str());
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
        let (line, next) = line_at(diagnostics, start);
        if !trim(line).is_empty() {
            cargo("warning", line);
        }
        start = next;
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
/// itself, and emits the link lines.
#[cfg(target_env = "msvc")]
fn compile_msvc(stems: &[String], include: &str, src: &str) {
    let mut build = cc::Build::new();
    build
        .cpp(true)
        .std("c++17")
        .warnings(true)
        .include(include)
        .include(src);
    for stem in stems {
        build.file(concat(&[stem, ".cpp"]));
    }
    build.compile(LIBRARY);
}

#[cfg(not(target_env = "msvc"))]
fn compile_msvc(_: &[String], _: &str, _: &str) {
    fail(&[&"an MSVC target needs a build script compiled for an MSVC host"]);
}
