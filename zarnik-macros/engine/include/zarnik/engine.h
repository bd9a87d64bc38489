/* The engine's one entry point and the wire format between it and the Rust
 * bridge. This file is the only description of the format; bump
 * ZARNIK_WIRE_VERSION whenever any word below changes meaning.
 *
 * Input (built by the bridge from the compiler's token streams)
 * -------------------------------------------------------------
 * `words` is a sequence of 32-bit words, `text` one byte buffer that holds the
 * text of every identifier and literal.
 *
 *   words[0]                  ZARNIK_WIRE_VERSION
 *   words[1]                  macro kind (enum ZarnikMacro)
 *   words[2]                  number of spans in the bridge's span table
 *   words[3]                  number of streams S (1 for the derive, 2 for the
 *                             attributes: arguments first, then the item)
 *   words[4 .. 4+S)           token count of each stream
 *   then the tokens of every stream, stream after stream, 4 words a token:
 *
 *     kind word   bits 0..7 token kind (ZARNIK_TOK_*), bit 8 joint spacing
 *                 (punctuation), bits 16..23 delimiter (groups)
 *     span        span id of the token; for OPEN the span of the opening
 *                 delimiter, for CLOSE that of the closing delimiter
 *     a, b        IDENT, LITERAL: offset and length of the text in `text`;
 *                 the texts lie back to back in token order and fill
 *                 `text` exactly
 *                 PUNCT: the character, 0
 *                 OPEN: span id of the whole group, 0
 *                 CLOSE: 0, 0
 *
 * Tokens are numbered from 0 across all streams in this order; a group is an
 * OPEN token, its contents and a CLOSE token, within one stream. Span id 0
 * is the call site and span id 1 the mixed site (call-site resolution for
 * items, the macro's own for locals and labels); there is at most one more
 * span per token and per group.
 * Bits of a kind word that carry nothing for its kind are 0, as are unused
 * a and b words. The engine checks all of this, and that identifier and
 * literal texts and punctuation characters are ones the compiler can make:
 * any other buffer gets the internal-error diagnostic.
 * The bridge keeps every input token tree (leaves and whole groups) by that
 * number so that the output can copy them.
 *
 * Output (built by the engine, handed to `sink` once)
 * ----------------------------------------------------
 *   words[0]                  ZARNIK_WIRE_VERSION
 *   words[1]                  number of derived spans D
 *   words[2]                  number of output ops N
 *   then D derived spans, 3 words each: op (ZARNIK_SPAN_*), span a, span b.
 *       Derived span k gets the id (input span count + k) and may name any
 *       earlier id.
 *   then N ops, 4 words each: op word, span, a, b
 *
 *     COPY        clone input token tree number a (a leaf, or a group with
 *                 everything inside it); b = 1 when `span` replaces the
 *                 tree's span, 0 to keep it
 *     IDENT       new identifier, text at offset a, length b of `text`
 *                 (a leading "r#" makes it raw); never `$crate` or one of
 *                 the raw identifiers the compiler refuses (`r#self`),
 *                 which no new identifier can be: those are copied
 *     LITERAL     new literal from source text at offset a, length b
 *     PUNCT       new punctuation character a; bit 8 of the op word = joint
 *     OPEN        opens a new group with delimiter a and span `span`
 *     CLOSE       closes the innermost new group
 *     TEXT        new token trees written as Rust source at offset a, length
 *                 b of `text`, every token at the call site (`span` is 0):
 *                 what the compiler's `TokenStream::from_str` makes of it.
 *                 The text is complete token trees that read back exactly
 *                 as the engine's tokens (spacing included).
 *
 * Strings in the output `text` buffer are UTF-8. The engine never reports an
 * error through this interface: a failure inside it becomes a
 * `compile_error!` in the output like any other diagnostic.
 */
#ifndef ZARNIK_ENGINE_H
#define ZARNIK_ENGINE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZARNIK_WIRE_VERSION 3u

enum ZarnikMacro {
  ZARNIK_MACRO_ATTRIBUTE = 0,   /* #[zarnik(args)] item */
  ZARNIK_MACRO_PINNED_DROP = 1, /* #[pinned_drop(args)] impl */
  ZARNIK_MACRO_DERIVE = 2       /* derive(__ZarnikInternalDerive) */
};

enum ZarnikTokenKind {
  ZARNIK_TOK_IDENT = 0,
  ZARNIK_TOK_PUNCT = 1,
  ZARNIK_TOK_LITERAL = 2,
  ZARNIK_TOK_OPEN = 3,
  ZARNIK_TOK_CLOSE = 4
};

enum ZarnikDelimiter {
  ZARNIK_DELIM_PARENTHESIS = 0,
  ZARNIK_DELIM_BRACE = 1,
  ZARNIK_DELIM_BRACKET = 2,
  ZARNIK_DELIM_NONE = 3
};

enum ZarnikOutputOp {
  ZARNIK_OP_COPY = 0,
  ZARNIK_OP_IDENT = 1,
  ZARNIK_OP_LITERAL = 2,
  ZARNIK_OP_PUNCT = 3,
  ZARNIK_OP_OPEN = 4,
  ZARNIK_OP_CLOSE = 5,
  ZARNIK_OP_TEXT = 6
};

enum ZarnikSpanOp {
  ZARNIK_SPAN_LOCATED_AT = 0,  /* a with the location of b */
  ZARNIK_SPAN_RESOLVED_AT = 1, /* a with the name resolution of b */
  ZARNIK_SPAN_JOIN = 2         /* a joined with b (a where joining fails) */
};

#define ZARNIK_JOINT_BIT 0x100u

/* Receives the output once, before zarnik_expand returns; the buffers are
 * only valid during the call. */
typedef void (*ZarnikSink)(void *context, const uint32_t *words, size_t word_count,
                           const uint8_t *text, size_t text_len);

/* Expands one macro invocation. Never throws, never aborts. */
void zarnik_expand(const uint32_t *words, size_t word_count, const uint8_t *text, size_t text_len,
                   ZarnikSink sink, void *sink_context);

#ifdef __cplusplus
}
#endif

#endif
