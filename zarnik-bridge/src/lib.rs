//! The bridge between the compiler's token streams and zarnik's C++ engine, for
//! `zarnik-macros`; use the `zarnik` crate instead.
//!
//! One invocation is one round trip: the input streams are flattened into the wire buffer
//! (4 words a token, one text table, and a table of the spans the tokens carry), the engine
//! gets it in one call, and its answer is rebuilt into a `TokenStream` that copies input
//! token trees by number and makes new tokens with spans taken from the span table. The
//! format is defined in `zarnik-macros/engine/include/zarnik/engine.h`. The bridge knows
//! nothing of Rust syntax; whatever it cannot decode becomes one `compile_error!` at the call
//! site.
//!
//! It is a crate of its own so that cargo compiles it while `zarnik-macros`' build script is
//! still being compiled and run: the macro crate that waits for the engine is then only its
//! three entry points. The engine's entry point comes in as a function pointer, so this crate
//! links against nothing.
#![forbid(unsafe_op_in_unsafe_fn)]
#![warn(missing_docs, rust_2018_idioms, unreachable_pub)]

extern crate proc_macro;

use std::ffi::c_void;
use std::io::Write as _;
use std::panic::{self, AssertUnwindSafe};
use std::str::FromStr;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

/// Which macro is expanded; the values are the engine's `ZarnikMacro`.
#[derive(Clone, Copy)]
pub enum Macro {
    /// `#[zarnik]`: arguments, then the item.
    Attribute = 0,
    /// `#[pinned_drop]`: arguments, then the impl block.
    PinnedDrop = 1,
    /// The hidden derive that `#[zarnik]` applies: the item.
    Derive = 2,
}

const WIRE_VERSION: u32 = 3;
const JOINT_BIT: u32 = 0x100;

// Input token kinds (`ZarnikTokenKind`).
const TOK_IDENT: u32 = 0;
const TOK_PUNCT: u32 = 1;
const TOK_LITERAL: u32 = 2;
const TOK_OPEN: u32 = 3;
const TOK_CLOSE: u32 = 4;

// Output ops (`ZarnikOutputOp`).
const OP_COPY: u32 = 0;
const OP_IDENT: u32 = 1;
const OP_LITERAL: u32 = 2;
const OP_PUNCT: u32 = 3;
const OP_OPEN: u32 = 4;
const OP_CLOSE: u32 = 5;
const OP_TEXT: u32 = 6;

// Derived spans (`ZarnikSpanOp`).
const SPAN_LOCATED_AT: u32 = 0;
const SPAN_RESOLVED_AT: u32 = 1;
const SPAN_JOIN: u32 = 2;

/// Where the engine hands its answer: the context, the words and the text.
pub type Sink = unsafe extern "C" fn(*mut c_void, *const u32, usize, *const u8, usize);

/// The engine's entry point, `zarnik_expand`.
pub type Engine = unsafe extern "C" fn(*const u32, usize, *const u8, usize, Sink, *mut c_void);

/// Expands one invocation of `kind` over its input streams (the arguments, then the item,
/// for the attributes; the item alone for the derive), which it takes out of `streams`. Not
/// generic, so that the macro crate instantiates none of it.
pub fn expand(engine: Engine, kind: Macro, streams: &mut [TokenStream]) -> TokenStream {
    let mut input = Input::new(kind, streams.len());
    for (index, stream) in streams.iter_mut().enumerate() {
        input.push_stream(index, std::mem::take(stream));
    }
    input.finish();

    let mut output = Output::default();
    // SAFETY: the buffers live until the call returns; the engine hands its answer to
    // `receive_output` with `output` as the context before it returns, and never keeps any
    // pointer beyond the call.
    unsafe {
        engine(
            input.words.as_ptr(),
            input.words.len(),
            input.text.as_ptr(),
            input.text.len(),
            receive_output,
            (&mut output as *mut Output).cast(),
        );
    }
    if output.words.is_empty() {
        return internal_error("the engine failed");
    }
    // The proc_macro constructors panic on text they refuse (an invalid identifier or
    // punctuation character); a malformed answer must still end as a diagnostic.
    match panic::catch_unwind(AssertUnwindSafe(|| output.rebuild(input))) {
        Ok(Ok(stream)) => stream,
        Ok(Err(what)) => internal_error(what),
        Err(_) => internal_error("invalid token in output"),
    }
}

