#!/usr/bin/env bash
# check_package.sh: builds the .deb with scripts/package.sh and checks it as Debian would: lintian, hardening, repeatable bytes, manual pages, changelog and copyright.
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
touch "$build/src/zenkolky" "$build/src/brain/pbrain-zenkolky" "$build/packaging/changelog.gz" "$build/packaging/zenkolky.6.gz" \
    "$build/packaging/pbrain-zenkolky.6.gz"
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

brain=$root/usr/games/pbrain-zenkolky
[ -x "$brain" ] && pass "the console opponent is in /usr/games" || fail "no executable /usr/games/pbrain-zenkolky in the package"

for binary in "$program" "$brain"; do
    name=${binary##*/}
    # Control flow protection is not among the flags Debian 12's dpkg-buildflags gives.
    # Fortification is judged on its own below.
    hardening=$(hardening-check --nocfprotection --nofortify "$binary" 2>&1) && pass "$name: hardening-check passes" \
        || fail "$name: hardening-check fails"
    echo "$hardening"
    for feature in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' 'Immediate binding'; do
        grep -q "^ $feature: yes" <<<"$hardening" && pass "$name: $feature" || fail "$name: $feature is not yes"
    done
    # A fortified call shows only where the compiler knows the bounds of what is written. A
    # program with no such call is reported as "only unprotected functions found"; then
    # every compile of the program must still have asked for fortification.
    fortify=$(hardening-check --nocfprotection "$binary" 2>&1 || true)
    compiles=$(ninja -C "$build" -t commands "$name" | grep -e ' -c ' || true)
    if grep -q "^ Fortify Source functions: yes" <<<"$fortify"; then
        pass "$name: Fortify Source functions"
    elif grep -q "^ Fortify Source functions: no, only unprotected functions found" <<<"$fortify" \
        && [ -n "$compiles" ] && ! grep -v -e '-D_FORTIFY_SOURCE=[23]' <<<"$compiles" | grep -q .; then
        pass "$name: Fortify Source asked for in all $(wc -l <<<"$compiles") compiles (no call has bounds to check)"
    else
        fail "$name: Fortify Source functions is not yes"
    fi
    if readelf -S --wide "$binary" | grep -q '\.comment'; then
        fail "$name still has a .comment section"
    else
        pass "$name: no .comment section"
    fi
done

version=$(dpkg-deb -f "$deb" Version)
check "zenkolky --version from the package" "$("$program" --version)" "zenkolky ${version%.*}"
check "pbrain-zenkolky --version from the package" "$("$brain" --version)" "pbrain-zenkolky ${version%.*}"
answer=$(printf 'START 10\r\nBOARD\r\n0,0,1\r\n1,0,1\r\n2,0,1\r\n3,0,1\r\nDONE\r\nEND\r\n' | "$brain" --nodes 2000 | tr -d '\r' | paste -sd ' ')
check "pbrain-zenkolky from the package answers the protocol" "$answer" "OK 4,0"

# --- The manual pages: render without a warning, name every option the program does, and
#     every file they list is in the package ---
check_manual() { # check_manual PROGRAM NAME_LINE MIN_FILES
    local binary=$1 name=${1##*/} name_line=$2 min_files=$3
    local manpage=$root/usr/share/man/man6/$name.6.gz
    [ -f "$manpage" ] || { fail "no manual page for $name"; return; }
    # A terminal without Czech letters (the C locale) must not get warnings either.
    for locale in C.UTF-8 C; do
        LC_ALL=$locale MANWIDTH=200 man --warnings -l "$manpage" >"$work/man-$name-$locale.txt" 2>"$work/man-warnings.txt"
        if [ -s "$work/man-warnings.txt" ]; then
            fail "$name: man warns in the $locale locale: $(cat "$work/man-warnings.txt")"
        else
            pass "$name: the manual page renders without a warning in the $locale locale"
        fi
    done
    local man_text
    man_text=$(cat "$work/man-$name-C.UTF-8.txt")
    grep -q "^ *$name_line" <<<"$man_text" && pass "$name: the manual page's NAME line" || fail "no NAME line in the manual page of $name"
    local options
    mapfile -t options < <("$binary" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
    [ ${#options[@]} -ge 4 ] || fail "$name --help names only ${#options[@]} options: ${options[*]}"
    for option in "${options[@]}"; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$man_text" && pass "$name: the manual page names $option" || fail "the manual page of $name does not name $option"
    done
    local listed
    mapfile -t listed < <(grep -oE '^ +/usr/[^ ]+' <<<"$man_text" | tr -d ' ')
    [ ${#listed[@]} -ge "$min_files" ] || fail "the manual page of $name lists only ${#listed[@]} files"
    for path in "${listed[@]}"; do
        # The icons' line is a pattern.
        matches=$(compgen -G "$root$path" | wc -l || true)
        [ "$matches" -ge 1 ] && pass "$name: listed file $path is in the package" || fail "$name: listed file $path is not in the package"
    done
}
check_manual "$program" 'zenkolky - five in a row' 4
check_manual "$brain" 'pbrain-zenkolky - five in a row computer opponent' 1
# The Czech words read in both locales: plain letters where the terminal has no Czech ones
# (the C locale), never a "?" in their place.
declare -A czech_words=([C]='piskvorky|Nova hra|Zavrit' [C.UTF-8]='piškvorky|Nová hra|Zavřít')
for locale in C C.UTF-8; do
    text=$(tr -s ' \n' '  ' <"$work/man-zenkolky-$locale.txt")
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
