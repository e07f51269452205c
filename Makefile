# The two commands of a fresh machine: `make play` and `make test`.
JOBS ?= $(shell nproc)
SEED ?= 1

.PHONY: play test deps check-layers build-debug build-release build-asan test-debug test-asan bench format clean

play: deps build-release
	./scripts/play.sh --seed $(SEED)

test: deps check-layers test-debug test-asan test-web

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
	ctest --preset debug -j $(JOBS)

test-asan: build-asan
	ctest --preset asan-ubsan -j $(JOBS)

bench: deps build-release
	for b in build/release/bench/*_bench; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build

# The browser build (phones, tablets, desktop browsers) into build/web, and its browser test.
.PHONY: web test-web bench-web
WEB_OBJ := build/web-obj
WEB_ENV := NODE_PATH=/usr/share/nodejs

web:
	./web/install-deps.sh build
	$(WEB_ENV) emcmake cmake -S cmake/web -B $(WEB_OBJ) -G Ninja -DCMAKE_BUILD_TYPE=Release
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS)

test-web: web
	./web/install-deps.sh test
	cd web && node tests/phone.test.mjs

# The phone's figures in Chromium (SwiftShader): first frame, fps in flight, cost per frame.
bench-web: web
	./web/install-deps.sh test
	cd web && node bench/phone.bench.mjs

# Game folders include only the layers below them (see scripts/check-include-order.sh).
check-layers:
	./scripts/check-include-order.sh
