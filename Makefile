# The two commands of a fresh machine: `make play` and `make test`.
JOBS ?= $(shell nproc)
SEED ?= 1

FUZZ_SECONDS ?= 60
# The save kill test's rounds: a few dozen in `make test`, many more in `make soak`.
KILL_ROUNDS ?= 30
SOAK_KILL_ROUNDS ?= 1000

.PHONY: play test deps check-layers build-debug build-release build-asan test-debug test-asan bench format clean \
	fuzz test-fuzz soak test-asan-clang difficulty monkey

play: deps build-release
	./scripts/play.sh --seed $(SEED)

test: deps check-format check-layers test-debug tidy test-asan test-fuzz test-web test-wasm

deps:
	./scripts/install-deps.sh

build-debug:
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

build-release:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-asan:
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan -j $(JOBS)

test-debug: build-debug
	SKYPARCEL_KILL_ROUNDS=$(KILL_ROUNDS) ctest --preset debug -j $(JOBS)

# The sanitizer test presets turn off LeakSanitizer's tracking of dynamic TLS: Mesa's drivers,
# loaded with dlopen, leave entries in it that GCC 12's sanitizer trips over at exit ("Tracer
# caught signal 11"), depending on nothing but how the test binary happens to be laid out.
test-asan: build-asan
	SKYPARCEL_KILL_ROUNDS=$(KILL_ROUNDS) ctest --preset asan-ubsan -j $(JOBS)

# Every file reader under libFuzzer (clang, address and undefined-behaviour checks), each for
# FUZZ_SECONDS, and every test once built by clang with its sanitizers (its undefined-behaviour
# checks reach further than GCC's); `make test` gives each fuzzer a few seconds over its corpus.
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./scripts/fuzz.sh
	$(MAKE) test-asan-clang

test-asan-clang: deps
	cmake --preset asan-ubsan-clang
	cmake --build --preset asan-ubsan-clang -j $(JOBS)
	SKYPARCEL_KILL_ROUNDS=$(KILL_ROUNDS) ctest --preset asan-ubsan-clang -j $(JOBS)

test-fuzz: deps
	FUZZ_SECONDS=5 JOBS=$(JOBS) ./scripts/fuzz.sh

# The long runs: the save kill test with many more kills, and the autopilot through every level
# again and again for SOAK_SECONDS with no error and flat memory.
SOAK_SECONDS ?= 600
soak: deps build-debug build-release
	SKYPARCEL_KILL_ROUNDS=$(SOAK_KILL_ROUNDS) ./build/debug/tests/test_prefs --gtest_filter='SaveKillTest.*'
	SKYPARCEL_SOAK_SECONDS=$(SOAK_SECONDS) ./build/release/tests/test_e2e --gtest_filter='SoakTest.*'

# The monkeys at length: random flying on every level, round and round, with a table per level
# of runs, ends reached and stuck runs, then random taps and keys over every screen; each for
# MONKEY_SECONDS of real time, the second also when the first fails (`make test` plays them briefly).
MONKEY_SECONDS ?= 600
monkey: deps build-release
	status=0; \
	SKYPARCEL_MONKEY_SECONDS=$(MONKEY_SECONDS) ./build/release/tests/test_e2e --gtest_filter='FlightMonkeyTest.*' || status=1; \
	SKYPARCEL_MONKEY_SECONDS=$(MONKEY_SECONDS) ./build/release/tests/test_e2e --gtest_filter='Seeds/MenuMonkeyTest.*' || status=1; \
	exit $$status

# The difficulty curve: every level flown by the autopilot and the novice pilot, as a table of
# time, fuel left and lives lost per level (`make test` flies a sample of the levels).
difficulty: deps build-release
	SKYPARCEL_CURVE_LEVELS=all ./build/release/tests/test_e2e --gtest_filter='DifficultyCurveTest.*'

bench: deps build-release
	for b in build/release/bench/*_bench; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Every C++ file as .clang-format lays it out; `make format` mends what this finds.
.PHONY: check-format
check-format:
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
	@echo "format: every file matches .clang-format"

clean:
	rm -rf build

# The browser build (phones, tablets, desktop browsers) into build/web, and its browser test.
.PHONY: web test-web bench-web test-wasm
WEB_OBJ := build/web-obj
WEB_ENV := NODE_PATH=/usr/share/nodejs

web:
	./web/install-deps.sh build
	$(WEB_ENV) emcmake cmake -S cmake/web -B $(WEB_OBJ) -G Ninja -DCMAKE_BUILD_TYPE=Release
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS)

test-web: web
	./web/install-deps.sh test
	cd web && node tests/phone.test.mjs

# The same flight on desktop and web: the determinism check's scripted flights compiled to
# WebAssembly (the web build's own objects) and run by node must end in the native record,
# tests/e2e/transform_hashes.txt.
test-wasm: web build-debug
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS) --target skyparcel_flight_hashes skyparcel_replay_tool
	./scripts/check-flight-hashes.sh $(WEB_OBJ)/skyparcel_flight_hashes.js
	# A run recorded in the browser's build verifies natively, and the other way round.
	./scripts/check-replays-across.sh $(WEB_OBJ)/skyparcel_replay_tool.js build/debug/skyparcel_headless
	./scripts/check-replays-across.sh build/debug/tests/skyparcel_replay_tool $(WEB_OBJ)/skyparcel_replay_tool.js

# The phone's figures in Chromium (SwiftShader): first frame, fps in flight, cost per frame.
bench-web: web
	./web/install-deps.sh test
	cd web && node bench/phone.bench.mjs

# The desktop start as a player feels it: the median of RUNS starts to the first presented frame
# (on DISPLAY, or an Xvfb of its own), with the stages each start went through.
.PHONY: first-frame
RUNS ?= 9
first-frame: deps build-release
	RUNS=$(RUNS) ./scripts/first-frame.sh

# A picture of every level (at the start and in flight) and of every screen, through the GL
# renderer, each checked for sky, ground and no flat stretch of one colour; and the pictures of
# the accessibility options (access_*).
.PHONY: screenshots
screenshots: deps build-release
	rm -rf build/screenshots && mkdir -p build/screenshots
	SKYPARCEL_SHOT_DIR=$(CURDIR)/build/screenshots ./build/release/tests/test_render \
		--gtest_filter='ScreenshotTourTest.*:Levels/LevelPictureTest.*:AccessibilityPictureTest.*:Screens/LargerTextTest.*'
	@echo "The pictures are in build/screenshots"

# Our physics against other engines (Bullet natively; Rapier and Jolt as WebAssembly under node),
# each installed here where it can be or skipped with a message; `make test` needs none of them.
.PHONY: bench-peers
LEVEL ?= 18
bench-peers: deps
	LEVEL=$(LEVEL) JOBS=$(JOBS) ./bench/peers/run.sh

# clang-tidy with .clang-tidy over the game's and the engine's sources; any finding fails.
.PHONY: tidy
tidy: build-debug
	JOBS=$(JOBS) ./scripts/tidy.sh

# Game folders include only the layers below them (see scripts/check-include-order.sh).
check-layers:
	./scripts/check-include-order.sh
