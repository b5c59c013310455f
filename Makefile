# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS := $(shell nproc)
CMAKE_FLAGS := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: run test bench content deps build-release build-test clean fuzz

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

# libFuzzer runs of every parser of outside input (clang), FUZZ_SECONDS each; findings in
# build/fuzz/findings/.
FUZZ_SECONDS ?= 60
fuzz: deps
	@scripts/install-deps.sh --fuzz
	@cmake -S . -B build/fuzz $(CMAKE_FLAGS) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DSPARVO_FUZZ=ON -DSPARVO_WERROR=OFF >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz.sh build/fuzz

# Rebuilds the shipped pictures from tools/content/manifest.json (fetches the drawings with npm).
content: build-release
	@scripts/make-content.sh

clean:
	rm -rf build
