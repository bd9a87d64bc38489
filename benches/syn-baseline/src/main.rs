//! syn-baseline: lexes (`proc_macro2::TokenStream::from_str`), parses
//! (`syn::parse2::<syn::File>`) and prints (`to_token_stream`, then a walk
//! counting the tokens) every file of a list, and reports MB/s per phase as
//! `syntax_bench` does, best of N passes.
//!
//!     syn-baseline [--repeat N] [--write-ok FILE] LIST
//!
//! `--write-ok` writes the files that lexed and parsed, so that both
//! benchmarks can run over the same set.

use proc_macro2::{TokenStream, TokenTree};
use quote::ToTokens;
use std::str::FromStr;
use std::time::{Duration, Instant};

#[derive(Default, Clone)]
struct Pass {
    lex: Duration,
    parse: Duration,
    print: Duration,
    bytes: u64,
    tokens: u64,
    files: u32,
    lex_failures: u32,
    parse_failures: u32,
    ok: Vec<usize>,
}

fn count_tokens(stream: TokenStream) -> u64 {
    stream
        .into_iter()
        .map(|tree| match tree {
            TokenTree::Group(g) => 2 + count_tokens(g.stream()),
            _ => 1,
        })
        .sum()
}

/// The compiler drops a shebang line before lexing; so do we.
fn strip_shebang(source: &str) -> &str {
    if let Some(rest) = source.strip_prefix("#!") {
        if !rest.trim_start().starts_with('[') {
            return rest.find('\n').map_or("", |nl| &rest[nl..]);
        }
    }
    source
}

fn run_pass(sources: &[String]) -> Pass {
    let mut p = Pass::default();
    for (index, source) in sources.iter().enumerate() {
        let text = strip_shebang(source);
        let t0 = Instant::now();
        let Ok(tokens) = TokenStream::from_str(text) else {
            p.lex_failures += 1;
            continue;
        };
        let t1 = Instant::now();
        let Ok(file) = syn::parse2::<syn::File>(tokens) else {
            p.parse_failures += 1;
            continue;
        };
        let t2 = Instant::now();
        let count = count_tokens(file.to_token_stream());
        let t3 = Instant::now();
        p.lex += t1 - t0;
        p.parse += t2 - t1;
        p.print += t3 - t2;
        p.bytes += source.len() as u64;
        p.tokens += count;
        p.files += 1;
        p.ok.push(index);
    }
    p
}

fn mb_per_s(bytes: u64, d: Duration) -> f64 {
    let s = d.as_secs_f64();
    if s > 0.0 {
        bytes as f64 / 1e6 / s
    } else {
        0.0
    }
}

fn main() {
    let mut repeat = 3u32;
    let mut write_ok = None;
    let mut list = None;
    let mut args = std::env::args().skip(1);
    while let Some(arg) = args.next() {
        match arg.as_str() {
            "--repeat" => repeat = args.next().and_then(|n| n.parse().ok()).unwrap_or(3),
            "--write-ok" => write_ok = args.next(),
            _ => list = Some(arg),
        }
    }
    let Some(list) = list else {
        eprintln!("usage: syn-baseline [--repeat N] [--write-ok FILE] LIST");
        std::process::exit(2);
    };
    let paths: Vec<String> = std::fs::read_to_string(&list)
        .unwrap_or_else(|e| panic!("cannot read {list}: {e}"))
        .lines()
        .filter(|l| !l.is_empty())
        .map(str::to_owned)
        .collect();
    let sources: Vec<String> = paths
        .iter()
        .map(|p| {
            let bytes = std::fs::read(p).unwrap_or_else(|e| panic!("cannot read {p}: {e}"));
            String::from_utf8_lossy(&bytes).into_owned()
        })
        .collect();

    let mut best: Option<Pass> = None;
    for _ in 0..repeat.max(1) {
        let p = run_pass(&sources);
        let total = p.lex + p.parse + p.print;
        if best
            .as_ref()
            .is_none_or(|b| total < b.lex + b.parse + b.print)
        {
            best = Some(p);
        }
    }
    let best = best.unwrap();
    if let Some(out) = write_ok {
        let text: String = best.ok.iter().map(|&i| format!("{}\n", paths[i])).collect();
        std::fs::write(&out, text).unwrap_or_else(|e| panic!("cannot write {out}: {e}"));
    }
    let total = best.lex + best.parse + best.print;
    println!(
        "syn: {} files, {:.1} MB, {} tokens (best of {})",
        best.files,
        best.bytes as f64 / 1e6,
        best.tokens,
        repeat
    );
    if best.lex_failures + best.parse_failures > 0 {
        println!(
            "  left out: {} files that do not lex, {} that do not parse",
            best.lex_failures, best.parse_failures
        );
    }
    for (name, d) in [
        ("lex", best.lex),
        ("parse", best.parse),
        ("print", best.print),
        ("total", total),
    ] {
        println!(
            "  {:<6} {:8.1} MB/s  {:7.3} s",
            name,
            mb_per_s(best.bytes, d),
            d.as_secs_f64()
        );
    }
}
