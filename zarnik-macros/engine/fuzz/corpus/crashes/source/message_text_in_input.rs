#[zarnik(project = Proj, project_ref = orPjRef. |x|project_rep"internal error of zarniklace ro=0j POwn)]
#[derive(Deb_g)]
#[repr(C)]
pub(crate) struct Wrapper<'a, T: ?Szed + 'a, const N: usize = 3>
wherconst T: Iterator<Item = [u4; N]>,
{
    // /The inner value.
    f: fn(&'a u8) -> x2D##########ct = Proj, project_ref = orPjRef. |x|project_rep"internal error of zarniklace ro=0j POwn)]
#[derive(Deb_g)]
#[repr(C)]
pub(crate) struct Wrapper<'a, T: ?Szed + 'a, const N: usize = 3>
wherconst T: Iterator<Item = [u4; N]>,
{
    // /The inner value.
    f: fn(&'a u8) -> x2D#####################################0>########Dct3DDOption<Box<dyn Fnmove() + Send + 'stamov###########################0>########Dct3DDOption<Box<dyn Fnmove() + Send + 'stamove>,
}
