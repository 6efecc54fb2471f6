#!/usr/bin/env bash
# Packs the Windows bundle two ways: a zip of the folder, for those who do not
# install, and a setup program made by NSIS.
#   scripts/package-windows.sh <bundle folder> <version> <output folder>
set -euo pipefail
bundle=$(cd "$1" && pwd) version=$2 out=$(mkdir -p "$3" && cd "$3" && pwd)
project=$(cd "$(dirname "$0")/.." && pwd)
name=Kivra-$version-windows-x64

# The zip holds the bundle in a folder of its own, the way it is unpacked.
rm -f "$out/$name.zip"
(cd "$(dirname "$bundle")" && zip -q -r -X "$out/$name.zip" "$(basename "$bundle")")

# The files, each by its own name: the uninstaller removes exactly these.
files=$out/kivra-files.nsh
{
    echo '!macro KIVRA_INSTALL_FILES'
    (cd "$bundle" && find . -type d | sort) | while read -r dir; do
        dir=${dir#./}
        [ "$dir" = . ] && dir=
        echo "    SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
        (cd "$bundle/${dir:-.}" && find . -maxdepth 1 -type f | sort) | while read -r file; do
            echo "    File \"$bundle/${dir:+$dir/}${file#./}\""
        done
    done
    echo '!macroend'
    echo '!macro KIVRA_UNINSTALL_FILES'
    (cd "$bundle" && find . -type f | sort) | while read -r file; do
        file=${file#./}
        echo "    !insertmacro KIVRA_REMOVE \"${file//\//\\}\""
    done
    echo '!macroend'
    echo '!macro KIVRA_UNINSTALL_FOLDERS'
    (cd "$bundle" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        dir=${dir#./}
        echo "    RMDir \"\$INSTDIR\\${dir//\//\\}\""
    done
    echo '!macroend'
} >"$files"

size_kb=$(du -sk "$bundle" | cut -f1)
makensis -V2 -NOCD -DVERSION="$version" -DBUNDLE="$bundle" -DASSETS="$project/assets" -DSIZE_KB="$size_kb" \
    -DOUTFILE="$out/$name-setup.exe" -X"!include $files" "$project/assets/windows/kivra.nsi"
rm -f "$files"
echo "Zip:       $out/$name.zip"
echo "Installer: $out/$name-setup.exe"
