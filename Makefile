# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS := $(shell nproc)
CMAKE_FLAGS := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: run test bench content deps build-release build-test clean

deps:
	@scripts/install-deps.sh

build-release: deps
	@cmake -S . -B build/release $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DSPARVO_TESTS=OFF >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build-release
	@./build/release/src/sparvo

build-test: deps
	@cmake -S . -B build/asan $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DSPARVO_SANITIZE=ON >/dev/null
	@cmake --build build/asan -j $(JOBS)

test: build-test
	@cd build/asan && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	@cmake -S . -B build/bench $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DSPARVO_TESTS=OFF -DSPARVO_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

# Rebuilds the shipped pictures from tools/content/manifest.json (fetches the drawings with npm).
content: build-release
	@scripts/make-content.sh

clean:
	rm -rf build
