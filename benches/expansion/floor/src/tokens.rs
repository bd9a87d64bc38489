//! Output built token by token through the `proc_macro` API, from templates lexed once.

use proc_macro::{Delimiter, Group, Ident, Punct, Spacing, Span, TokenStream, TokenTree};
use std::sync::OnceLock;

/// One token of a template; `Hole` is a `$name` that the caller fills.
enum Tok {
    Ident(&'static str),
    Punct(char, Spacing),
    Open(Delimiter),
    Close,
    Hole(&'static str),
}

/// Rust-like template text, lexed on first use and kept for every later expansion.
pub struct Template {
    src: &'static str,
    toks: OnceLock<Vec<Tok>>,
}

impl Template {
    pub const fn new(src: &'static str) -> Self {
        Template {
            src,
            toks: OnceLock::new(),
        }
    }

    fn toks(&self) -> &[Tok] {
        self.toks.get_or_init(|| lex(self.src))
    }
}

fn is_ident_byte(b: u8) -> bool {
    b == b'_' || b.is_ascii_alphanumeric()
}

/// Idents, lifetimes, punctuation (joint when another operator character follows at once),
/// delimiters and `$holes`; templates hold nothing else.
fn lex(src: &'static str) -> Vec<Tok> {
    let bytes = src.as_bytes();
    let mut toks = Vec::new();
    let mut i = 0;
    while i < bytes.len() {
        let b = bytes[i];
        if b.is_ascii_whitespace() {
            i += 1;
        } else if is_ident_byte(b) || b == b'$' {
            let start = i + usize::from(b == b'$');
            i = start;
            while i < bytes.len() && is_ident_byte(bytes[i]) {
                i += 1;
            }
            let word = &src[start..i];
            toks.push(if b == b'$' {
                Tok::Hole(word)
            } else {
                Tok::Ident(word)
            });
        } else {
            i += 1;
            toks.push(match b {
                b'(' => Tok::Open(Delimiter::Parenthesis),
                b'[' => Tok::Open(Delimiter::Bracket),
                b'{' => Tok::Open(Delimiter::Brace),
                b')' | b']' | b'}' => Tok::Close,
                b'\'' => Tok::Punct('\'', Spacing::Joint),
                _ => {
                    let next = bytes.get(i).copied().unwrap_or(b' ');
                    let joint = next.is_ascii_punctuation() && !b"()[]{}'$_".contains(&next);
                    Tok::Punct(
                        b as char,
                        if joint {
                            Spacing::Joint
                        } else {
                            Spacing::Alone
                        },
                    )
                }
            });
        }
    }
    toks
}

/// The token trees being built, one list per open group.
pub struct Out {
    open: Vec<(Delimiter, Vec<TokenTree>)>,
    trees: Vec<TokenTree>,
}

impl Out {
    pub fn new() -> Self {
        Out {
            open: Vec::new(),
            trees: Vec::new(),
        }
    }

    pub fn finish(self) -> TokenStream {
        self.trees.into_iter().collect()
    }

    pub fn ident(&mut self, name: &str) {
        self.trees.push(Ident::new(name, Span::call_site()).into());
    }

    pub fn punct(&mut self, ch: char) {
        self.trees.push(Punct::new(ch, Spacing::Alone).into());
    }

    /// A token tree of the input, handed on as it is.
    pub fn copy(&mut self, tree: &TokenTree) {
        self.trees.push(tree.clone());
    }

    pub fn copy_all(&mut self, trees: &[TokenTree]) {
        self.trees.extend(trees.iter().cloned());
    }

    pub fn open(&mut self, delimiter: Delimiter) {
        let outer = std::mem::take(&mut self.trees);
        self.open.push((delimiter, outer));
    }

    pub fn close(&mut self) {
        let (delimiter, outer) = self.open.pop().expect("a group is open");
        let inner = std::mem::replace(&mut self.trees, outer);
        let stream: TokenStream = inner.into_iter().collect();
        self.trees.push(Group::new(delimiter, stream).into());
    }

    /// Emits `template`, calling `fill` for each hole by name.
    pub fn emit(&mut self, template: &Template, fill: &mut dyn FnMut(&str, &mut Out)) {
        for tok in template.toks() {
            match *tok {
                Tok::Ident(name) => self.ident(name),
                Tok::Punct(ch, spacing) => self.trees.push(Punct::new(ch, spacing).into()),
                Tok::Open(delimiter) => self.open(delimiter),
                Tok::Close => self.close(),
                Tok::Hole(name) => fill(name, self),
            }
        }
    }
}
