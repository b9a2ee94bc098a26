# Shared by scripts/run and scripts/test: installs what is missing, quietly
# and only once, then configures and builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

LV_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs libglib2.0-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth dbus-daemon fonts-wine fonts-dejavu-core
  clang libclang-rt-dev
)

lv_install() {
  local missing=()
  for p in "${LV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# LV_JOBS, where set, caps the parallel jobs (a machine shared with others).
lv_jobs() { echo "${LV_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# lv_build DIR BUILD_TYPE [extra cmake args...] -- [targets...]
lv_build() {
  local dir="$1" type="$2"; shift 2
  local args=() targets=()
  while (($#)); do
    if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
    args+=("$1"); shift
  done
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${args[@]}" >/dev/null
  else
    cmake "$dir" "${args[@]}" >/dev/null
  fi
  cmake --build "$dir" -j "$(lv_jobs)" ${targets:+--target "${targets[@]}"}
}
