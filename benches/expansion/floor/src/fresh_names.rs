//! The later output, for `PinnedDrop` and `project_replace` structs and
//! `#[pinned_drop_in_place]`, as the syn reference's `fresh_names` writes it: bindings
//! `__field0`, `__field1`, .. and `__this`, field types as written, `Drop` through the private
//! trait for `PinnedDrop`, the `drop` body left where it is.

use proc_macro::{TokenStream, TokenTree};

use crate::scan::{self, Field};
use crate::tokens::{Out, Template};
use crate::{drop_guards, unpin_only, value, Item, CONST_BLOCK};

static STRUCT: Template = Template::new(
    "$vis struct $proj<'pin, $G> where $name<$TG>: 'pin { $mut_fields }

    $vis struct $proj_ref<'pin, $G> where $name<$TG>: 'pin { $ref_fields }

    $owned

    impl<$G> $name<$TG> {
        #[inline]
        $vis fn project<'pin>(self: _zarnik::__private::Pin<&'pin mut Self>,)
            -> $proj<'pin, $TG> {
            unsafe {
                let Self { $bindings } = self.get_unchecked_mut();
                $proj { $values }
            }
        }
        #[inline]
        $vis fn project_ref<'pin>(self: _zarnik::__private::Pin<&'pin Self>,)
            -> $proj_ref<'pin, $TG> {
            unsafe {
                let Self { $bindings } = self.get_ref();
                $proj_ref { $values }
            }
        }
        $replace
    }

    fn __assert_not_repr_packed<$G>(__this: &$name<$TG>) $packed_return { $borrows $packed_panic }",
);

static PIN_MUT: Template = Template::new("::zarnik::__private::Pin<&'pin mut $ty>");
static PIN_REF: Template = Template::new("::zarnik::__private::Pin<&'pin $ty>");
static MUT: Template = Template::new("&'pin mut $ty");
static REF: Template = Template::new("&'pin $ty");
static BORROW: Template = Template::new("let _ = &__this.$f;");

static OWNED: Template = Template::new("$vis struct $owned<$G> { $owned_fields }");
static PHANTOM: Template = Template::new("::zarnik::__private::PhantomData<$ty>");
static REPLACE: Template = Template::new(
    "#[inline]
    $vis fn project_replace(self: _zarnik::__private::Pin<&mut Self>, __replacement: Self,)
        -> $owned<$TG>
    where for<'pin> Self: ::core::marker::Sized, $tail
    {
        unsafe {
            let __self_ptr: *mut Self = self.get_unchecked_mut();
            let __guard = _zarnik::__private::UnsafeOverwriteGuard::new(__self_ptr, __replacement,);
            let Self { $bindings } = &mut *__self_ptr;
            let __result = $owned { $owned_values };
            $dropped
            __result
        }
    }",
);
static PHANTOM_VALUE: Template = Template::new("_zarnik::__private::PhantomData");
static TAIL_SIZED: Template = Template::new("for<'pin> ($ty): ::core::marker::Sized,");
static READ: Template = Template::new("_zarnik::__private::ptr::read($b)");
static DROP_IN_PLACE: Template =
    Template::new("{ let __guard = _zarnik::__private::UnsafeDropInPlaceGuard::new($b); }");
static PACKED_RETURN: Template = Template::new("-> $name<$TG>");
static PACKED_PANIC: Template = Template::new("::core::panic!()");

static DROP: Template = Template::new(
    "impl<$G> _zarnik::__private::Drop for $name<$TG> {
        fn drop(&mut self) {
            unsafe {
                _zarnik::__private::PinnedDrop::drop(
                    _zarnik::__private::Pin::new_unchecked(self),
                    _zarnik::__private::PinnedDropToken::new()
                );
            }
        }
    }",
);
static DROP_GUARDS: Template = Template::new(
    "trait $must {}
    impl<T: ?Sized + _zarnik::__private::Drop> $must for T {}
    impl<$G> $must for $name<$TG> {}
    #[doc(hidden)]
    impl<$G> _zarnik::__private::PinnedDrop for $name<$TG> {}",
);

fn binding(i: usize) -> String {
    format!("__field{i}")
}

/// `a: Type, b: Type,` of a projection, the types as written.
fn projected_fields(fields: &[Field], mutable: bool, out: &mut Out) {
    for field in fields {
        out.ident(field.name.as_deref().unwrap());
        out.punct(':');
        let template = match (field.pinned, mutable) {
            (true, true) => &PIN_MUT,
            (true, false) => &PIN_REF,
            (false, true) => &MUT,
            (false, false) => &REF,
        };
        out.emit(template, &mut |_, out| out.copy_all(&field.ty));
        out.punct(',');
    }
}

