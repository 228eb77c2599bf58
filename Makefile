# The front door: every target here is a thin wrapper around the CMake presets.
.PHONY: run test dist deps clean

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

# Builds and runs every test: under AddressSanitizer and UndefinedBehaviorSanitizer, then
# under ThreadSanitizer, then the Windows build's tests under Wine.
test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	ctest --preset windows

# The player's release: Tavrinel.asi and the player's guide in dist/Tavrinel-VERSION-win64.zip.
dist: deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target dist
	mkdir -p dist
	cp build/windows/$(DIST_ZIP) $(DIST_ZIP)
	@echo "Built $(DIST_ZIP)"

clean:
	rm -rf build dist
