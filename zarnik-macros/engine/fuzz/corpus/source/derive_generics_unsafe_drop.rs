#[zarnik(UnsafeUnpin, PinnedDrop)]
pub(crate) struct Gen<'a, T: Clone + 'a, U: Default = u8, const N: usize = 3> where T: Copy {
    #[pin] a: &'a T, b: [u8; N], pub c: U }
