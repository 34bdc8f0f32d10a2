# Coil's entry points. `make demo` and `make test` do all the set-up themselves.
JOBS ?= $(shell nproc)
GENERATOR := -G Ninja
BUILD := build
BUILD_ASAN := build-asan
BUILD_TSAN := build-tsan
BUILD_FUZZ := build-fuzz
# Seconds each fuzz target runs for in `make fuzz`.
FUZZ_SECONDS ?= 60
CTEST_FLAGS := --output-on-failure -j $(JOBS)

# Without a display the demo runs headless for 20 s of game time; either way the
# last frame is written to build/demo.png.
DEMO_ARGS ?= --screenshot $(BUILD)/demo.png

# `make soak`: the demo headless for SOAK_MINUTES of wall time, checked for
# flat memory, a stable frame time and no script error (tools/soak.py --help).
# Not part of `make test`.
SOAK_MINUTES ?= 10
SOAK_ARGS ?=

.PHONY: all deps configure build demo test test-release test-asan test-tsan bench fuzz soak clean

all: build

deps:
	@bash tools/install-deps.sh

# Optimised with line tables only: enough for profiles and backtraces, and the
# tree stays a fraction of the size full debug information makes it.
RELEASE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(RELEASE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	./$(BUILD)/src/app/coil $(DEMO_ARGS)

# The whole suite in the release build, then under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the threaded suites under ThreadSanitizer.
test: test-release test-asan test-tsan

test-release: build
	cd $(BUILD) && ctest $(CTEST_FLAGS)

# Line tables are all the sanitizers' reports need: full debug information
# would make this tree several times larger and slower to link.
test-asan: deps
	cmake -S . -B $(BUILD_ASAN) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
	  -DCOIL_SANITIZE=address,undefined -DCOIL_BUILD_BENCH=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest $(CTEST_FLAGS)

test-tsan: deps
	cmake -S . -B $(BUILD_TSAN) $(GENERATOR) $(RELEASE_FLAGS) \
	  -DCOIL_SANITIZE=thread -DCOIL_BUILD_BENCH=OFF -DCOIL_BUILD_APP=OFF -DCOIL_THREADED_TESTS_ONLY=ON
	cmake --build $(BUILD_TSAN) -j $(JOBS)
	cd $(BUILD_TSAN) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest $(CTEST_FLAGS)

bench: build
	cmake --build $(BUILD) --target coil_run_benchmarks

# The fuzz targets as libFuzzer executables (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), each run for FUZZ_SECONDS from its corpus;
# FUZZ_TARGETS picks some, FUZZ_FLAGS adds libFuzzer flags. Not part of `make test`.
fuzz:
	@bash tools/install-deps.sh --fuzz
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(BUILD_FUZZ) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCOIL_FUZZ=ON -DCOIL_SANITIZE=address,undefined -DCOIL_BUILD_TESTS=OFF -DCOIL_BUILD_BENCH=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target coil_fuzz_targets
	bash tools/run-fuzzers.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

soak: build
	python3 tools/soak.py --coil $(BUILD)/src/app/coil --minutes $(SOAK_MINUTES) \
	  --samples $(BUILD)/soak-samples.csv $(SOAK_ARGS)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_TSAN) $(BUILD_FUZZ)
