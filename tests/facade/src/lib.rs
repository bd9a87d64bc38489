//! A facade over zarnik: it re-exports the runtime crate, so that its users need no
//! dependency of their own on zarnik, and wraps the attribute in a `macro_rules!` front door.
#![no_std]

pub use zarnik;

/// `#[zarnik]` through the facade: the item, with the runtime named through `$crate`.
#[macro_export]
macro_rules! pinned {
    ($(#[$attr:meta])* $vis:vis struct $($rest:tt)*) => {
        #[$crate::zarnik::zarnik(crate = $crate::zarnik)]
        $(#[$attr])* $vis struct $($rest)*
    };
}

/// The same with arguments of `#[zarnik]` before the item.
#[macro_export]
macro_rules! pinned_with {
    (($($args:tt)*) $($item:tt)*) => {
        #[$crate::zarnik::zarnik(crate = $crate::zarnik, $($args)*)]
        $($item)*
    };
}
