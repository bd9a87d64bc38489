//! The floor of zarnik's expansion cost: the same two passes and the same output tokens, made
//! one by one with `Ident::new`, `Punct::new` and `Group::new` from templates lexed once per
//! compiler process, with input tokens handed on as they are. No syn, no quote, and no more
//! reading of the input than the output needs (see `scan`): what any implementation pays to
//! hand this output to the compiler. Only the item shapes of `benches/expansion.sh` and
//! `benches/whole_check.sh` work. The output is the syn reference's, the older one for plain
//! structs, enums and `#[pinned_drop]`, the later one of `fresh_names` for `PinnedDrop` and
//! `project_replace` structs and `#[pinned_drop_in_place]`.

mod fresh_names;
mod scan;
mod tokens;

use proc_macro::{Delimiter, TokenStream, TokenTree};
use scan::{is_ident, is_punct, Field, Shape};
use tokens::{Out, Template};

static DERIVE_ATTRS: Template =
    Template::new("#[derive(::expansion_floor::__ZarnikInternalDerive)] #[pin(__private($args))]");

/// The attribute pass: the item again, with the derive and its arguments after its attributes.
#[proc_macro_attribute]
pub fn zarnik(args: TokenStream, input: TokenStream) -> TokenStream {
    let trees: Vec<TokenTree> = input.into_iter().collect();
    let (attrs_end, _) = scan::attrs(&trees);
    let mut out = Out::new();
    out.copy_all(&trees[..attrs_end]);
    out.emit(&DERIVE_ATTRS, &mut |_, out| {
        out.copy_all(&args.clone().into_iter().collect::<Vec<_>>())
    });
    out.copy_all(&trees[attrs_end..]);
    out.finish()
}

/// What the derive read from the item.
struct Item {
    name: String,
    is_pub: bool,
    generics: Vec<TokenTree>,
    params: Vec<String>,
    project: Option<String>,
    project_ref: Option<String>,
    pinned_drop: bool,
    project_replace: bool,
}

impl Item {
    /// Fills the holes every template shares.
    fn fill(&self, hole: &str, out: &mut Out) {
        match hole {
            "name" => out.ident(&self.name),
            "G" => out.copy_all(&self.generics),
            "TG" => {
                for (i, param) in self.params.iter().enumerate() {
                    if i > 0 {
                        out.punct(',');
                    }
                    out.ident(param);
                }
            }
            "vis" if self.is_pub => {
                out.ident("pub");
                out.open(Delimiter::Parenthesis);
                out.ident("crate");
                out.close();
            }
            "ivis" if self.is_pub => out.ident("pub"),
            "vis" | "ivis" => {}
            _ => panic!("no value for ${hole}"),
        }
    }
}

/// The derive pass.
#[proc_macro_derive(__ZarnikInternalDerive, attributes(pin))]
pub fn derive(input: TokenStream) -> TokenStream {
    let trees: Vec<TokenTree> = input.into_iter().collect();
    let mut item = Item {
        name: String::new(),
        is_pub: false,
        generics: Vec::new(),
        params: Vec::new(),
        project: None,
        project_ref: None,
        pinned_drop: false,
        project_replace: false,
    };
    // `#[pin(__private(project = A, project_ref = B, PinnedDrop, project_replace))]` among the
    // attributes.
    let (mut i, _) = scan::attrs(&trees);
    for attr in trees[..i].chunks(2) {
        let TokenTree::Group(g) = &attr[1] else {
            continue;
        };
        let attr: Vec<TokenTree> = g.stream().into_iter().collect();
        let Some(TokenTree::Group(args)) = attr.get(1) else {
            continue;
        };
        let Some(TokenTree::Group(args)) = args.stream().into_iter().nth(1) else {
            continue;
        };
        let args: Vec<TokenTree> = args.stream().into_iter().collect();
        for arg in scan::split_commas(&args) {
            if arg.len() == 1 {
                item.pinned_drop |= is_ident(&arg[0], "PinnedDrop");
                item.project_replace |= is_ident(&arg[0], "project_replace");
                continue;
            }
            let value = Some(arg[2].to_string());
            if is_ident(&arg[0], "project") {
                item.project = value;
            } else if is_ident(&arg[0], "project_ref") {
                item.project_ref = value;
            }
        }
    }
    if is_ident(&trees[i], "pub") {
        item.is_pub = true;
        i += 1;
    }
    let is_enum = is_ident(&trees[i], "enum");
    item.name = trees[i + 1].to_string();
    let (generics, after) = scan::generics(&trees, i + 2);
    item.params = scan::param_names(&generics);
    item.generics = generics;
    let Some(TokenTree::Group(body)) = trees.get(after) else {
        panic!("expected the item's body after its generics");
    };
    let mut out = Out::new();
    if is_enum {
        expand_enum(&item, &scan::variants(body.stream()), &mut out);
    } else if item.pinned_drop || item.project_replace {
        fresh_names::expand_struct(&item, &scan::fields(body.stream(), true), &mut out);
    } else {
        expand_struct(&item, &scan::fields(body.stream(), true), &mut out);
    }
    out.finish()
}

