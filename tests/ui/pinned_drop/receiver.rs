// A rejected block is dropped, and with it the only use of its imports.
#![allow(unused_imports)]

use std::pin::Pin;
use zarnik::{pinned_drop, zarnik};

#[zarnik(PinnedDrop)]
struct NoArgument {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for NoArgument {
    fn drop() {}
}

#[zarnik(PinnedDrop)]
struct TwoArguments {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for TwoArguments {
    fn drop(self: Pin<&mut Self>, reason: &str) {}
}

#[zarnik(PinnedDrop)]
struct RefMut {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for RefMut {
    fn drop(&mut self) {}
}

#[zarnik(PinnedDrop)]
struct ByValue {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for ByValue {
    fn drop(self) {}
}

#[zarnik(PinnedDrop)]
struct SharedPin {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for SharedPin {
    fn drop(self: Pin<&Self>) {}
}

#[zarnik(PinnedDrop)]
struct NamedType {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for NamedType {
    fn drop(self: Pin<&mut NamedType>) {}
}

#[zarnik(PinnedDrop)]
struct Boxed {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for Boxed {
    fn drop(self: Box<Self>) {}
}

#[zarnik(PinnedDrop)]
struct NotSelf {
    #[pin]
    field: u8,
}

#[pinned_drop]
impl PinnedDrop for NotSelf {
    fn drop(this: Pin<&mut Self>) {}
}

fn main() {}
