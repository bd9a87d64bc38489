#[zarnik(project = NodeProj)]
pub struct Node<'a, T: Into<Self>, const N: usize>
where
    Self: Sized,
    Vec<Self>: Clone,
{
    #[pin]
    next: Option<Box<Self>>,
    parent: *const Self,
    items: [Self; 0],
    len: [u8; core::mem::size_of::<Self>()],
    call: fn(&'a Self) -> Box<dyn Fn(Self) -> T + Send>,
    assoc: <Self as Iterator>::Item,
    counted: [T; N],
}