static CONST_BLOCK: Template = Template::new(
    "const _: () = {
        extern crate zarnik as _zarnik;
        $body
    };",
);

static STRUCT: Template = Template::new(
    "$vis struct $proj<'pin, $G> where $name<$TG>: 'pin { $mut_fields }

    $vis struct $proj_ref<'pin, $G> where $name<$TG>: 'pin { $ref_fields }

    impl<$G> $name<$TG> {
        #[inline]
        $vis fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,)
            -> $proj<'pin, $TG> {
            unsafe {
                let Self { $names } = self.get_unchecked_mut();
                $proj { $values }
            }
        }
        #[inline]
        $vis fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,)
            -> $proj_ref<'pin, $TG> {
            unsafe {
                let Self { $names } = self.get_ref();
                $proj_ref { $values }
            }
        }
    }

    #[forbid(unaligned_references, safe_packed_borrows)]
    fn __assert_not_repr_packed<$G>(this: &$name<$TG>) { $borrows }

    $unpin",
);

static PIN_MUT: Template = Template::new("::zarnik::__private::Pin<&'pin mut ($ty)>");
static PIN_REF: Template = Template::new("::zarnik::__private::Pin<&'pin ($ty)>");
static MUT: Template = Template::new("&'pin mut ($ty)");
static REF: Template = Template::new("&'pin ($ty)");
static NEW_UNCHECKED: Template = Template::new("_zarnik::__private::Pin::new_unchecked($f)");
static BORROW: Template = Template::new("let _ = &this.$f;");

static UNPIN: Template = Template::new(
    "$ivis struct $aux<'pin, $G> {
        __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin, ($phantoms)>,
        $aux_fields
    }
    impl<'pin, $G> _zarnik::__private::Unpin for $name<$TG>
    where _zarnik::__private::PinnedFieldsOf<$aux<'pin, $TG>>: _zarnik::__private::Unpin {}
    #[doc(hidden)]
    unsafe impl<'pin, $G> _zarnik::UnsafeUnpin for $name<$TG>
    where _zarnik::__private::PinnedFieldsOf<$aux<'pin, $TG>>: _zarnik::__private::Unpin {}",
);
/// The guard against `Drop`, and the empty `PinnedDrop` implementation.
static DROP_GUARDS: Template = Template::new(
    "trait $must {}
    impl<T: ?Sized + _zarnik::__private::Drop> $must for T {}
    impl<$G> $must for $name<$TG> {}
    #[doc(hidden)]
    impl<$G> _zarnik::__private::PinnedDrop for $name<$TG> {
        fn drop(self: _zarnik::__private::Pin<&mut Self>, _: _zarnik::__private::PinnedDropToken) {}
    }",
);
static PHANTOM: Template = Template::new("_zarnik::__private::PhantomData<$T>");

/// The projected type of `field`: pinned or not, through `&mut` or `&`.
fn projected(field: &Field, mutable: bool, out: &mut Out) {
    let template = match (field.pinned, mutable) {
        (true, true) => &PIN_MUT,
        (true, false) => &PIN_REF,
        (false, true) => &MUT,
        (false, false) => &REF,
    };
    out.emit(template, &mut |_, out| out.copy_all(&field.ty));
}

/// `a: Type, b: Type,` of a named projection.
fn projected_fields(fields: &[Field], mutable: bool, out: &mut Out) {
    for field in fields {
        out.ident(field.name.as_deref().unwrap());
        out.punct(':');
        projected(field, mutable, out);
        out.punct(',');
    }
}

/// The value of a field in a projection, `binding` or `Pin::new_unchecked(binding)`.
fn value(field: &Field, binding: &str, out: &mut Out) {
    if field.pinned {
        out.emit(&NEW_UNCHECKED, &mut |_, out| out.ident(binding));
    } else {
        out.ident(binding);
    }
}

/// `a, b: Pin::new_unchecked(b),`: the field values of a named projection.
fn named_values(fields: &[Field], out: &mut Out) {
    for field in fields {
        let name = field.name.as_deref().unwrap();
        out.ident(name);
        if field.pinned {
            out.punct(':');
            value(field, name, out);
        }
        out.punct(',');
    }
}

fn names(fields: &[Field], out: &mut Out) {
    for field in fields {
        out.ident(field.name.as_deref().unwrap());
        out.punct(',');
    }
}

/// The auxiliary struct and the `Unpin` implementations, then the drop guards.
fn unpin(item: &Item, pinned: &[&Field], out: &mut Out) {
    unpin_only(item, pinned, out);
    drop_guards(item, &DROP_GUARDS, out);
}

