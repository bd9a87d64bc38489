// The hidden derive used directly.
#[derive(zarnik::__private::__ZarnikInternalDerive)]
struct NoArguments {
    #[pin]
    a: u8,
}

#[derive(zarnik::__private::__ZarnikInternalDerive)]
#[pin(x)]
struct ForeignPin {
    #[pin]
    a: u8,
}

#[derive(zarnik::__private::__ZarnikInternalDerive)]
#[pin(__private())]
union Union {
    a: u8,
}

fn main() {}
