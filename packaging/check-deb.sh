#!/usr/bin/env bash
# Checks the Debian package in BUILD: its name, its computed dependencies,
# the files it holds; then extracts it to a scratch folder and runs the
# extracted kdctool on a synthetic picture, as the installed one would run.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
debs=("$build"/pictarn_*_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "check-deb: expected one $build/pictarn_<version>_<arch>.deb, found ${#debs[@]}"; exit 1; }
deb=${debs[0]}
fail() { echo "check-deb: $*"; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "pictarn_${version}_${arch}.deb" ] || fail "file name $(basename "$deb") does not match $version $arch"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# libjpeg62-turbo comes through the camera library; kdctool writes its PNG
# files itself.
for library in libqt6widgets6 libjpeg62-turbo libtiff6 libc6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library"
done
# The Japanese windows need a Japanese font, which no library names.
[[ $depends == *"fonts-ipafont-gothic | fonts-japanese-gothic"* ]] || fail "Depends lacks a Japanese font"

listing=$(dpkg-deb -c "$deb")
for path in usr/bin/pictarn usr/bin/kdctool usr/lib/pictarn/libdc120.so.1 usr/lib/pictarn/libdc120-dng.so \
            usr/share/pictarn/PICTARN.html usr/share/pictarn/PICTARN.en.html usr/share/metainfo/org.pictarn.Pictarn.metainfo.xml \
            usr/share/mime/packages/pictarn.xml usr/share/icons/hicolor/scalable/apps/pictarn.svg \
            usr/share/doc/pictarn/copyright usr/share/doc/pictarn/changelog.gz \
            usr/share/applications/pictarn.desktop usr/share/icons/hicolor/48x48/apps/pictarn.png \
            usr/share/thumbnailers/pictarn.thumbnailer usr/share/man/man1/pictarn.1.gz \
            usr/share/man/man1/kdctool.1.gz usr/share/man/ja/man1/pictarn.1.gz usr/share/man/ja/man1/kdctool.1.gz; do
  grep -q " \./$path\( \|$\)" <<<"$listing" || fail "package lacks $path"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/pictarn.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.pictarn.Pictarn.metainfo.xml"
# Debian's own checks: an error fails, warnings are shown.
lintian --fail-on error "$deb"
"$build/bin/kdcsynth" "$scratch/picture.kdc" >/dev/null
kdctool="$scratch/root/usr/bin/kdctool"
[ "$("$kdctool" --version)" = "kdctool $version" ] || fail "kdctool --version: $("$kdctool" --version)"
"$kdctool" info "$scratch/picture.kdc"
"$kdctool" thumbnail -s 128 "$scratch/picture.kdc" "$scratch/thumb.png"
[[ $(file -b "$scratch/thumb.png") == "PNG image data, 128 x 96,"* ]] || fail "thumbnail: $(file -b "$scratch/thumb.png")"
"$kdctool" convert --format jpeg-high -o "$scratch/picture.jpg" "$scratch/picture.kdc"
[[ $(file -b "$scratch/picture.jpg") == "JPEG image data"* ]] || fail "convert: $(file -b "$scratch/picture.jpg")"
# The DNG writer is a module the extracted library finds beside itself.
"$kdctool" dng -o "$scratch/picture.dng" "$scratch/picture.kdc"
[[ $(file -b "$scratch/picture.dng") == "TIFF image data, little-endian"* ]] || fail "dng: $(file -b "$scratch/picture.dng")"
[ "$("$scratch/root/usr/bin/pictarn" --version)" = "pictarn $version" ] || fail "pictarn --version"
# A DC120 picture renamed without its .kdc is still one to the desktop once
# the package's MIME file is in the database.
mkdir -p "$scratch/share/mime/packages"
cp "$scratch/root/usr/share/mime/packages/pictarn.xml" /usr/share/mime/packages/freedesktop.org.xml \
   "$scratch/share/mime/packages/"
update-mime-database "$scratch/share/mime"
cp "$scratch/picture.kdc" "$scratch/renamed copy"
type=$(XDG_DATA_DIRS="$scratch/share" XDG_DATA_HOME="$scratch/none" xdg-mime query filetype "$scratch/renamed copy")
[ "$type" = image/x-kodak-kdc ] || fail "a renamed DC120 picture is $type"
echo "check-deb: $deb is whole"
