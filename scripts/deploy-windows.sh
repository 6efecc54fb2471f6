#!/usr/bin/env bash
# Lays out a Windows bundle as windeployqt would: the programs given, and beside them
# exactly the DLLs they and their plugins import (Qt's, the MinGW runtime), the
# windows platform plugin and the style, the fonts the windows were laid out in, and
# the licences of all of it.
#   scripts/deploy-windows.sh <Qt for Windows> <bundle folder> <program.exe>...
set -euo pipefail
qt=$1 bundle=$2
shift 2
objdump=x86_64-w64-mingw32-objdump
# Where the DLLs come from: Qt's own, then the compiler's runtime where that compiler
# keeps it (its folder is named by its version), then MinGW-w64's.
compiler_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
runtime_dirs=("$qt/bin" "$compiler_runtime" /usr/x86_64-w64-mingw32/lib)
# What Windows 10 and later have (and Wine with them; Qt 6 needs Windows 10): a DLL
# imported that is neither found in the folders above nor named here stops the deploy,
# so nothing needed goes missing.
system_dlls="api-ms-win-core-synch-l1-2-0.dll api-ms-win-core-winrt-l1-1-0.dll
    api-ms-win-core-winrt-string-l1-1-0.dll advapi32.dll authz.dll comdlg32.dll d3d11.dll d3d12.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll
    gdi32.dll imm32.dll kernel32.dll mpr.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll setupapi.dll
    shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll
    wtsapi32.dll"
declare -A of_windows=()
for dll in $system_dlls; do of_windows[$dll]=1; done

rm -rf "$bundle"
mkdir -p "$bundle/platforms" "$bundle/styles" "$bundle/fonts" "$bundle/licences"
cp "$@" "$bundle/"
# The plugins Qt loads for a widget window on Windows: the platform, and the style it
# picks there (without it Qt falls back to its plain Windows style), which each Qt
# names its own way (qwindowsvistastyle up to 6.6, qmodernwindowsstyle since).
cp "$qt/plugins/platforms/qwindows.dll" "$bundle/platforms/"
styles=("$qt"/plugins/styles/*.dll)
[ -f "${styles[0]}" ] || { echo "$0: Qt for Windows in $qt has no style plugin" >&2; exit 1; }
cp "${styles[@]}" "$bundle/styles/"

# Every DLL imported, and what those import, once each.
declare -A shipped=()
imports_of() { "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
queue=("$bundle"/*.exe "$bundle"/platforms/*.dll "$bundle"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        lower=${dll,,}
        [ -n "${shipped[$lower]:-}" ] && continue
        [ -n "${of_windows[$lower]:-}" ] && continue
        found=
        for dir in "${runtime_dirs[@]}"; do
            if [ -f "$dir/$dll" ]; then
                found=$dir/$dll
                break
            fi
        done
        if [ -z "$found" ]; then
            echo "$0: $(basename "$file") imports $dll, which is neither shipped nor part of Windows" >&2
            exit 1
        fi
        cp "$found" "$bundle/"
        shipped[$lower]=1
        queue+=("$bundle/$dll")
    done < <(imports_of "$file")
done
x86_64-w64-mingw32-strip --strip-unneeded "$bundle"/*.exe "$bundle"/*.dll "$bundle"/*/*.dll

# The fonts the windows are laid out in, as fontconfig finds them (each release keeps
# them in its own place and package), and the licences of the packages they are of.
liberation=$(fc-match -f '%{file}' 'Liberation Sans:style=Regular')
lato=$(fc-match -f '%{file}' 'Lato:style=Black')
for font in "$liberation" "$lato"; do
    case "$font" in
    */LiberationSans-Regular.ttf | */Lato-Black.ttf) cp "$font" "$bundle/fonts/" ;;
    *) echo "$0: fontconfig has no Liberation Sans Regular or Lato Black (it gave $font)" >&2; exit 1 ;;
    esac
done
copyright_of() { # <a file of the package>
    echo "/usr/share/doc/$(dpkg -S "$(readlink -f "$1")" | head -n 1 | cut -d: -f1)/copyright"
}
project=$(cd "$(dirname "$0")/.." && pwd)
cp "$project/LICENSE" "$bundle/licences/Kivra.txt"
cp "$(copyright_of "$liberation")" "$bundle/licences/Liberation fonts.txt"
cp "$(copyright_of "$lato")" "$bundle/licences/Lato.txt"
cp "$(copyright_of /usr/lib/x86_64-linux-gnu/libQt6Core.so.6)" "$bundle/licences/Qt.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$bundle/licences/GCC runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$bundle/licences/MinGW-w64.txt"
echo "Bundle: $bundle ($(find "$bundle" -type f | wc -l) files, $(du -sh "$bundle" | cut -f1))"
