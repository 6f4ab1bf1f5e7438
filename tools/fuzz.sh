#!/usr/bin/env bash
# The libFuzzer targets of fuzz/ (one per parser of outside bytes), built
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer in their
# own build folder.
#
#   tools/fuzz.sh list                        the targets
#   tools/fuzz.sh build                       configure and build them
#   tools/fuzz.sh smoke [SECONDS]             each target briefly on its corpus (CI; default 10 s
#                                             each): fails on any finding
#   tools/fuzz.sh run TARGET SECONDS [JOBS]   a long run (an hour: 3600), JOBS processes at once
#
# Seeds are in fuzz/corpus/TARGET and dictionaries in fuzz/dict/TARGET.dict.
# A run keeps what it finds new in BUILD/corpus/TARGET, a crashing input in
# BUILD/findings/TARGET/, its log in BUILD/logs/ and prints the executions and
# the coverage at the end. BUILD is build-fuzz (VZ_FUZZ_BUILD to change it).
# Without clang's libFuzzer (tools/setup.sh installs it) everything is
# skipped with a message, and the exit status is 0.
#
# The system's libpng and libjpeg-turbo carry no coverage, so the fuzzer sees
# only the game's side of the decoders. VZ_FUZZ_CODECS=source builds both
# from Debian's source packages with the same instrumentation
# (tools/fuzz_codecs.sh; BUILD is then build-fuzz-codecs): the way to run the
# PNG and JPEG targets for long.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
codecs=${VZ_FUZZ_CODECS:-system}
if [ "$codecs" = source ]; then
  build=${VZ_FUZZ_BUILD:-$root/build-fuzz-codecs}
else
  build=${VZ_FUZZ_BUILD:-$root/build-fuzz}
fi
command=${1:-smoke}
shift || true

targets() {
  for f in "$root"/fuzz/fuzz_*.cpp; do basename "$f" .cpp; done
}

have_libfuzzer() {
  command -v clang++ >/dev/null || return 1
  local probe
  probe=$(mktemp -d)
  printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
    >"$probe/probe.cpp"
  local ok=0
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null || ok=1
  rm -rf "$probe"
  return $ok
}

build_targets() {
  if ! have_libfuzzer; then
    echo "fuzz: clang's libFuzzer is missing (tools/setup.sh installs clang and libclang-rt-14-dev); skipped"
    return 1
  fi
  local launcher=() codec_args=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  if [ "$codecs" = source ]; then
    read -r -a codec_args < <("$root/tools/fuzz_codecs.sh" "$build/codecs" | tail -1)
  fi
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${launcher[@]}" "${codec_args[@]}" -DVZ_FUZZ=ON \
    -DVZ_BUILD_TESTS=OFF -DVZ_BUILD_BENCH=OFF -DVZ_BUILD_ASSETS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target fuzz_targets -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}

# The options every run shares: its dictionary, a timeout well above any
# decode's own limit (2 s; libFuzzer counts wall time, and a fuzzer at low
# priority on a busy machine once stood still for 11 s), and findings kept
# under BUILD/findings/TARGET/.
options() {
  local target=$1
  local opts=(-timeout=30 -rss_limit_mb=2048 -artifact_prefix="$build/findings/$target/"
    -print_final_stats=1)
  [ -f "$root/fuzz/dict/$target.dict" ] && opts+=(-dict="$root/fuzz/dict/$target.dict")
  mkdir -p "$build/findings/$target"
  printf '%s\n' "${opts[@]}"
}

# "executions N, coverage C edges, F features, corpus K inputs" from a log.
figures() {
  local log=$1
  local execs cov ft corp
  execs=$(grep -h 'stat::number_of_executed_units' "$log" | awk '{s += $2} END {print s + 0}')
  cov=$(grep -ho 'cov: [0-9]*' "$log" | awk '{print $2}' | sort -n | tail -1)
  ft=$(grep -ho 'ft: [0-9]*' "$log" | awk '{print $2}' | sort -n | tail -1)
  corp=$(grep -ho 'corp: [0-9]*' "$log" | awk '{print $2}' | sort -n | tail -1)
  echo "executions ${execs:-0}, coverage ${cov:-0} edges, ${ft:-0} features, corpus ${corp:-0} inputs"
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

case "$command" in
  list)
    targets
    ;;
  build)
    build_targets || exit 0
    ;;
  smoke)
    seconds=${1:-10}
    build_targets || exit 0
    mkdir -p "$build/logs"
    failed=0
    for t in $(targets); do
      work="$build/smoke/$t"
      rm -rf "$work" && mkdir -p "$work"
      mapfile -t opts < <(options "$t")
      log="$build/logs/$t.smoke.log"
      if "$build/fuzz/$t" "${opts[@]}" -max_total_time="$seconds" "$work" "$root/fuzz/corpus/$t" \
        >"$log" 2>&1; then
        echo "fuzz: $t: $(figures "$log")"
      else
        failed=1
        echo "fuzz: $t: FINDING (log $log, input in $build/findings/$t/)"
        tail -40 "$log"
      fi
    done
    exit $failed
    ;;
  run)
    target=${1:?usage: tools/fuzz.sh run TARGET SECONDS [JOBS]}
    seconds=${2:?usage: tools/fuzz.sh run TARGET SECONDS [JOBS]}
    jobs=${3:-1}
    [ -x "$build/fuzz/$target" ] || build_targets || exit 0
    corpus="$build/corpus/$target"
    mkdir -p "$corpus" "$build/logs"
    mapfile -t opts < <(options "$target")
    log="$build/logs/$target.run.log"
    parallel=()
    [ "$jobs" -gt 1 ] && parallel=(-fork="$jobs" -ignore_crashes=0)
    status=0
    "$build/fuzz/$target" "${opts[@]}" "${parallel[@]}" -max_total_time="$seconds" \
      "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    echo "fuzz: $target, $seconds s: $(figures "$log")"
    if [ "$status" -ne 0 ]; then
      echo "fuzz: $target: FINDING (log $log, input in $build/findings/$target/)"
      tail -40 "$log"
    fi
    exit $status
    ;;
  *)
    sed -n '2,17p' "$0"
    exit 2
    ;;
esac
