# What ./run, ./test and bench/run share: installing the packages and building. Source it after
# setting $repo to the repository's root. Everything here talks on standard error.

install_packages() {
    local wanted missing
    mapfile -t wanted < <(grep -v '^#' "$repo/cmake/packages.txt")

    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        [ -z "${PACKAGES_INSTALLED:-}" ] || return 0
        echo "This is not a Debian system. Install what stands for these packages, then set" >&2
        echo "PACKAGES_INSTALLED=1 and try again: ${wanted[*]}" >&2
        exit 1
    fi

    mapfile -t missing < <(printf '%s\n' "${wanted[@]}" | grep -vxFf <(
        dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
            sed -n 's/^installed //p'))
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing missing packages: ${missing[*]}" >&2
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    [ "$(id -u)" = 0 ] || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET TARGET...: silent when there is nothing to do.
build() {
    local preset=$1
    shift
    install_packages
    local folder=$repo/build/$preset
    if [ -n "${CI:-}" ]; then
        # A folder configured earlier keeps its cached choice, so CI sets it on every build.
        cmake -S "$repo" --preset "$preset" -DWARNINGS_AS_ERRORS=ON >&2
    elif [ ! -f "$folder/build.ninja" ]; then
        cmake -S "$repo" --preset "$preset" >&2
    fi
    # The filter drops what Ninja says even when it has nothing to do.
    cmake --build "$folder" --target "$@" 2>&1 |
        { grep --line-buffered -vE 'Re-checking globbed directories|^ninja: no work to do' || true; } >&2
}
