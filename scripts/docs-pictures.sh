#!/usr/bin/env bash
# Makes the pictures of README.md and docs/ again: builds the two screenshot programs, runs them offscreen against
# their in-process test server into a scratch folder, and writes the screens that the pages show into docs/pictures/,
# scaled down and quantised so that they stay small; the picture of the layers is drawn from docs/pictures/layers.dot.
# BUILD_DIR picks another build folder (default build/). Installs ImageMagick, pngquant and Graphviz from Debian when
# they are missing. Takes about ten minutes, most of it the screenshot programs waiting for their screens to load.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
out="$top/docs/pictures"

# The pictures are cut, quantised and drawn with these, besides what the build needs.
"$top/scripts/setup.sh" imagemagick pngquant graphviz
[ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja
cmake --build "$build" --target shell_screenshots metadata_screenshots

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
echo "Writing the screens (shell_screenshots, then metadata_screenshots) ..."
# Their logs are long and only matter when a screen is missing below.
"$build/corvain/screenshots/shell_screenshots" --language en "$scratch/shell" >"$scratch/shell.log" 2>&1
"$build/corvain/screenshots/metadata_screenshots" "$scratch/metadata" >"$scratch/metadata.log" 2>&1

# One picture a line: the screen as a program wrote it, the picture's name in docs/pictures/, its width at most,
# and what is cut first: "top N" drops the N pixel rows of a gallery page's buttons above the application, "trim"
# the white margin around a window or panel smaller than the screen it was drawn on.
pictures="
shell/morvelt-drawer-en.png               main-window               800
shell/public-desktop-en.png               login                     640
shell/morvelt-footer-en.png               footer                    800
shell/file-system-table-en.png            files-and-folders         800  top 54
shell/file-operations-drawer-en.png       files-drawer              800  top 54
shell/file-system-tile-en.png             imagebank                 800  top 54
shell/file-system-dna-en.png              shop-dna                  800  top 54
metadata/record-panel-file-editor-en.png  record-editor             640  trim
shell/content-viewer-pdf-en.png           content-viewer            480  trim
metadata/plumetta-editor.png              template-designer         800  top 46
metadata/imposition-editor.png            imposition-editor         800
metadata/batch-record-editor-uniform.png  batch-record-editor       640  trim
shell/administration-editor-en.png        administration            800
shell/definitions-viewer-en.png           metadata-definition       800
shell/import-definitions-editor-en.png    import-definition         800
shell/upload-runs-json-import-en.png      json-import               800  trim
shell/metrics-machine-en.png              metrics                   800
shell/batch-jobs-en.png                   batch-jobs                800
shell/log-list-en.png                     log-list                  800
shell/chat-room-en.png                    chat-room                 800
shell/shop-tiles-en.png                   webshop                   800  trim
shell/shop-cart-en.png                    shop-cart                 800
shell/shop-orders-list-en.png             webshop-orders            800  trim
shell/upload-runs-briefing-mapper-en.png  briefing-mapper           800  trim
shell/vissel-order-parameters-en.png      simple-order-processor    800  trim
shell/test-bench-co-buttons-en.png        test-application          800  trim
shell/knowledge-base-en.png               knowledge-base            640
"

mkdir -p "$out"
failed=0
while read -r source name width cut rows; do
    [ -n "$source" ] || continue
    if [ ! -f "$scratch/$source" ]; then
        echo "docs-pictures.sh: $source was not written; see the program's messages:" >&2
        tail -n 20 "$scratch/${source%%/*}.log" >&2
        failed=1
        continue
    fi
    first=()
    case "$cut" in
    top) first=(-chop "0x$rows" +repage) ;;
    trim) first=(-bordercolor white -border 1 -trim +repage -border 4) ;;
    esac
    convert "$scratch/$source" "${first[@]}" -resize "${width}x>" png:- |
        pngquant --force --speed 1 --strip 64 --output "$out/$name.png" -
done <<<"$pictures"

dot -Tsvg "$out/layers.dot" -o "$out/layers.svg"

du -b "$out"/*.png "$out"/*.svg | sort -n
echo "docs/pictures: $(du -cb "$out"/*.png "$out"/*.svg | tail -n 1 | cut -f 1) bytes"
exit "$failed"