/// `template`, one of the drop guards, for `item`.
fn drop_guards(item: &Item, template: &Template, out: &mut Out) {
    out.emit(template, &mut |hole, out| match hole {
        "must" => out.ident(&format!("{}MustNotImplDrop", item.name)),
        _ => item.fill(hole, out),
    });
}

/// The auxiliary struct whose fields are the pinned fields' types, and the `Unpin` and
/// `UnsafeUnpin` implementations that follow it.
fn unpin_only(item: &Item, pinned: &[&Field], out: &mut Out) {
    out.emit(&UNPIN, &mut |hole, out| match hole {
        "aux" => out.ident(&format!("__{}", item.name)),
        "phantoms" => {
            for (i, param) in item.params.iter().enumerate() {
                if i > 0 {
                    out.punct(',');
                }
                out.emit(&PHANTOM, &mut |_, out| out.ident(param));
            }
        }
        "aux_fields" => {
            for (i, field) in pinned.iter().enumerate() {
                out.ident(&format!("__field{i}"));
                out.punct(':');
                out.copy_all(&field.ty);
                out.punct(',');
            }
        }
        _ => item.fill(hole, out),
    });
}

fn expand_struct(item: &Item, fields: &[Field], out: &mut Out) {
    let pinned: Vec<&Field> = fields.iter().filter(|f| f.pinned).collect();
    out.emit(&CONST_BLOCK, &mut |_, out| {
        out.emit(&STRUCT, &mut |hole, out| match hole {
            "proj" => out.ident(&format!("__{}Projection", item.name)),
            "proj_ref" => out.ident(&format!("__{}ProjectionRef", item.name)),
            "mut_fields" => projected_fields(fields, true, out),
            "ref_fields" => projected_fields(fields, false, out),
            "names" => names(fields, out),
            "values" => named_values(fields, out),
            "borrows" => {
                for field in fields {
                    out.emit(&BORROW, &mut |_, out| {
                        out.ident(field.name.as_deref().unwrap())
                    });
                }
            }
            "unpin" => unpin(item, &pinned, out),
            _ => item.fill(hole, out),
        })
    });
}

static ENUM_PROJECTION: Template =
    Template::new("$vis enum $proj<'pin, $G> where $name<$TG>: 'pin { $variants }");
static ENUM_METHODS: Template = Template::new("impl<$G> $name<$TG> { $methods } $unpin");
static PROJECT: Template = Template::new(
    "#[inline]
    $vis fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,) -> $proj<'pin, $TG> {
        unsafe { match self.get_unchecked_mut() { $arms } }
    }",
);
static PROJECT_REF: Template = Template::new(
    "#[inline]
    $vis fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,) -> $proj<'pin, $TG> {
        unsafe { match self.get_ref() { $arms } }
    }",
);
static NAMED_ARM: Template = Template::new("Self::$v { $names } => $proj::$v { $values },");
static TUPLE_ARM: Template = Template::new("Self::$v($names) => $proj::$v($values),");
static UNIT_ARM: Template = Template::new("Self::$v => $proj::$v,");

/// The variants of a projection type.
fn projected_variants(variants: &[scan::Variant], mutable: bool, out: &mut Out) {
    for variant in variants {
        out.ident(&variant.name);
        match &variant.shape {
            Shape::Named(fields) => {
                out.open(Delimiter::Brace);
                projected_fields(fields, mutable, out);
                out.close();
            }
            Shape::Tuple(fields) => {
                out.open(Delimiter::Parenthesis);
                for field in fields {
                    projected(field, mutable, out);
                    out.punct(',');
                }
                out.close();
            }
            Shape::Unit => {}
        }
        out.punct(',');
    }
}

/// The match arms of a projection method.
fn arms(variants: &[scan::Variant], proj: &str, out: &mut Out) {
    for variant in variants {
        let common = |hole: &str, out: &mut Out| match hole {
            "v" => out.ident(&variant.name),
            "proj" => out.ident(proj),
            _ => unreachable!(),
        };
        match &variant.shape {
            Shape::Named(fields) => out.emit(&NAMED_ARM, &mut |hole, out| match hole {
                "names" => names(fields, out),
                "values" => named_values(fields, out),
                _ => common(hole, out),
            }),
            Shape::Tuple(fields) => {
                let bindings: Vec<String> = (0..fields.len()).map(|i| format!("_{i}")).collect();
                out.emit(&TUPLE_ARM, &mut |hole, out| match hole {
                    "names" => {
                        for binding in &bindings {
                            out.ident(binding);
                            out.punct(',');
                        }
                    }
                    "values" => {
                        for (field, binding) in fields.iter().zip(&bindings) {
                            value(field, binding, out);
                            out.punct(',');
                        }
                    }
                    _ => common(hole, out),
                })
            }
            Shape::Unit => out.emit(&UNIT_ARM, &mut |hole, out| common(hole, out)),
        }
    }
}

