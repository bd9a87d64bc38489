#[zarnik(UnsafeUnpin, project = EP)]
enum Either<L, R> {
    Left(#[pin] L),
    Right { #[pin] r: R, n: u32 },
    Neither,
}
