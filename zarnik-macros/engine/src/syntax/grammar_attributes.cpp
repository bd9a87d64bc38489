// Attributes and meta items: `#[path args]`, `#![inner]`, `#[unsafe(...)]`,
// `#[doc = "..."]`, `#[$m]` (a macro's `$m:meta` in an invisible group), and
// the meta lists read out of `#[repr(...)]`-style arguments.
#include "syntax/grammar.h"

namespace zarnik::syntax::grammar {

namespace {

bool attr_at_outer(const Parser& p) { return p.at_punct('#') && p.at_open(Delimiter::Bracket, 1); }

bool attr_at_inner(const Parser& p) {
  return p.at_punct('#') && p.at_punct('!', 1) && p.at_open(Delimiter::Bracket, 2);
}

// What follows the path of an attribute or meta item: `(..)`, `[..]`,
// `{..}`, `= expr`, or nothing.  `derive(Debug)`, `doc = "x"`, `inline`
bool attr_input_opt(Parser& p) {
  if (p.at_open(Delimiter::Parenthesis) || p.at_open(Delimiter::Bracket) ||
      p.at_open(Delimiter::Brace)) {
    return delim_args(p);
  }
  if (p.at_punct('=') && !p.at_op("==") && !p.at_op("=>")) {
    p.bump();
    return expr(p);
  }
  return true;
}

// The inside of the brackets.  `inline(always)`, `unsafe(no_mangle)`, and
// `$m`: the same inside an invisible group, whose delimiters are own tokens
// of the Attr (its Path is still a child of the Attr).
bool attr_body(Parser& p) {
  if (p.at_open(Delimiter::None)) {
    Parser::DepthGuard guard(p);
    return guard.ok() && p.enter(Delimiter::None) && attr_body(p) && p.leave();
  }
  if (p.at_ident("unsafe") && p.at_open(Delimiter::Parenthesis, 1)) {
    p.bump();
    if (!p.enter(Delimiter::Parenthesis)) return false;
    if (!meta_path(p) || !attr_input_opt(p)) return false;
    return p.leave();
  }
  return meta_path(p) && attr_input_opt(p);
}

// The Path and input of a meta item, or both in an invisible group (`$m`
// in `#[repr($m)]`), whose delimiters are then own tokens of the Meta.
bool attr_meta_body(Parser& p) {
  if (p.at_open(Delimiter::None)) {
    Parser::DepthGuard guard(p);
    return guard.ok() && p.enter(Delimiter::None) && attr_meta_body(p) && p.leave();
  }
  return meta_path(p) && attr_input_opt(p);
}

}  // namespace

// `#[a] #[b(c)]`
bool outer_attrs(Parser& p) {
  while (attr_at_outer(p)) {
    if (!attr(p)) return false;
  }
  return true;
}

// `#![no_std] #![allow(x)]`
bool inner_attrs(Parser& p) {
  while (attr_at_inner(p)) {
    if (!attr(p)) return false;
  }
  return true;
}

// `#[derive(Debug)]` or `#![doc = "x"]`
bool attr(Parser& p) {
  Parser::Marker m = p.start(NodeKind::Attr);
  if (!p.expect_punct('#')) return false;
  if (p.eat_punct('!')) p.set_flag(m, kFlagInnerAttr);
  if (!p.enter(Delimiter::Bracket)) return false;
  if (!attr_body(p) || !p.leave()) return false;
  p.finish(m);
  return true;
}

// `(a, b)` or `[x]` or `{ y }`, kept as one unparsed group.
bool delim_args(Parser& p) {
  if (!p.at_open(Delimiter::Parenthesis) && !p.at_open(Delimiter::Bracket) &&
      !p.at_open(Delimiter::Brace)) {
    return p.expected("`(`, `[` or `{`");
  }
  Parser::Marker m = p.start(NodeKind::DelimArgs);
  p.bump();
  p.finish(m);
  return true;
}

// `packed(2)`, `align = 8`, `C`
bool meta(Parser& p) {
  Parser::Marker m = p.start(NodeKind::Meta);
  if (!attr_meta_body(p)) return false;
  p.finish(m);
  return true;
}

// `C, packed(2),` up to the end of the level, as one MetaList node.
bool meta_list(Parser& p) {
  Parser::Marker m = p.start(NodeKind::MetaList);
  while (!p.at_end()) {
    if (!meta(p)) return false;
    if (p.at_end()) break;
    if (!p.expect_punct(',')) return false;
  }
  p.finish(m);
  return true;
}

}  // namespace zarnik::syntax::grammar