/// The flattened input: the wire words, the text table, and by token number the spans and
/// token trees that the engine's answer refers to.
struct Input {
    words: Vec<u32>,
    text: Vec<u8>,
    /// Span ids index this table; ids 0 and 1 are the call site and the mixed site.
    spans: Vec<Span>,
    /// Every input token tree by its flat token number: leaves, and whole groups at their
    /// opening token; `None` at closing tokens.
    trees: Vec<Option<TokenTree>>,
}

impl Input {
    fn new(kind: Macro, stream_count: usize) -> Self {
        let mut words = Vec::with_capacity(1024);
        words.extend_from_slice(&[WIRE_VERSION, kind as u32, 0, wire(stream_count)]);
        // Token counts, filled in by push_stream.
        words.resize(words.len() + stream_count, 0);
        let mut spans = Vec::with_capacity(256);
        // Span ids 0 and 1: the call site and the mixed site.
        spans.push(Span::call_site());
        spans.push(Span::mixed_site());
        Input {
            words,
            text: Vec::with_capacity(2048),
            spans,
            trees: Vec::with_capacity(256),
        }
    }

    /// Appends the tokens of one stream, depth first, without recursion.
    fn push_stream(&mut self, index: usize, stream: TokenStream) {
        let first = self.trees.len();
        // Each frame is a stream being walked and the closing span of its group.
        let mut stack = vec![(stream.into_iter(), None)];
        while let Some((trees, close)) = stack.last_mut() {
            let Some(tree) = trees.next() else {
                if let Some(span) = *close {
                    self.push_token(TOK_CLOSE, span, 0, 0, None);
                }
                stack.pop();
                continue;
            };
            match tree {
                TokenTree::Group(group) => {
                    let delimiter = match group.delimiter() {
                        Delimiter::Parenthesis => 0,
                        Delimiter::Brace => 1,
                        Delimiter::Bracket => 2,
                        Delimiter::None => 3,
                    };
                    let whole = self.span_id(group.span());
                    let contents = group.stream();
                    let close = group.span_close();
                    self.push_token(
                        TOK_OPEN | (delimiter << 16),
                        group.span_open(),
                        whole,
                        0,
                        Some(TokenTree::Group(group)),
                    );
                    stack.push((contents.into_iter(), Some(close)));
                }
                TokenTree::Ident(ident) => {
                    let (offset, len) = self.push_text(&ident);
                    self.push_token(TOK_IDENT, ident.span(), offset, len, Some(ident.into()));
                }
                TokenTree::Punct(punct) => {
                    let joint = match punct.spacing() {
                        Spacing::Joint => JOINT_BIT,
                        Spacing::Alone => 0,
                    };
                    let ch = punct.as_char() as u32;
                    self.push_token(TOK_PUNCT | joint, punct.span(), ch, 0, Some(punct.into()));
                }
                TokenTree::Literal(literal) => {
                    let (offset, len) = self.push_text(&literal);
                    self.push_token(
                        TOK_LITERAL,
                        literal.span(),
                        offset,
                        len,
                        Some(literal.into()),
                    );
                }
            }
        }
        self.words[4 + index] = wire(self.trees.len() - first);
    }

    fn push_token(&mut self, kind: u32, span: Span, a: u32, b: u32, tree: Option<TokenTree>) {
        let span = self.span_id(span);
        self.words.extend_from_slice(&[kind, span, a, b]);
        self.trees.push(tree);
    }

    fn span_id(&mut self, span: Span) -> u32 {
        self.spans.push(span);
        wire(self.spans.len() - 1)
    }

    /// Writes a token's text straight into the text table; returns its offset and length.
    fn push_text(&mut self, token: &impl std::fmt::Display) -> (u32, u32) {
        let start = self.text.len();
        // Writing into a Vec cannot fail.
        let _ = write!(self.text, "{token}");
        (wire(start), wire(self.text.len() - start))
    }

    fn finish(&mut self) {
        self.words[2] = wire(self.spans.len());
    }
}

/// A length or offset as a wire word. Beyond 4 GiB the value saturates, which the engine
/// rejects as a malformed buffer instead of reading the wrong bytes.
fn wire(n: usize) -> u32 {
    u32::try_from(n).unwrap_or(u32::MAX)
}

