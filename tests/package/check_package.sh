#!/usr/bin/env bash
# check_package.sh: builds the .deb with scripts/package.sh and checks it as Debian would: lintian, hardening, repeatable bytes, manual page, changelog and copyright.
# SPDX-License-Identifier: MIT
# Usage: check_package.sh SOURCE_DIR WORK_DIR
set -euo pipefail

src=${1:?usage: check_package.sh SOURCE_DIR WORK_DIR}
work=${2:?usage: check_package.sh SOURCE_DIR WORK_DIR}
for tool in lintian hardening-check dpkg-deb dpkg-parsechangelog man readelf cmp appstreamcli appstream-util; do
    command -v "$tool" >/dev/null || { echo "check_package.sh: $tool is not installed (bash scripts/deps.sh test)" >&2; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

build=$work/build
mkdir -p "$work"
rm -f "$build"/zenkolky_*.deb
bash "$src/scripts/package.sh" "$build" >"$work/package.log" 2>&1 || { cat "$work/package.log"; echo "FAIL: scripts/package.sh"; exit 1; }
debs=("$build"/zenkolky_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package in $build: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "package: $deb"

# --- The same sources make the same bytes, whenever the files were last written ---
cp "$deb" "$work/first.deb"
sleep 1
touch "$build/src/zenkolky" "$build/packaging/changelog.gz" "$build/packaging/zenkolky.6.gz"
bash "$src/scripts/package.sh" "$build" >"$work/package-again.log" 2>&1 || { cat "$work/package-again.log"; echo "FAIL: scripts/package.sh, second run"; exit 1; }
if cmp "$work/first.deb" "$deb"; then
    pass "a second cpack run gives the same bytes"
else
    fail "a second cpack run gives a different package"
fi

# --- lintian, pedantic and informational tags included: none may show ---
lintian_output=$(lintian --info --display-info --pedantic "$deb" 2>&1) || true
echo "$lintian_output" | grep -v '^N:' || true
tags=$(grep -cE '^[EWIPXCO]: ' <<<"$lintian_output" || true)
check "lintian reports no tag (errors, warnings, info and pedantic)" "$tags" 0
grep -qE '^(E|W): ' <<<"$lintian_output" && fail "lintian has errors or warnings" || true

# --- What an installation holds ---
root=$work/root
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/zenkolky
[ -x "$program" ] && pass "the program is in /usr/games" || fail "no executable /usr/games/zenkolky in the package"

# Control flow protection is not among the flags Debian 12's dpkg-buildflags gives.
# Fortification is judged on its own below.
hardening=$(hardening-check --nocfprotection --nofortify "$program" 2>&1) && pass "hardening-check passes" \
    || fail "hardening-check fails"
echo "$hardening"
for feature in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' 'Immediate binding'; do
    grep -q "^ $feature: yes" <<<"$hardening" && pass "$feature" || fail "$feature is not yes"
done
# A fortified call shows only where the compiler knows the bounds of what is written. A
# program with no such call is reported as "only unprotected functions found"; then
# every compile of the program must still have asked for fortification.
compiles=$(ninja -C "$build" -t commands zenkolky | grep -e ' -c ' || true)
if grep -q "^ Fortify Source functions: yes" <<<"$hardening"; then
    pass "Fortify Source functions"
elif grep -q "^ Fortify Source functions: no, only unprotected functions found" <<<"$hardening" \
    && [ -n "$compiles" ] && ! grep -v -e '-D_FORTIFY_SOURCE=[23]' <<<"$compiles" | grep -q .; then
    pass "Fortify Source asked for in all $(wc -l <<<"$compiles") compiles (no call has bounds to check)"
else
    fail "Fortify Source functions is not yes"
fi
if readelf -S --wide "$program" | grep -q '\.comment'; then
    fail "the program still has a .comment section"
else
    pass "no .comment section"
fi

version=$(dpkg-deb -f "$deb" Version)
check "zenkolky --version from the package" "$("$program" --version)" "zenkolky ${version%.*}"

# --- The manual page: renders without a warning, names every option the program does, and
#     every file it lists is in the package ---
manpage=$root/usr/share/man/man6/zenkolky.6.gz
[ -f "$manpage" ] || { echo "FAIL: no manual page"; exit 1; }
# A terminal without Czech letters (the C locale) must not get warnings either.
for locale in C.UTF-8 C; do
    LC_ALL=$locale MANWIDTH=200 man --warnings -l "$manpage" >"$work/man-$locale.txt" 2>"$work/man-warnings.txt"
    if [ -s "$work/man-warnings.txt" ]; then
        fail "man warns in the $locale locale: $(cat "$work/man-warnings.txt")"
    else
        pass "the manual page renders without a warning in the $locale locale"
    fi
done
# The Czech words read in both locales: plain letters where the terminal has no Czech ones
# (the C locale), never a "?" in their place.
declare -A czech_words=([C]='piskvorky|Nova hra|Zavrit' [C.UTF-8]='piškvorky|Nová hra|Zavřít')
for locale in C C.UTF-8; do
    text=$(tr -s ' \n' '  ' <"$work/man-$locale.txt")
    if grep -q '?' <<<"$text"; then
        fail "the manual page shows \"?\" in the $locale locale: $(grep -o '.\{0,20\}?.\{0,20\}' <<<"$text" | head -n 3)"
    else
        pass "no \"?\" in the manual page in the $locale locale"
    fi
    IFS='|' read -ra words <<<"${czech_words[$locale]}"
    for word in "${words[@]}"; do
        grep -qF "$word" <<<"$text" && pass "\"$word\" in the $locale locale" || fail "no \"$word\" in the $locale locale"
    done
done
man_text=$(cat "$work/man-C.UTF-8.txt")
grep -q '^ *zenkolky - five in a row' <<<"$man_text" && pass "the manual page's NAME line" || fail "no NAME line in the manual page"
mapfile -t options < <("$program" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[ ${#options[@]} -ge 4 ] || fail "--help names only ${#options[@]} options: ${options[*]}"
for option in "${options[@]}"; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$man_text" && pass "the manual page names $option" || fail "the manual page does not name $option"
done
mapfile -t listed < <(grep -oE '^ +/usr/[^ ]+' <<<"$man_text" | tr -d ' ')
[ ${#listed[@]} -ge 4 ] || fail "the manual page lists only ${#listed[@]} files"
for path in "${listed[@]}"; do
    # The icons' line is a pattern.
    matches=$(compgen -G "$root$path" | wc -l || true)
    [ "$matches" -ge 1 ] && pass "listed file $path is in the package" || fail "listed file $path is not in the package"
done

# --- The software centres' data passes both validators, with no note but the plain http://
#     of the .example addresses the settings default to ---
metainfo=$root/usr/share/metainfo/cz.orvsoftware.zenkolky.metainfo.xml
for validation in "appstreamcli|validate|--pedantic|--no-net" "appstream-util|validate-relax|--nonet"; do
    tool=${validation%%|*}
    if cmake -DTOOL="$tool" -DPACKAGE="$tool" "-DARGS=${validation#*|}|$metainfo" -DEXAMPLE_ADDRESSES=ON \
        -P "$src/tests/install/run_tool.cmake" >"$work/$tool.log" 2>&1; then
        pass "${validation//|/ } passes"
    else
        cat "$work/$tool.log"
        fail "${validation//|/ } fails"
    fi
done

# --- The changelog names this version; the copyright file carries the LICENSE's terms ---
zcat "$root/usr/share/doc/zenkolky/changelog.gz" >"$work/changelog"
check "the changelog's latest version" "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" "$version"
copyright=$root/usr/share/doc/zenkolky/copyright
check "the copyright file's format" "$(head -n 1 "$copyright")" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
terms_in_package=$(sed -n '/^ Permission is hereby granted/,$p' "$copyright" | sed 's/^ \.$//; s/^ //')
terms_in_licence=$(sed -n '/^Permission is hereby granted/,$p' "$src/LICENSE")
check "the copyright file's licence terms are the LICENSE's" "$terms_in_package" "$terms_in_licence"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All package checks passed"
