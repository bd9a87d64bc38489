//! The least reading of the input that the output needs: names, generics, fields, the
//! `#[pin]` marks. Only the shapes of `benches/expansion.sh` are understood.

use proc_macro::{Delimiter, TokenStream, TokenTree};

pub fn is_punct(tree: &TokenTree, ch: char) -> bool {
    matches!(tree, TokenTree::Punct(p) if p.as_char() == ch)
}

pub fn is_ident(tree: &TokenTree, name: &str) -> bool {
    matches!(tree, TokenTree::Ident(i) if i.to_string() == name)
}

/// Splits at the commas outside angle brackets; a trailing comma makes no empty part.
pub fn split_commas(trees: &[TokenTree]) -> Vec<&[TokenTree]> {
    let mut parts = Vec::new();
    let mut depth = 0i32;
    let mut start = 0;
    for (i, tree) in trees.iter().enumerate() {
        if is_punct(tree, '<') {
            depth += 1;
        } else if is_punct(tree, '>') && i > 0 && !is_punct(&trees[i - 1], '-') {
            depth -= 1;
        } else if depth == 0 && is_punct(tree, ',') {
            parts.push(&trees[start..i]);
            start = i + 1;
        }
    }
    if start < trees.len() {
        parts.push(&trees[start..]);
    }
    parts
}

/// Outer attributes at the front of `trees`: how many tokens they take, and whether one is
/// `#[pin]`.
pub fn attrs(trees: &[TokenTree]) -> (usize, bool) {
    let mut i = 0;
    let mut pinned = false;
    while i + 1 < trees.len() && is_punct(&trees[i], '#') {
        if let TokenTree::Group(g) = &trees[i + 1] {
            let first = g.stream().into_iter().next();
            pinned |= first.is_some_and(|t| is_ident(&t, "pin"));
        }
        i += 2;
    }
    (i, pinned)
}

pub struct Field {
    pub name: Option<String>,
    pub ty: Vec<TokenTree>,
    pub pinned: bool,
}

/// Named (`a: T`) or tuple (`T`) fields of a group's content.
pub fn fields(stream: TokenStream, named: bool) -> Vec<Field> {
    let trees: Vec<TokenTree> = stream.into_iter().collect();
    split_commas(&trees)
        .into_iter()
        .map(|part| {
            let (mut i, pinned) = attrs(part);
            if is_ident(&part[i], "pub") {
                i += 1;
            }
            let name = if named {
                i += 2;
                Some(part[i - 2].to_string())
            } else {
                None
            };
            Field {
                name,
                ty: part[i..].to_vec(),
                pinned,
            }
        })
        .collect()
}

pub enum Shape {
    Named(Vec<Field>),
    Tuple(Vec<Field>),
    Unit,
}

pub struct Variant {
    pub name: String,
    pub shape: Shape,
}

pub fn variants(stream: TokenStream) -> Vec<Variant> {
    let trees: Vec<TokenTree> = stream.into_iter().collect();
    split_commas(&trees)
        .into_iter()
        .map(|part| {
            let (i, _) = attrs(part);
            let shape = match part.get(i + 1) {
                Some(TokenTree::Group(g)) if g.delimiter() == Delimiter::Brace => {
                    Shape::Named(fields(g.stream(), true))
                }
                Some(TokenTree::Group(g)) => Shape::Tuple(fields(g.stream(), false)),
                _ => Shape::Unit,
            };
            Variant {
                name: part[i].to_string(),
                shape,
            }
        })
        .collect()
}

/// The generics between `<` and `>` starting at `trees[at]`, as written, and the index
/// after them.
pub fn generics(trees: &[TokenTree], at: usize) -> (Vec<TokenTree>, usize) {
    if !trees.get(at).is_some_and(|t| is_punct(t, '<')) {
        return (Vec::new(), at);
    }
    let mut depth = 0;
    for (i, tree) in trees.iter().enumerate().skip(at) {
        if is_punct(tree, '<') {
            depth += 1;
        } else if is_punct(tree, '>') {
            depth -= 1;
            if depth == 0 {
                return (trees[at + 1..i].to_vec(), i + 1);
            }
        }
    }
    (Vec::new(), at)
}

/// The names of the type parameters in `generics` (bounds and defaults dropped).
pub fn param_names(generics: &[TokenTree]) -> Vec<String> {
    split_commas(generics)
        .into_iter()
        .filter_map(|param| match param.first() {
            Some(TokenTree::Ident(i)) => Some(i.to_string()),
            _ => None,
        })
        .collect()
}