/// The engine's answer, copied out of its buffers during the call.
#[derive(Default)]
struct Output {
    words: Vec<u32>,
    text: Vec<u8>,
}

/// The sink the engine calls with its answer.
///
/// # Safety
/// `context` points to an `Output`; `words` and `text` are valid for the given lengths
/// (or the lengths are 0).
unsafe extern "C" fn receive_output(
    context: *mut c_void,
    words: *const u32,
    word_count: usize,
    text: *const u8,
    text_len: usize,
) {
    // SAFETY: `expand` passes a pointer to its `Output`, which nothing else uses during the
    // call.
    let output = unsafe { &mut *context.cast::<Output>() };
    output.words.clear();
    output.text.clear();
    if word_count > 0 && !words.is_null() {
        // SAFETY: the engine passes `word_count` valid words.
        output
            .words
            .extend_from_slice(unsafe { std::slice::from_raw_parts(words, word_count) });
    }
    if text_len > 0 && !text.is_null() {
        // SAFETY: the engine passes `text_len` valid bytes.
        output
            .text
            .extend_from_slice(unsafe { std::slice::from_raw_parts(text, text_len) });
    }
}

/// A group of the output being built: its delimiter, its span, and its contents so far.
struct Frame {
    delimiter: Delimiter,
    span: Span,
    contents: Contents,
}

/// The contents of a stream being rebuilt: streams that came whole (text runs, or trees
/// collected before one), then the trees made one at a time since.
#[derive(Default)]
struct Contents {
    streams: Vec<TokenStream>,
    trees: Vec<TokenTree>,
}

impl Contents {
    fn push_stream(&mut self, stream: TokenStream) {
        if !self.trees.is_empty() {
            let trees = std::mem::take(&mut self.trees);
            self.streams.push(trees.into_iter().collect());
        }
        self.streams.push(stream);
    }

    fn into_stream(mut self) -> TokenStream {
        if self.streams.is_empty() {
            return self.trees.into_iter().collect();
        }
        if !self.trees.is_empty() {
            self.streams.push(self.trees.into_iter().collect());
        }
        self.streams.into_iter().collect()
    }
}

type Rebuilt = Result<TokenStream, &'static str>;

