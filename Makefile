# The front door: every target here is a thin wrapper around the CMake presets.
.PHONY: run test fuzz deps clean

JOBS ?= $(shell nproc)

deps:
	@tools/install-deps.sh

# Builds the release and runs the plug-in on the simulated host with the default scenario.
run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/sim/tavrinel-sim

# Builds and runs every test: under AddressSanitizer and UndefinedBehaviorSanitizer, under
# ThreadSanitizer, and optimised as released; then fuzzes the settings code for a bounded
# time.
test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release
	$(MAKE) --no-print-directory fuzz

# Builds the release, runs the benchmarks (ours and the peer INI parser's in one table,
# with a summary), then counts the hot paths' instructions with callgrind against their
# budgets. See docs/performance.md.
.PHONY: bench
bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tavrinel-bench tavrinel-instructions
	build/release/bench/tavrinel-bench
	bench/callgrind.sh build/release

# Builds the libFuzzer targets of the settings code and runs each for FUZZ_SECONDS.
FUZZ_SECONDS ?= 30
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzers.sh $(FUZZ_SECONDS)

clean:
	rm -rf build dist
