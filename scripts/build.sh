#!/usr/bin/env bash
# Configures (once) and builds a preset.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset"
fi
# PD_JOBS caps the parallel compilers (several checkouts building at once).
jobs="${PD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake --build --preset "$preset" -j "$jobs"