// The macro crate is built unoptimised in the default profile, and this loop runs for every
// output token of every expansion: it indexes plain slices (a built-in operation even
// unoptimised) instead of going through iterator adaptors, closures and `Option` combinators,
// which would each be a call per token.
impl Output {
    /// Rebuilds the output stream; a malformed answer gives the reason.
    fn rebuild(&self, input: Input) -> Rebuilt {
        let w: &[u32] = &self.words;
        if w.len() < 3 || w[0] != WIRE_VERSION {
            return Err("malformed output (version)");
        }
        let derived = w[1] as usize;
        let ops = w[2] as usize;
        let spans_end = derived
            .checked_mul(3)
            .and_then(|n| n.checked_add(3))
            .ok_or("malformed output (length)")?;
        let ops_end = ops
            .checked_mul(4)
            .and_then(|n| n.checked_add(spans_end))
            .ok_or("malformed output (length)")?;
        if w.len() != ops_end {
            return Err("malformed output (length)");
        }
        // One check of the whole table; each token's text is then a slice of it.
        let text = std::str::from_utf8(&self.text).map_err(|_| "malformed output (text)")?;

        let mut spans = input.spans;
        spans.reserve(derived);
        let mut i = 3;
        while i < spans_end {
            let (a, b) = (w[i + 1] as usize, w[i + 2] as usize);
            if a >= spans.len() || b >= spans.len() {
                return Err("malformed output (span)");
            }
            let (a, b): (Span, Span) = (spans[a], spans[b]);
            spans.push(match w[i] {
                SPAN_LOCATED_AT => a.located_at(b),
                SPAN_RESOLVED_AT => a.resolved_at(b),
                // Joining spans is not available on stable; the engine accepts `a`.
                SPAN_JOIN => a,
                _ => return Err("malformed output (span op)"),
            });
            i += 3;
        }
        let spans: &[Span] = &spans;
        let trees: &[Option<TokenTree>] = &input.trees;

        // The contents of the output, and the groups open inside it, innermost last.
        let mut top = Contents::default();
        let mut open: Vec<Frame> = Vec::with_capacity(16);
        while i < ops_end {
            let (word, span_id, a, b) = (w[i], w[i + 1] as usize, w[i + 2], w[i + 3]);
            i += 4;
            if span_id >= spans.len() {
                return Err("malformed output (span)");
            }
            let span = spans[span_id];
            let tree: TokenTree = match word & 0xff {
                OP_COPY => {
                    let origin = a as usize;
                    if origin >= trees.len() {
                        return Err("malformed output (copy)");
                    }
                    let Some(tree) = &trees[origin] else {
                        return Err("malformed output (copy)");
                    };
                    let mut tree = tree.clone();
                    if b == 1 {
                        tree.set_span(span);
                    }
                    tree
                }
                OP_IDENT => {
                    let text = slice(text, a, b)?;
                    match text.strip_prefix("r#") {
                        Some(raw) => Ident::new_raw(raw, span).into(),
                        None => Ident::new(text, span).into(),
                    }
                }
                OP_LITERAL => {
                    let mut literal = match Literal::from_str(slice(text, a, b)?) {
                        Ok(literal) => literal,
                        Err(_) => return Err("invalid literal in output"),
                    };
                    literal.set_span(span);
                    literal.into()
                }
                OP_PUNCT => {
                    let Some(ch) = char::from_u32(a) else {
                        return Err("malformed output (punct)");
                    };
                    let spacing = if word & JOINT_BIT != 0 {
                        Spacing::Joint
                    } else {
                        Spacing::Alone
                    };
                    let mut punct = Punct::new(ch, spacing);
                    punct.set_span(span);
                    punct.into()
                }
                OP_OPEN => {
                    let delimiter = match a {
                        0 => Delimiter::Parenthesis,
                        1 => Delimiter::Brace,
                        2 => Delimiter::Bracket,
                        3 => Delimiter::None,
                        _ => return Err("malformed output (delimiter)"),
                    };
                    open.push(Frame {
                        delimiter,
                        span,
                        contents: Contents::default(),
                    });
                    continue;
                }
                OP_CLOSE => {
                    let Some(frame) = open.pop() else {
                        return Err("malformed output (unbalanced)");
                    };
                    let mut group = Group::new(frame.delimiter, frame.contents.into_stream());
                    group.set_span(frame.span);
                    group.into()
                }
                OP_TEXT => {
                    // Every token of the text gets the call-site span.
                    let Ok(stream) = TokenStream::from_str(slice(text, a, b)?) else {
                        return Err("malformed output (text run)");
                    };
                    match open.last_mut() {
                        Some(frame) => frame.contents.push_stream(stream),
                        None => top.push_stream(stream),
                    }
                    continue;
                }
                _ => return Err("malformed output (op)"),
            };
            match open.last_mut() {
                Some(frame) => frame.contents.trees.push(tree),
                None => top.trees.push(tree),
            }
        }
        if !open.is_empty() {
            return Err("malformed output (unbalanced)");
        }
        Ok(top.into_stream())
    }
}

/// The text at `offset`, `len` of the output's text table.
fn slice(text: &str, offset: u32, len: u32) -> Result<&str, &'static str> {
    let (start, end) = (offset as usize, offset as usize + len as usize);
    match text.get(start..end) {
        Some(s) => Ok(s),
        None => Err("malformed output (text)"),
    }
}

/// `::core::compile_error! { "internal error of zarnik: <what>" }` at the call site. The call
/// site resolves paths with this crate's edition, so `::core` is the extern crate in every
/// edition of the user's crate (in edition 2015 it would otherwise be a path into the user's
/// crate root).
fn internal_error(what: &str) -> TokenStream {
    let message = Literal::string(&format!("internal error of zarnik: {what}"));
    let colons = |tokens: &mut Vec<TokenTree>| {
        tokens.push(Punct::new(':', Spacing::Joint).into());
        tokens.push(Punct::new(':', Spacing::Alone).into());
    };
    let mut tokens: Vec<TokenTree> = Vec::with_capacity(8);
    colons(&mut tokens);
    tokens.push(Ident::new("core", Span::call_site()).into());
    colons(&mut tokens);
    tokens.push(Ident::new("compile_error", Span::call_site()).into());
    tokens.push(Punct::new('!', Spacing::Alone).into());
    let body = TokenStream::from(TokenTree::Literal(message));
    tokens.push(Group::new(Delimiter::Brace, body).into());
    tokens.into_iter().collect()
}