fn expand_enum(item: &Item, variants: &[scan::Variant], out: &mut Out) {
    let projections = [(&item.project, true), (&item.project_ref, false)];
    for (proj, mutable) in projections {
        let Some(proj) = proj else { continue };
        out.emit(&ENUM_PROJECTION, &mut |hole, out| match hole {
            "proj" => out.ident(proj),
            "variants" => projected_variants(variants, mutable, out),
            _ => item.fill(hole, out),
        });
    }
    let pinned: Vec<&Field> = variants
        .iter()
        .flat_map(|v| match &v.shape {
            Shape::Named(fields) | Shape::Tuple(fields) => fields.as_slice(),
            Shape::Unit => &[],
        })
        .filter(|f| f.pinned)
        .collect();
    out.emit(&CONST_BLOCK, &mut |_, out| {
        out.emit(&ENUM_METHODS, &mut |hole, out| match hole {
            "methods" => {
                for (proj, mutable) in projections {
                    let Some(proj) = proj else { continue };
                    let method = if mutable { &PROJECT } else { &PROJECT_REF };
                    out.emit(method, &mut |hole, out| match hole {
                        "proj" => out.ident(proj),
                        "arms" => arms(variants, proj, out),
                        _ => item.fill(hole, out),
                    });
                }
            }
            "unpin" => unpin(item, &pinned, out),
            _ => item.fill(hole, out),
        })
    });
}

static PINNED_DROP: Template = Template::new(
    "#[doc(hidden)] impl<$G> ::zarnik::__private::PinnedDrop for $ty {
        fn drop($receiver, _: ::zarnik::__private::PinnedDropToken) {
            fn __drop_inner<$G>(__self: $inner_ty) {
                fn __drop_inner() {}
                $body
            }
            __drop_inner(self);
        }
    }",
);

/// `impl<..> PinnedDrop for Type { fn drop(self: Pin<&mut Self>) { body } }` becomes the
/// private trait's `drop`, which takes a token only unsafe code can make, the body moved
/// into an inner function with `self` and `Self` replaced (as zarnik's expansion did before
/// it left the body where it is).
#[proc_macro_attribute]
pub fn pinned_drop(_args: TokenStream, input: TokenStream) -> TokenStream {
    let trees: Vec<TokenTree> = input.into_iter().collect();
    let (generics, after) = scan::generics(&trees, 1);
    // `PinnedDrop for Type { .. }`
    let ty = &trees[after + 2..trees.len() - 1];
    let Some(TokenTree::Group(block)) = trees.last() else {
        panic!("expected the impl's block");
    };
    let method: Vec<TokenTree> = block.stream().into_iter().collect();
    let (Some(TokenTree::Group(receiver)), Some(TokenTree::Group(body))) =
        (method.get(2), method.get(3))
    else {
        panic!("expected `fn drop(self: Pin<&mut Self>) {{ .. }}`");
    };
    let receiver_trees: Vec<TokenTree> = receiver.stream().into_iter().collect();
    let mut out = Out::new();
    out.emit(&PINNED_DROP, &mut |hole, out| match hole {
        "G" => out.copy_all(&generics),
        "ty" => out.copy_all(ty),
        "receiver" => out.copy_all(&receiver_trees),
        "inner_ty" => replace_self(&receiver_trees[2..], ty, out),
        "body" => replace_self(&body.stream().into_iter().collect::<Vec<_>>(), ty, out),
        _ => panic!("no value for ${hole}"),
    });
    out.finish()
}

/// The `#[pinned_drop]` of `PinnedDrop` structs in the later output: the body stays in the
/// user's method.
#[proc_macro_attribute]
pub fn pinned_drop_in_place(_args: TokenStream, input: TokenStream) -> TokenStream {
    fresh_names::pinned_drop(input)
}

/// Copies `trees`, with `self` as `__self` and `Self` as `ty` (`<ty>` before `::`).
fn replace_self(trees: &[TokenTree], ty: &[TokenTree], out: &mut Out) {
    for (i, tree) in trees.iter().enumerate() {
        match tree {
            TokenTree::Ident(ident) => match ident.to_string().as_str() {
                "self" => out.ident("__self"),
                "Self" if trees.get(i + 1).is_some_and(|t| is_punct(t, ':')) => {
                    out.punct('<');
                    out.copy_all(ty);
                    out.punct('>');
                }
                "Self" => out.copy_all(ty),
                _ => out.copy(tree),
            },
            TokenTree::Group(group) => {
                out.open(group.delimiter());
                replace_self(&group.stream().into_iter().collect::<Vec<_>>(), ty, out);
                out.close();
            }
            _ => out.copy(tree),
        }
    }
}