/// `a: __field0, b: __field1,`, with each binding passed through `value`.
fn fields_with(fields: &[Field], out: &mut Out, value: &dyn Fn(&Field, &str, &mut Out)) {
    for (i, field) in fields.iter().enumerate() {
        out.ident(field.name.as_deref().unwrap());
        out.punct(':');
        value(field, &binding(i), out);
        out.punct(',');
    }
}

pub fn expand_struct(item: &Item, fields: &[Field], out: &mut Out) {
    let pinned: Vec<&Field> = fields.iter().filter(|f| f.pinned).collect();
    let owned = format!("__{}ProjectionOwned", item.name);
    let replace = item.project_replace;
    out.emit(&CONST_BLOCK, &mut |_, out| {
        out.emit(&STRUCT, &mut |hole, out| match hole {
            "proj" => out.ident(&format!("__{}Projection", item.name)),
            "proj_ref" => out.ident(&format!("__{}ProjectionRef", item.name)),
            "mut_fields" => projected_fields(fields, true, out),
            "ref_fields" => projected_fields(fields, false, out),
            "bindings" => fields_with(fields, out, &|_, b, out| out.ident(b)),
            "values" => fields_with(fields, out, &|f, b, out| value(f, b, out)),
            "owned" if replace => out.emit(&OWNED, &mut |hole, out| match hole {
                "owned" => out.ident(&owned),
                "owned_fields" => {
                    for field in fields {
                        out.ident(field.name.as_deref().unwrap());
                        out.punct(':');
                        if field.pinned {
                            out.emit(&PHANTOM, &mut |_, out| out.copy_all(&field.ty));
                        } else {
                            out.copy_all(&field.ty);
                        }
                        out.punct(',');
                    }
                }
                _ => item.fill(hole, out),
            }),
            "replace" if replace => out.emit(&REPLACE, &mut |hole, out| match hole {
                "owned" => out.ident(&owned),
                "tail" => {
                    if let Some(last) = fields.last().filter(|f| !f.pinned) {
                        out.emit(&TAIL_SIZED, &mut |_, out| out.copy_all(&last.ty));
                    }
                }
                "bindings" => fields_with(fields, out, &|_, b, out| out.ident(b)),
                "owned_values" => fields_with(fields, out, &|f, b, out| {
                    if f.pinned {
                        out.emit(&PHANTOM_VALUE, &mut |_, _| {});
                    } else {
                        out.emit(&READ, &mut |_, out| out.ident(b));
                    }
                }),
                "dropped" => {
                    for (i, field) in fields.iter().enumerate() {
                        if field.pinned {
                            out.emit(&DROP_IN_PLACE, &mut |_, out| out.ident(&binding(i)));
                        }
                    }
                }
                _ => item.fill(hole, out),
            }),
            "owned" | "replace" => {}
            "borrows" => {
                for field in fields {
                    out.emit(&BORROW, &mut |_, out| {
                        out.ident(field.name.as_deref().unwrap())
                    });
                }
            }
            "packed_return" if replace => {
                out.emit(&PACKED_RETURN, &mut |hole, out| item.fill(hole, out))
            }
            "packed_panic" if replace => out.emit(&PACKED_PANIC, &mut |_, _| {}),
            "packed_return" | "packed_panic" => {}
            _ => item.fill(hole, out),
        });
        unpin_only(item, &pinned, out);
        if item.pinned_drop {
            out.emit(&DROP, &mut |hole, out| item.fill(hole, out));
        } else {
            drop_guards(item, &DROP_GUARDS, out);
        }
    });
}

static PINNED_DROP: Template = Template::new(
    "#[doc(hidden)] impl<$G> ::zarnik::__private::PinnedDrop for $ty {
        fn drop($receiver, _: ::zarnik::__private::PinnedDropToken) $body
    }",
);

/// `impl<..> PinnedDrop for Type { fn drop(self: Pin<&mut Self>) { body } }`: the private
/// trait's implementation, the token added to `drop`, the body handed on as it is.
pub fn pinned_drop(input: TokenStream) -> TokenStream {
    let trees: Vec<TokenTree> = input.into_iter().collect();
    let (generics, after) = scan::generics(&trees, 1);
    // `PinnedDrop for Type { .. }`
    let ty = &trees[after + 2..trees.len() - 1];
    let Some(TokenTree::Group(block)) = trees.last() else {
        panic!("expected the impl's block");
    };
    let method: Vec<TokenTree> = block.stream().into_iter().collect();
    let (Some(TokenTree::Group(receiver)), Some(body)) = (method.get(2), method.get(3)) else {
        panic!("expected `fn drop(self: Pin<&mut Self>) {{ .. }}`");
    };
    let mut out = Out::new();
    out.emit(&PINNED_DROP, &mut |hole, out| match hole {
        "G" => out.copy_all(&generics),
        "ty" => out.copy_all(ty),
        "receiver" => out.copy_all(&receiver.stream().into_iter().collect::<Vec<_>>()),
        "body" => out.copy(body),
        _ => panic!("no value for ${hole}"),
    });
    out.finish()
}
