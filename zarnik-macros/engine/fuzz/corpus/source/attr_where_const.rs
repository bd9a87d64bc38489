#[zarnik(project = Proj, project_ref = ProjRef, project_replace = ProjOwn)]
#[derive(Debug)]
#[repr(C)]
pub(crate) struct Wrapper<'a, T: ?Sized + 'a, const N: usize = 3>
where
    T: Iterator<Item = [u8; N]>,
{
    /// The inner value.
    #[pin]
    pub inner: &'a mut T,
    #[cfg(feature = "x")]
    count: [u8; { N + 1 }],
    f: fn(&'a u8) -> Option<Box<dyn Fn() + Send + 'static>>,
}
