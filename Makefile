# The front door: every target here is a thin wrapper around the CMake presets.
.PHONY: run test test-release-then-windows dist fuzz bench deps clean

JOBS ?= $(shell nproc)
# Build jobs of each stage of `make test`, which runs two stages at a time: half of JOBS
# (more jobs than cores make the compilers' work itself slower).
STAGE_JOBS := $(shell echo $$(( ($(JOBS) + 1) / 2 )))

# The Windows build (preset windows): its programs and DLLs, its Wine prefix, the release.
VERSION := $(shell grep -m1 -o 'Tavrinel VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
WINDOWS_BIN := build/windows/bin
WINE_RUN := tools/wine-run.sh build/windows/wine
DIST_NAME := Tavrinel-$(VERSION)-win64
DIST_ZIP := dist/$(DIST_NAME).zip
# Build stages of `make run` and `make dist` print one line each; their output goes here.
LOGS := build/logs
QUIETLY := tools/quietly.sh

deps:
	@tools/install-deps.sh

# Configures a preset (configure-debug, configure-windows, ...). A build folder made by
# another CMake generator than the presets' Ninja is made anew.
configure-%: deps
	@grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$$' build/$*/CMakeCache.txt || rm -rf build/$*
	@cmake --preset $* >/dev/null

# Builds the native tools (tavrinel-sim, and the settings checker tavrinel-check that
# README shows) and runs the plug-in on the simulated host with the default scenario. Then
# builds the Windows release and runs the real Tavrinel.asi under Wine in the stand-in host
# on the same scenario, in a fresh working folder, printing the settings file it made. The
# builds print a line per stage; their full output is in build/logs/.
run: deps
	@$(QUIETLY) $(LOGS)/release.log "Building tavrinel-sim and tavrinel-check (native release)" \
	    $(MAKE) --no-print-directory configure-release build-release-tavrinel-sim \
	    build-release-tavrinel-check
	@$(QUIETLY) $(LOGS)/windows.log "Building Tavrinel.asi and the release (Windows)" \
	    $(MAKE) --no-print-directory dist-files build-windows-tavrinel-runner
	@echo
	@echo "== The plug-in on the simulated host (build/release/sim/tavrinel-sim) =="
	@echo
	@build/release/sim/tavrinel-sim
	@echo
	@echo "== The release's Tavrinel.asi ($$(stat -c %s $(WINDOWS_BIN)/Tavrinel.asi) bytes) under Wine, in the stand-in host =="
	@echo
	@$(QUIETLY) $(LOGS)/wine-start.log "Starting Wine" $(WINE_RUN) --start
	@echo
	@$(WINE_RUN) $(WINDOWS_BIN)/tavrinel-runner.exe
	@echo "Release: $(DIST_ZIP) and $(DIST_ZIP).sha256"

# Builds one target of a configured preset: build-PRESET-TARGET.
build-release-%:
	cmake --build --preset release -j $(JOBS) --target $*
build-windows-%:
	cmake --build --preset windows -j $(JOBS) --target $*

# Builds and runs every test: optimised as released, then the Windows build's tests under
# Wine (which compare with the release build's native tools); under AddressSanitizer and
# UndefinedBehaviorSanitizer, under ThreadSanitizer; and fuzzes the settings code and the
# checker for a bounded time. Two of these run at a time, so that one's single-threaded stretches
# (configuring, linking, Wine, the tests) overlap the other's compiling; each one's output
# is shown whole when it ends.
test: deps
	$(MAKE) --no-print-directory -j 2 --output-sync=target JOBS=$(STAGE_JOBS) \
	    test-release-then-windows test-debug test-tsan fuzz

test-release-then-windows:
	$(MAKE) --no-print-directory test-release
	$(MAKE) --no-print-directory test-windows

# Configures, builds and tests one preset: make test-debug, test-tsan, test-release,
# test-windows.
test-%: configure-%
	cmake --build --preset $* -j $(JOBS)
	ctest --preset $*

# Builds the release, runs the benchmarks (ours and the peer INI parser's in one table,
# with a summary), then counts the hot paths' instructions with callgrind against their
# budgets; last, the settings checker's time and memory on files of 60 MB full of mistakes.
# See docs/performance.md.
bench: configure-release
	cmake --build --preset release -j $(JOBS) --target tavrinel-bench tavrinel-instructions \
	    tavrinel-large-check tavrinel-check
	build/release/bench/tavrinel-bench
	bench/callgrind.sh build/release
	build/release/bench/tavrinel-large-check build/release/check/tavrinel-check

# Builds the libFuzzer targets of the settings code and the checker and runs each for
# FUZZ_SECONDS, all at the same time.
FUZZ_SECONDS ?= 30
fuzz: configure-fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzers.sh $(FUZZ_SECONDS)

# The player's release: dist/Tavrinel-VERSION-win64.zip (Tavrinel.asi, the player's guide,
# the licence and the changelog) and beside it its SHA-256 checksum, in the form that
# `sha256sum -c` reads.
dist: deps
	@$(QUIETLY) $(LOGS)/windows.log "Building Tavrinel.asi and the release (Windows)" \
	    $(MAKE) --no-print-directory dist-files
	@echo "Built $(DIST_ZIP) and $(DIST_ZIP).sha256"

dist-files: configure-windows
	cmake --build --preset windows -j $(JOBS) --target dist
	mkdir -p dist
	cp build/windows/$(DIST_ZIP) build/windows/$(DIST_ZIP).sha256 dist/

clean:
	rm -rf build dist
