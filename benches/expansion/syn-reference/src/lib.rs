//! The yardstick for zarnik's expansion cost: the same macros written the usual way, with syn 2
//! and quote, emitting the same tokens as zarnik for the item shapes of `benches/expansion.sh`
//! and `benches/whole_check.sh`.
//!
//! It goes through the same two passes: `#[zarnik]` parses the item's attributes and
//! re-emits the item with the hidden derive and the private arguments attribute; the derive
//! parses the whole item (`DeriveInput`) and builds the projections with `quote!`.
//! `#[pinned_drop]` parses an `ItemImpl` and rewrites `self` and `Self` in its body with a
//! `VisitMut`.
//!
//! Two outputs of zarnik are written, each kept as it was so that the cost measured against
//! it does not move when zarnik's output does (`benches/expansion/golden/` holds both):
//! plain `#[zarnik]` structs and enums, and `#[pinned_drop]`, write the older expansion that
//! binds fields by their own names and moves the drop body into an inner function;
//! `PinnedDrop` and `project_replace` structs, and `#[pinned_drop_in_place]`, write the later
//! one of `fresh_names`. Only what the benchmarks use is exercised and supported with care:
//! named projection types, named struct fields, bare `PinnedDrop` and `project_replace`
//! arguments besides the projection names; anything else is an error or is ignored.

mod fresh_names;

use proc_macro::TokenStream;
use proc_macro2::{Group, Span, TokenStream as TokenStream2, TokenTree};
use quote::{format_ident, quote, ToTokens};
use syn::parse::{Parse, ParseStream, Parser};
use syn::punctuated::Punctuated;
use syn::visit_mut::{self, VisitMut};
use syn::{
    parenthesized, parse_macro_input, parse_quote, Attribute, Data, DeriveInput, Expr, Field,
    Fields, FnArg, GenericParam, Generics, Ident, ImplItem, ItemImpl, Token, Type, Visibility,
    WherePredicate,
};

/// The attribute pass: the item goes back out with the derive and its arguments attached.
#[proc_macro_attribute]
pub fn zarnik(args: TokenStream, input: TokenStream) -> TokenStream {
    let args = TokenStream2::from(args);
    let parser = |input: ParseStream<'_>| {
        let attrs = input.call(Attribute::parse_outer)?;
        let ahead = input.fork();
        ahead.parse::<Visibility>()?;
        if !ahead.peek(Token![struct]) && !ahead.peek(Token![enum]) {
            return Err(input.error("#[zarnik] attribute may only be used on structs or enums"));
        }
        let rest: TokenStream2 = input.parse()?;
        Ok((attrs, rest))
    };
    match parser.parse(input) {
        Ok((attrs, rest)) => quote! {
            #(#attrs)*
            #[derive(::syn_reference::__ZarnikInternalDerive)]
            #[pin(__private(#args))]
            #rest
        }
        .into(),
        Err(error) => error.to_compile_error().into(),
    }
}

/// The derive pass: the projections, the `Unpin` implementation and the drop guards.
#[doc(hidden)]
#[proc_macro_derive(__ZarnikInternalDerive, attributes(pin))]
pub fn derive(input: TokenStream) -> TokenStream {
    let item = parse_macro_input!(input as DeriveInput);
    match expand_derive(&item) {
        Ok(tokens) => tokens.into(),
        Err(error) => error.to_compile_error().into(),
    }
}

/// `impl PinnedDrop for T` becomes the private trait's `drop` (which takes a token only unsafe
/// code can make) around the body, moved into an inner function as zarnik's expansion did
/// before it left the body where it is.
#[proc_macro_attribute]
pub fn pinned_drop(args: TokenStream, input: TokenStream) -> TokenStream {
    if !args.is_empty() {
        let args = TokenStream2::from(args);
        return syn::Error::new_spanned(args, "unexpected argument")
            .to_compile_error()
            .into();
    }
    let item = parse_macro_input!(input as ItemImpl);
    match expand_pinned_drop(item) {
        Ok(tokens) => tokens.into(),
        Err(error) => error.to_compile_error().into(),
    }
}

