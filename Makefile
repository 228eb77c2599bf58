# The front door: every target here is a thin wrapper around the CMake presets.
.PHONY: run test dist fuzz deps clean

JOBS ?= $(shell nproc)

# The Windows build (preset windows): its programs and DLLs, its Wine prefix, the release.
VERSION := $(shell grep -m1 -o 'Tavrinel VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
WINDOWS_BIN := build/windows/bin
WINE_RUN := tools/wine-run.sh build/windows/wine
DIST_ZIP := dist/Tavrinel-$(VERSION)-win64.zip

deps:
	@tools/install-deps.sh

# Builds the release and runs the plug-in on the simulated host with the default scenario.
# Then builds the Windows release and runs the real Tavrinel.asi under Wine in the stand-in
# host on the same scenario, in a fresh working folder, printing the settings file it made.
run: deps dist
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/sim/tavrinel-sim
	cmake --build --preset windows -j $(JOBS) --target tavrinel-runner
	@echo
	@echo "Release: $(CURDIR)/$(DIST_ZIP)"
	@echo "Running its $(WINDOWS_BIN)/Tavrinel.asi ($$(stat -c %s $(WINDOWS_BIN)/Tavrinel.asi)" \
	    "bytes) under Wine in the stand-in host:"
	@echo
	@$(WINE_RUN) $(WINDOWS_BIN)/tavrinel-runner.exe

# Builds and runs every test: under AddressSanitizer and UndefinedBehaviorSanitizer, under
# ThreadSanitizer, and optimised as released; then the Windows build's tests under Wine;
# then fuzzes the settings code for a bounded time.
test: deps
	$(MAKE) --no-print-directory test-debug test-tsan test-release test-windows fuzz

# Configures, builds and tests one preset: make test-debug, test-tsan, test-release,
# test-windows.
test-%: deps
	cmake --preset $*
	cmake --build --preset $* -j $(JOBS)
	ctest --preset $*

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

# The player's release: Tavrinel.asi and the player's guide in dist/Tavrinel-VERSION-win64.zip.
dist: deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target dist
	mkdir -p dist
	cp build/windows/$(DIST_ZIP) $(DIST_ZIP)
	@echo "Built $(DIST_ZIP)"

clean:
	rm -rf build dist
