#!/usr/bin/env bash
# Rebuilds the shipped pictures (assets/SVG, assets/Gary and the built-in list "data") and the
# content server's tree (assets/server) from the manifest. The drawings come from the npm package
# @twemoji/svg, unpacked under build/content; the game itself never needs npm.
set -euo pipefail
cd "$(dirname "$0")/.."
version=15.0.0
mkdir -p build/content
if [ ! -f "build/content/package/1f338.svg" ]; then
  command -v npm >/dev/null || { echo "error: npm is needed to fetch the drawings (npm pack @twemoji/svg)" >&2; exit 1; }
  (cd build/content && npm pack --silent "@twemoji/svg@${version}" >/dev/null && tar xzf "twemoji-svg-${version}.tgz")
fi
# Pictures of an earlier manifest go; the hand-made sample stays.
find assets/SVG assets/Gary -type f ! -name 'sample_flower.*' -delete 2>/dev/null || true
rm -rf assets/server
"${SPARVO_AUTHOR:-build/release/tools/sparvo-author}" build-catalog tools/content/manifest.json -o assets \
  --server assets/server
