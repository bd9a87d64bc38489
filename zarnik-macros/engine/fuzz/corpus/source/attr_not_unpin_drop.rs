#[zarnik(!Unpin, PinnedDrop)]
struct Tuple<T, U>(#[pin] T, U, (), [T; 0]);
