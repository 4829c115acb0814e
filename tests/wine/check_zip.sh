#!/usr/bin/env bash
# check_zip.sh: what the Windows zip holds: its files, two 64-bit Windows programs of the right kinds, Windows' own DLLs only, and the game's resources read back.
# SPDX-License-Identifier: MIT
# Usage: check_zip.sh ZIP FOLDER RES: FOLDER is where the zip was unpacked; the resources of
# zenkolky.exe are written to RES for the resource test to read.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

[ $# -eq 3 ] || { echo "usage: check_zip.sh ZIP FOLDER RES" >&2; exit 2; }
zip=$1 folder=$2 res=$3
for tool in unzip x86_64-w64-mingw32-objdump x86_64-w64-mingw32-windres; do
    command -v "$tool" >/dev/null || { echo "check_zip.sh: $tool is not installed (bash scripts/deps.sh test)" >&2; exit 1; }
done

# Everything at the top level, nothing missing and nothing else.
expected="LICENSE
LICENSE-GPL-3.0.txt
LICENSE-Qt-LGPL-3.0.txt
README.txt
THIRD-PARTY-LICENSES.txt
pbrain-zenkolky.exe
zenkolky.exe"
check "the zip's files" "$(unzip -Z1 "$zip" | LC_ALL=C sort)" "$expected"

# The font the game carries travels with its licence.
check "the third-party licences name Liberation Sans and its licence" \
    "$(unzip -p "$zip" THIRD-PARTY-LICENSES.txt | grep -c -e '^Liberation Sans (Regular and Bold)' -e '^Licence: SIL Open Font License 1.1')" 2

# The DLLs every Windows 10 and 11 has in its system folder, and the API sets its loader
# resolves itself; anything else (Qt, the MinGW C++ and thread runtimes) would have to
# travel beside the program.
system_dlls='^(api-ms-win-[a-z0-9-]+|kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|winmm|ws2_32|uxtheme|dwmapi|version|shlwapi|setupapi|userenv|netapi32|wtsapi32|mpr|authz|crypt32|d3d9|d3d11|d3d12|dxgi|dwrite|d2d1|shcore|msvcrt|ntdll|rpcrt4|secur32|bcrypt|ncrypt|opengl32)\.dll$'
dlls() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort -u; }

# program subsystem-number subsystem-name
for entry in "zenkolky.exe 2 Windows GUI" "pbrain-zenkolky.exe 3 Windows CUI"; do
    read -r program number name <<<"$entry"
    headers=$(x86_64-w64-mingw32-objdump -p "$folder/$program")
    check "$program is a 64-bit PE" "$(sed -n 's/^Magic[[:space:]]*//p' <<<"$headers")" "020b	(PE32+)"
    check "$program is for x86-64" "$(grep -o 'file format [a-z0-9-]*' <<<"$headers")" "file format pei-x86-64"
    check "$program's subsystem" "$(sed -n 's/^Subsystem[[:space:]]*//p' <<<"$headers")" "0000000$number	($name)"
    imported=$(dlls "$folder/$program")
    echo "$program imports: $(tr '\n' ' ' <<<"$imported")"
    check "$program imports only Windows' own DLLs" "$(grep -Ev "$system_dlls" <<<"$imported" | tr '\n' ' ')" ""
done
# A manager runs the brain on any machine: the C runtime and the kernel, nothing more.
check "pbrain-zenkolky.exe imports" "$(dlls "$folder/pbrain-zenkolky.exe" | tr '\n' ' ')" "kernel32.dll msvcrt.dll "

# The version resource (type 16, id 1) is Czech: its one language entry is 0x405.
version_language=$(x86_64-w64-mingw32-objdump -p "$folder/zenkolky.exe" \
    | awk '/Entry: ID: 0x000010,/ { type = 1; next } type && /Entry: ID: 0x000001,/ { id = 1; next }
           type && id && /Entry: ID:/ { sub(/.*Entry: ID: /, ""); sub(/,.*/, ""); print; exit }')
check "the version resource's language" "$version_language" "0x000405"

# The icon and the version resource as Windows reads them, for tst_install_winres.
rm -f "$res"
x86_64-w64-mingw32-windres -i "$folder/zenkolky.exe" -O res -o "$res" || fail "the resources of zenkolky.exe could not be read"

[ "$failures" -eq 0 ]
