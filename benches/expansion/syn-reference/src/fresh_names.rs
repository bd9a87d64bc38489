//! zarnik's later output, for `PinnedDrop` and `project_replace` structs: the expansion names
//! its bindings `__field0`, `__field1`, .. and the packed check's argument `__this`, apart
//! from the user's names; field types go out as written; `PinnedDrop` implements `Drop`
//! through the private trait, whose empty implementation is otherwise written without a
//! method; `#[pinned_drop]` leaves the body in the user's method.

use proc_macro2::{Span, TokenStream as TokenStream2};
use quote::{format_ident, quote};
use syn::punctuated::Punctuated;
use syn::{parse_quote, Attribute, Field, FnArg, Ident, ImplItem, ItemImpl, Path, Token, Type};

use crate::{is_pinned, packed_check_generics, Args, Item};

/// `name: Pin<&'pin mut T>` or `name: &'pin mut T`, for `mutability` `mut` or nothing.
fn projected_type(field: &Field, mutability: &TokenStream2) -> TokenStream2 {
    let ty = &field.ty;
    if is_pinned(field) {
        quote!(::zarnik::__private::Pin<&'pin #mutability #ty>)
    } else {
        quote!(&'pin #mutability #ty)
    }
}

pub(crate) fn expand_struct(
    item: &Item<'_>,
    args: &Args,
    fields: &Punctuated<Field, Token![,]>,
) -> TokenStream2 {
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
    let bindings: Vec<Ident> = (0..fields.len())
        .map(|i| format_ident!("__field{}", i))
        .collect();
    let mut_types = fields.iter().map(|f| projected_type(f, &quote!(mut)));
    let ref_types = fields.iter().map(|f| projected_type(f, &quote!()));
    let values: Vec<TokenStream2> = fields
        .iter()
        .zip(&bindings)
        .map(|(f, b)| {
            if is_pinned(f) {
                quote!(_zarnik::__private::Pin::new_unchecked(#b))
            } else {
                quote!(#b)
            }
        })
        .collect();
    let pinned: Vec<&Type> = fields
        .iter()
        .filter(|f| is_pinned(f))
        .map(|f| &f.ty)
        .collect();
    let (unbounded, packed_where) = packed_check_generics(&input.generics);

    let mut owned_type = TokenStream2::new();
    let mut replace_method = TokenStream2::new();
    let mut packed_return = TokenStream2::new();
    let mut packed_panic = TokenStream2::new();
    if args.project_replace {
        let owned = format_ident!("__{}ProjectionOwned", name);
        let owned_types = fields.iter().map(|f| {
            let ty = &f.ty;
            if is_pinned(f) {
                quote!(::zarnik::__private::PhantomData<#ty>)
            } else {
                quote!(#ty)
            }
        });
        let owned_values = fields.iter().zip(&bindings).map(|(f, b)| {
            if is_pinned(f) {
                quote!(_zarnik::__private::PhantomData)
            } else {
                quote!(_zarnik::__private::ptr::read(#b))
            }
        });
        let dropped = fields
            .iter()
            .zip(&bindings)
            .filter(|(f, _)| is_pinned(f))
            .map(|(_, b)| b);
        // The owned projection holds the unpinned last field, which must be sized too.
        let tail = fields.last().filter(|f| !is_pinned(f)).map(|f| {
            let ty = &f.ty;
            quote!(for<'pin> (#ty): ::core::marker::Sized,)
        });
        owned_type = quote! {
            #vis struct #owned #impl_generics #where_clause {
                #(#names: #owned_types,)*
            }
        };
        replace_method = quote! {
            #[inline]
            #vis fn project_replace(
                self: _zarnik::__private::Pin<&mut Self>,
                __replacement: Self,
            ) -> #owned #ty_generics
            where for<'pin> Self: ::core::marker::Sized, #tail
            {
                unsafe {
                    let __self_ptr: *mut Self = self.get_unchecked_mut();
                    let __guard =
                        _zarnik::__private::UnsafeOverwriteGuard::new(__self_ptr, __replacement,);
                    let Self { #(#names: #bindings,)* } = &mut *__self_ptr;
                    let __result = #owned { #(#names: #owned_values,)* };
                    #({ let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new(#dropped); })*
                    __result
                }
            }
        };
        packed_return = quote!(-> #name #ty_generics);
        packed_panic = quote!(::core::panic!());
    }

    let unpin = item.unpin(&pinned);
    let drop = if args.pinned_drop {
        quote! {
            impl #impl_generics _zarnik::__private::Drop for #name #ty_generics #where_clause {
                fn drop(&mut self) {
                    unsafe {
                        _zarnik::__private::PinnedDrop::drop(
                            _zarnik::__private::Pin::new_unchecked(self),
                            _zarnik::__private::PinnedDropToken::new()
                        );
                    }
                }
            }
        }
    } else {
        item.drop_guards(false)
    };
    quote! {
        const _: () = {
            extern crate zarnik as _zarnik;

            #vis struct #proj #pin_generics #pin_where {
                #(#names: #mut_types,)*
            }

            #vis struct #proj_ref #pin_generics #pin_where {
                #(#names: #ref_types,)*
            }

            #owned_type

            impl #impl_generics #name #ty_generics #where_clause {
                #[inline]
                #vis fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,)
                    -> #proj #pin_ty {
                    unsafe {
                        let Self { #(#names: #bindings,)* } = self.get_unchecked_mut();
                        #proj { #(#names: #values,)* }
                    }
                }
                #[inline]
                #vis fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,)
                    -> #proj_ref #pin_ty {
                    unsafe {
                        let Self { #(#names: #bindings,)* } = self.get_ref();
                        #proj_ref { #(#names: #values,)* }
                    }
                }
                #replace_method
            }

            fn __assert_not_repr_packed <#(#unbounded),*> (__this: &#name #ty_generics)
                #packed_return #packed_where {
                #(let _ = &__this.#names;)*
                #packed_panic
            }

            #unpin
            #drop
        };
    }
}

/// `impl PinnedDrop for T { fn drop(self: Pin<&mut Self>) { .. } }` becomes the private
/// trait's implementation, its `drop` taking the token only unsafe code can make.
pub(crate) fn expand_pinned_drop(mut item: ItemImpl) -> syn::Result<TokenStream2> {
    let error = |message: &str| syn::Error::new(Span::call_site(), message);
    let Some((_, trait_path, _)) = item.trait_.as_mut() else {
        return Err(error("expected a trait"));
    };
    if !trait_path.is_ident("PinnedDrop") {
        return Err(syn::Error::new_spanned(trait_path, "expected `PinnedDrop`"));
    }
    let private: Path = parse_quote!(::zarnik::__private::PinnedDrop);
    *trait_path = private;
    let [ImplItem::Fn(method)] = item.items.as_mut_slice() else {
        return Err(error("expected exactly one method, `drop`"));
    };
    if !matches!(method.sig.inputs.first(), Some(FnArg::Receiver(_))) {
        return Err(error("expected `self: Pin<&mut Self>`"));
    }
    let token: FnArg = parse_quote!(_: ::zarnik::__private::PinnedDropToken);
    method.sig.inputs.push(token);
    let hidden: Attribute = parse_quote!(#[doc(hidden)]);
    item.attrs.insert(0, hidden);
    Ok(quote!(#item))
}