/// The `#[pinned_drop]` of `PinnedDrop` structs in the later output: the body stays in the
/// user's method, which becomes the private trait's `drop` (its token argument added).
#[proc_macro_attribute]
pub fn pinned_drop_in_place(args: TokenStream, input: TokenStream) -> TokenStream {
    if !args.is_empty() {
        let args = TokenStream2::from(args);
        return syn::Error::new_spanned(args, "unexpected argument")
            .to_compile_error()
            .into();
    }
    let item = parse_macro_input!(input as ItemImpl);
    match fresh_names::expand_pinned_drop(item) {
        Ok(tokens) => tokens.into(),
        Err(error) => error.to_compile_error().into(),
    }
}

#[derive(Default)]
struct Args {
    project: Option<Ident>,
    project_ref: Option<Ident>,
    pinned_drop: bool,
    project_replace: bool,
}

/// `__private(project = Name, project_ref = Name, PinnedDrop, project_replace)`, the
/// arguments the attribute passed on.
impl Parse for Args {
    fn parse(input: ParseStream<'_>) -> syn::Result<Self> {
        let marker: Ident = input.parse()?;
        if marker != "__private" {
            return Err(syn::Error::new(marker.span(), "expected `__private`"));
        }
        let content;
        parenthesized!(content in input);
        let mut args = Args::default();
        while !content.is_empty() {
            let key: Ident = content.parse()?;
            let value: Option<Ident> = if content.peek(Token![=]) {
                content.parse::<Token![=]>()?;
                Some(content.parse()?)
            } else {
                None
            };
            match (key.to_string().as_str(), value) {
                ("project", Some(value)) => args.project = Some(value),
                ("project_ref", Some(value)) => args.project_ref = Some(value),
                ("PinnedDrop", None) => args.pinned_drop = true,
                ("project_replace", None) => args.project_replace = true,
                _ => return Err(syn::Error::new(key.span(), "unsupported argument")),
            }
            if content.is_empty() {
                break;
            }
            content.parse::<Token![,]>()?;
        }
        Ok(args)
    }
}

fn is_pinned(field: &Field) -> bool {
    field.attrs.iter().any(|attr| attr.path().is_ident("pin"))
}

/// The names and types the derive needs from the item, and the pieces every output shares.
struct Item<'a> {
    input: &'a DeriveInput,
    /// `pub(crate)` for a public item, else the item's own visibility.
    inner_vis: TokenStream2,
    /// The generics with `'pin` in front.
    pin_generics: syn::Generics,
    /// `where <item's predicates>, Item<..>: 'pin`.
    pin_where: TokenStream2,
    /// The predicates of the item's where clause.
    predicates: Vec<&'a WherePredicate>,
}

