# shellcheck shell=bash disable=SC2154  # the caller sets the variables
# The temporary cargo workspace of client crates that benches/expansion.sh and
# benches/whole_check.sh measure: one crate per item kind and variant, named
# c-«variant»-«kind», built against this repository's zarnik (variants zarnik
# and plain) or against a reference macro (syn, floor) and the runtime its
# fixed output names. Sourced; it needs $work, $zarnik_dir and $macros_dir,
# and the caller's `item KIND I [plain]`, which writes item number I, and
# `imports VARIANT`, which writes the `use` line of the variant's macros.

# Writes the clients of the kinds and variants in the arrays `kinds` and
# `variants`, $1 items each, and the workspace around them; $2, if given, is
# appended to the workspace's manifest.
write_clients() {
    local count=$1 extra=${2:-} members=() kind variant name deps plain i
    for kind in "${kinds[@]}"; do
        for variant in "${variants[@]}"; do
            name=c-$variant-${kind//_/-}
            members+=("\"$name\"")
            mkdir -p "$work/$name/src"
            # The references' fixed output names the runtime as it was when it was frozen.
            case $variant in
            zarnik | plain) deps="zarnik = { path = \"$zarnik_dir\" }" ;;
            *) deps="zarnik = { package = \"zarnik-reference-runtime\", path = \"$macros_dir/reference-runtime\" }" ;;
            esac
            [ "$variant" = syn ] && deps+=$'\n'"syn-reference = { path = \"$macros_dir/syn-reference\" }"
            [ "$variant" = floor ] && deps+=$'\n'"expansion-floor = { path = \"$macros_dir/floor\" }"
            cat >"$work/$name/Cargo.toml" <<MANIFEST
[package]
name = "$name"
version = "0.0.0"
edition = "2021"
publish = false

[dependencies]
$deps
MANIFEST
            {
                echo '#![allow(dead_code, unused_imports)]'
                echo 'use core::pin::Pin;'
                imports "$variant"
                plain=
                [ "$variant" = plain ] && plain=plain
                for ((i = 0; i < count; i++)); do item "$kind" "$i" $plain; done
            } >"$work/$name/src/lib.rs"
        done
    done
    {
        echo '[workspace]'
        echo 'resolver = "2"'
        echo "members = [$(IFS=,; echo "${members[*]}")]"
        [ -z "$extra" ] || printf '\n%s\n' "$extra"
    } >"$work/Cargo.toml"
    # The versions of syn, quote and proc-macro2 measured are the reference's locked ones.
    cp "$macros_dir/Cargo.lock" "$work/Cargo.lock"
}

# Builds the workspace's dependencies (offline when cargo has everything
# cached already; the first run may download syn) and fails when the build
# holds any crate other than the clients, zarnik's, the references' and
# syn's.
build_clients() {
    cargo fetch --quiet --offline 2>/dev/null || cargo fetch --quiet
    cargo check --quiet --offline --workspace
    local expected='c-.*|zarnik|zarnik-reference-runtime|zarnik-bridge|zarnik-macros|syn-reference|expansion-floor|syn|quote|proc-macro2|unicode-ident'
    local unexpected
    unexpected=$(cargo tree --offline --workspace --edges all --prefix none --format '{p}' |
        awk '{ print $1 }' | sort -u | grep -Evx "$expected" || true)
    if [ -n "$unexpected" ]; then
        echo "error: unexpected crates in the benchmark's dependencies: $(tr '\n' ' ' <<<"$unexpected")" >&2
        exit 1
    fi
}