impl<'a> Item<'a> {
    fn new(input: &'a DeriveInput) -> Self {
        let inner_vis = match &input.vis {
            Visibility::Public(_) => quote!(pub(crate)),
            vis => vis.to_token_stream(),
        };
        let mut pin_generics = input.generics.clone();
        pin_generics.params.insert(0, parse_quote!('pin));
        let name = &input.ident;
        let (_, ty_generics, where_clause) = input.generics.split_for_impl();
        let predicates: Vec<&WherePredicate> = where_clause
            .map(|w| w.predicates.iter())
            .into_iter()
            .flatten()
            .collect();
        let pin_where = quote!(where #(#predicates,)* #name #ty_generics: 'pin);
        Item {
            input,
            inner_vis,
            pin_generics,
            pin_where,
            predicates,
        }
    }

    /// The auxiliary struct whose fields are the pinned fields' types, and the `Unpin` and
    /// `UnsafeUnpin` implementations that follow it.
    fn unpin(&self, pinned_types: &[&Type]) -> TokenStream2 {
        let name = &self.input.ident;
        let vis = &self.input.vis;
        let aux = format_ident!("__{}", name);
        let (_, ty_generics, where_clause) = self.input.generics.split_for_impl();
        let (pin_impl, pin_ty, _) = self.pin_generics.split_for_impl();
        let params = self.input.generics.params.iter().filter_map(|p| match p {
            GenericParam::Type(t) => Some(&t.ident),
            _ => None,
        });
        // The lifetimes come before the pinned fields, so that a last field of a type that
        // may be unsized stays last.
        let lifetimes = self.input.generics.lifetimes().map(|l| &l.lifetime);
        let lifetime_names =
            (0..self.input.generics.lifetimes().count()).map(|i| format_ident!("__lifetime{}", i));
        let predicates = &self.predicates;
        let field_names = (0..pinned_types.len()).map(|i| format_ident!("__field{}", i));
        let pin_generics = &self.pin_generics;
        quote! {
            #vis struct #aux #pin_generics #where_clause {
                __zarnik_use_generics: _zarnik::__private::AlwaysUnpin<'pin,
                    (#(_zarnik::__private::PhantomData<#params>),*)>,
                #(#lifetime_names: &#lifetimes (),)*
                #(#field_names: #pinned_types,)*
            }
            impl #pin_impl _zarnik::__private::Unpin for #name #ty_generics
            where #(#predicates,)*
                _zarnik::__private::PinnedFieldsOf<#aux #pin_ty>: _zarnik::__private::Unpin {}
            #[doc(hidden)]
            unsafe impl #pin_impl _zarnik::UnsafeUnpin for #name #ty_generics
            where #(#predicates,)*
                _zarnik::__private::PinnedFieldsOf<#aux #pin_ty>: _zarnik::__private::Unpin {}
        }
    }

    /// The guard against `Drop`: a blanket implementation of a local trait for every `Drop`
    /// type conflicts with the one for the item if the item implements `Drop`. Then the
    /// empty `PinnedDrop` implementation, with its method when `with_method`.
    fn drop_guards(&self, with_method: bool) -> TokenStream2 {
        let name = &self.input.ident;
        let must_not_drop = format_ident!("{}MustNotImplDrop", name);
        let (impl_generics, ty_generics, where_clause) = self.input.generics.split_for_impl();
        let method = with_method.then(|| {
            quote! {
                fn drop(
                    self: _zarnik::__private::Pin<&mut Self>,
                    _: _zarnik::__private::PinnedDropToken,
                ) {}
            }
        });
        quote! {
            trait #must_not_drop {}
            impl<T: ?Sized + _zarnik::__private::Drop> #must_not_drop for T {}
            impl #impl_generics #must_not_drop for #name #ty_generics #where_clause {}
            #[doc(hidden)]
            impl #impl_generics _zarnik::__private::PinnedDrop for #name #ty_generics #where_clause {
                #method
            }
        }
    }
}

/// `name: Pin<&'pin mut (T)>` or `name: &'pin mut (T)`, for `mutability` `mut` or nothing.
fn projected_type(field: &Field, mutability: &TokenStream2) -> TokenStream2 {
    let ty = &field.ty;
    if is_pinned(field) {
        quote!(::zarnik::__private::Pin<&'pin #mutability (#ty)>)
    } else {
        quote!(&'pin #mutability (#ty))
    }
}

fn expand_derive(input: &DeriveInput) -> syn::Result<TokenStream2> {
    let mut args = Args::default();
    for attr in &input.attrs {
        if attr.path().is_ident("pin") {
            args = attr.parse_args()?;
        }
    }
    let item = Item::new(input);
    match &input.data {
        Data::Struct(data) => match &data.fields {
            Fields::Named(fields) if args.pinned_drop || args.project_replace => {
                Ok(fresh_names::expand_struct(&item, &args, &fields.named))
            }
            Fields::Named(fields) => Ok(expand_struct(&item, &fields.named)),
            _ => Err(syn::Error::new(
                Span::call_site(),
                "only named fields are supported",
            )),
        },
        Data::Enum(data) => Ok(expand_enum(&item, &args, &data.variants)),
        Data::Union(_) => Err(syn::Error::new(
            Span::call_site(),
            "unions are not supported",
        )),
    }
}

/// The packed check's generics: the parameters without their bounds, and the where clause
/// with the item's predicates and then the parameters' bounds.
fn packed_check_generics(generics: &Generics) -> (Vec<TokenStream2>, TokenStream2) {
    let mut unbounded = Vec::new();
    let mut bounds = Vec::new();
    for param in &generics.params {
        match param {
            GenericParam::Lifetime(l) => {
                let lifetime = &l.lifetime;
                unbounded.push(quote!(#lifetime));
                if l.colon_token.is_some() {
                    let rest = &l.bounds;
                    bounds.push(quote!(#lifetime: #rest,));
                }
            }
            GenericParam::Type(t) => {
                let ident = &t.ident;
                unbounded.push(quote!(#ident));
                if t.colon_token.is_some() {
                    let rest = &t.bounds;
                    bounds.push(quote!(#ident: #rest,));
                }
            }
            GenericParam::Const(c) => {
                let (ident, ty) = (&c.ident, &c.ty);
                unbounded.push(quote!(const #ident: #ty));
            }
        }
    }
    let where_clause = &generics.where_clause;
    let packed_where = match (where_clause, bounds.is_empty()) {
        (_, true) => quote!(#where_clause),
        (None, false) => quote!(where #(#bounds)*),
        (Some(w), false) => {
            let predicates = &w.predicates;
            let comma = (!predicates.empty_or_trailing()).then(|| quote!(,));
            quote!(where #predicates #comma #(#bounds)*)
        }
    };
    (unbounded, packed_where)
}

fn expand_struct(item: &Item<'_>, fields: &Punctuated<Field, Token![,]>) -> TokenStream2 {
    let input = item.input;
    let name = &input.ident;
    let vis = &item.inner_vis;
    let proj = format_ident!("__{}Projection", name);
    let proj_ref = format_ident!("__{}ProjectionRef", name);
    let (impl_generics, ty_generics, where_clause) = input.generics.split_for_impl();
    let pin_generics = &item.pin_generics;
    let (_, pin_ty, _) = pin_generics.split_for_impl();
    let pin_where = &item.pin_where;
    let names: Vec<&Ident> = fields.iter().map(|f| f.ident.as_ref().unwrap()).collect();
    let mut_types = fields.iter().map(|f| projected_type(f, &quote!(mut)));
    let ref_types = fields.iter().map(|f| projected_type(f, &quote!()));
    let values: Vec<TokenStream2> = fields
        .iter()
        .zip(&names)
        .map(|(f, n)| {
            if is_pinned(f) {
                quote!(#n: _zarnik::__private::Pin::new_unchecked(#n))
            } else {
                quote!(#n)
            }
        })
        .collect();
    let pinned: Vec<&Type> = fields
        .iter()
        .filter(|f| is_pinned(f))
        .map(|f| &f.ty)
        .collect();
    let (unbounded, packed_where) = packed_check_generics(&input.generics);
    let unpin = item.unpin(&pinned);
    let drop_guards = item.drop_guards(true);
    quote! {
        const _: () = {
            extern crate zarnik as _zarnik;

            #vis struct #proj #pin_generics #pin_where {
                #(#names: #mut_types,)*
            }

            #vis struct #proj_ref #pin_generics #pin_where {
                #(#names: #ref_types,)*
            }

            impl #impl_generics #name #ty_generics #where_clause {
                #[inline]
                #vis fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,)
                    -> #proj #pin_ty {
                    unsafe {
                        let Self { #(#names,)* } = self.get_unchecked_mut();
                        #proj { #(#values,)* }
                    }
                }
                #[inline]
                #vis fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,)
                    -> #proj_ref #pin_ty {
                    unsafe {
                        let Self { #(#names,)* } = self.get_ref();
                        #proj_ref { #(#values,)* }
                    }
                }
            }

            #[forbid(unaligned_references, safe_packed_borrows)]
            fn __assert_not_repr_packed <#(#unbounded),*> (this: &#name #ty_generics) #packed_where {
                #(let _ = &this.#names;)*
            }

            #unpin
            #drop_guards
        };
    }
}

fn expand_enum(
    item: &Item<'_>,
    args: &Args,
    variants: &Punctuated<syn::Variant, Token![,]>,
) -> TokenStream2 {
    let input = item.input;
    let name = &input.ident;
    let vis = &item.inner_vis;
    let (impl_generics, ty_generics, where_clause) = input.generics.split_for_impl();
    let pin_generics = &item.pin_generics;
    let (_, pin_ty, _) = pin_generics.split_for_impl();
    let pin_where = &item.pin_where;

    // The projection type's variants and the method's match arms, for `&mut` or `&`.
    let project = |proj: &Ident, mutability: TokenStream2| {
        let mut decls = Vec::new();
        let mut arms = Vec::new();
        for variant in variants {
            let v = &variant.ident;
            let value = |f: &Field, binding: &Ident| {
                if is_pinned(f) {
                    quote!(_zarnik::__private::Pin::new_unchecked(#binding))
                } else {
                    quote!(#binding)
                }
            };
            match &variant.fields {
                Fields::Named(fields) => {
                    let names: Vec<&Ident> = fields
                        .named
                        .iter()
                        .map(|f| f.ident.as_ref().unwrap())
                        .collect();
                    let types = fields.named.iter().map(|f| projected_type(f, &mutability));
                    let values = fields.named.iter().zip(&names).map(|(f, n)| {
                        if is_pinned(f) {
                            let value = value(f, n);
                            quote!(#n: #value)
                        } else {
                            quote!(#n)
                        }
                    });
                    decls.push(quote!(#v { #(#names: #types,)* }));
                    arms.push(quote!(Self::#v { #(#names,)* } => #proj::#v { #(#values,)* }));
                }
                Fields::Unnamed(fields) => {
                    let bindings: Vec<Ident> = (0..fields.unnamed.len())
                        .map(|i| format_ident!("_{}", i))
                        .collect();
                    let types = fields
                        .unnamed
                        .iter()
                        .map(|f| projected_type(f, &mutability));
                    let values = fields
                        .unnamed
                        .iter()
                        .zip(&bindings)
                        .map(|(f, b)| value(f, b));
                    decls.push(quote!(#v(#(#types,)*)));
                    arms.push(quote!(Self::#v(#(#bindings,)*) => #proj::#v(#(#values,)*)));
                }
                Fields::Unit => {
                    decls.push(quote!(#v));
                    arms.push(quote!(Self::#v => #proj::#v));
                }
            }
        }
        (decls, arms)
    };

    let mut types = TokenStream2::new();
    let mut methods = TokenStream2::new();
    if let Some(proj) = &args.project {
        let (decls, arms) = project(proj, quote!(mut));
        types.extend(quote! {
            #vis enum #proj #pin_generics #pin_where {
                #(#decls,)*
            }
        });
        methods.extend(quote! {
            #[inline]
            #vis fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,)
                -> #proj #pin_ty {
                unsafe {
                    match self.get_unchecked_mut() {
                        #(#arms,)*
                    }
                }
            }
        });
    }
    if let Some(proj) = &args.project_ref {
        let (decls, arms) = project(proj, quote!());
        types.extend(quote! {
            #vis enum #proj #pin_generics #pin_where {
                #(#decls,)*
            }
        });
        methods.extend(quote! {
            #[inline]
            #vis fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,)
                -> #proj #pin_ty {
                unsafe {
                    match self.get_ref() {
                        #(#arms,)*
                    }
                }
            }
        });
    }
    let pinned: Vec<&Type> = variants
        .iter()
        .flat_map(|v| v.fields.iter())
        .filter(|f| is_pinned(f))
        .map(|f| &f.ty)
        .collect();
    let unpin = item.unpin(&pinned);
    let drop_guards = item.drop_guards(true);
    let methods = if methods.is_empty() {
        methods
    } else {
        quote!(impl #impl_generics #name #ty_generics #where_clause { #methods })
    };
    quote! {
        #types
        const _: () = {
            extern crate zarnik as _zarnik;

            #methods

            #unpin
            #drop_guards
        };
    }
}

fn expand_pinned_drop(item: ItemImpl) -> syn::Result<TokenStream2> {
    let error = |message: &str| syn::Error::new(Span::call_site(), message);
    let (_, trait_path, _) = item
        .trait_
        .as_ref()
        .ok_or_else(|| error("expected a trait"))?;
    if !trait_path.is_ident("PinnedDrop") {
        return Err(syn::Error::new_spanned(trait_path, "expected `PinnedDrop`"));
    }
    let [ImplItem::Fn(method)] = item.items.as_slice() else {
        return Err(error("expected exactly one method, `drop`"));
    };
    let Some(FnArg::Receiver(receiver)) = method.sig.inputs.first() else {
        return Err(error("expected `self: Pin<&mut Self>`"));
    };
    let self_ty = &*item.self_ty;
    let mut replace = ReplaceSelf { self_ty };
    let mut inner_ty = (*receiver.ty).clone();
    replace.visit_type_mut(&mut inner_ty);
    let mut block = method.block.clone();
    replace.visit_block_mut(&mut block);
    let stmts = &block.stmts;
    let mut inner_generics = inner_generics(&item.generics, &method.sig.generics);
    replace.visit_generics_mut(&mut inner_generics);
    let (impl_generics, _, where_clause) = item.generics.split_for_impl();
    let (own_generics, _, own_where) = method.sig.generics.split_for_impl();
    let (inner_impl, _, inner_where) = inner_generics.split_for_impl();
    Ok(quote! {
        #[doc(hidden)] impl #impl_generics ::zarnik::__private::PinnedDrop for #self_ty #where_clause {
            fn drop #own_generics (#receiver, _: ::zarnik::__private::PinnedDropToken) #own_where {
                fn __drop_inner #inner_impl (__self: #inner_ty) #inner_where {
                    fn __drop_inner() {}
                    #(#stmts)*
                }
                __drop_inner(self);
            }
        }
    })
}

/// The inner function's generics: the block's, and then the method's own (lifetimes first),
/// with their where clauses together.
fn inner_generics(block: &Generics, own: &Generics) -> Generics {
    if own.params.is_empty() && own.where_clause.is_none() {
        return block.clone();
    }
    let params = block.params.iter().chain(&own.params);
    let lifetimes = params
        .clone()
        .filter(|p| matches!(p, GenericParam::Lifetime(_)));
    let others = params.filter(|p| !matches!(p, GenericParam::Lifetime(_)));
    let predicates = [&block.where_clause, &own.where_clause]
        .into_iter()
        .flatten()
        .flat_map(|w| &w.predicates);
    let mut generics = Generics {
        params: lifetimes.chain(others).cloned().collect(),
        ..Generics::default()
    };
    let predicates: Punctuated<WherePredicate, Token![,]> = predicates.cloned().collect();
    if !predicates.is_empty() {
        generics.make_where_clause().predicates = predicates;
    }
    generics
}

/// Rewrites the body of `drop` for the inner function: `self` becomes `__self`, `Self` the
/// implementing type (`<Type>::` in front of a path), also inside macro calls; nested items
/// keep theirs.
struct ReplaceSelf<'a> {
    self_ty: &'a Type,
}

impl ReplaceSelf<'_> {
    fn replace_tokens(&self, tokens: TokenStream2) -> TokenStream2 {
        let mut out = TokenStream2::new();
        let mut iter = tokens.into_iter().peekable();
        while let Some(tree) = iter.next() {
            match tree {
                TokenTree::Ident(ident) if ident == "self" => {
                    out.extend(quote!(__self));
                }
                TokenTree::Ident(ident) if ident == "Self" => {
                    let self_ty = self.self_ty;
                    let path_follows =
                        matches!(iter.peek(), Some(TokenTree::Punct(p)) if p.as_char() == ':');
                    if path_follows {
                        out.extend(quote!(<#self_ty>));
                    } else {
                        self_ty.to_tokens(&mut out);
                    }
                }
                TokenTree::Group(group) => {
                    let mut inner =
                        Group::new(group.delimiter(), self.replace_tokens(group.stream()));
                    inner.set_span(group.span());
                    out.extend([TokenTree::Group(inner)]);
                }
                other => out.extend([other]),
            }
        }
        out
    }
}

impl VisitMut for ReplaceSelf<'_> {
    fn visit_type_mut(&mut self, ty: &mut Type) {
        if let Type::Path(path) = ty {
            if path.qself.is_none() && path.path.is_ident("Self") {
                *ty = self.self_ty.clone();
                return;
            }
        }
        visit_mut::visit_type_mut(self, ty);
    }

    fn visit_expr_mut(&mut self, expr: &mut Expr) {
        if let Expr::Path(path) = expr {
            if path.qself.is_none() && path.path.is_ident("self") {
                let ident = Ident::new("__self", Span::call_site());
                path.path.segments[0].ident = ident;
                return;
            }
            let segments = &path.path.segments;
            if path.qself.is_none() && segments.len() > 1 && segments[0].ident == "Self" {
                let self_ty = self.self_ty;
                let rest = segments.iter().skip(1);
                *expr = parse_quote!(<#self_ty>::#(#rest)::*);
                return;
            }
        }
        visit_mut::visit_expr_mut(self, expr);
    }

    fn visit_macro_mut(&mut self, mac: &mut syn::Macro) {
        let tokens = std::mem::take(&mut mac.tokens);
        mac.tokens = self.replace_tokens(tokens);
    }

    fn visit_item_mut(&mut self, _: &mut syn::Item) {}
}
