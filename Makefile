# The two commands of the README:
#   make demo   install what is missing, build, run the tracker on the demo data
#   make test   install what is missing, build, run every test (also under the sanitizers)
BUILD      ?= build
SANITIZED  ?= build-sanitize
CLANG      ?= build-clang
FUZZ       ?= build-fuzz
PACKAGE    ?= build-package
FUZZ_SECONDS ?= 60
FUZZ_JOBS  ?= 4
SOAK_DAYS  ?= 30
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
ARGS       ?=

.PHONY: all build demo test test-fast test-sanitize test-clang test-fuzz fuzz fuzz-build soak bench package package-test install deps-build deps-test deps-demo deps-bench deps-package clean

all: build

deps-build:
	@tools/install-deps.sh build
deps-test:
	@tools/install-deps.sh test
deps-demo:
	@tools/install-deps.sh demo
deps-bench:
	@tools/install-deps.sh bench
deps-package:
	@tools/install-deps.sh package

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps-build $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the tracker and the data tool: the tests and benchmarks are make test's.
demo: deps-demo $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target kiertola kiertola-data
	demo/run-demo.sh $(BUILD) $(ARGS)

# Our own builds treat warnings as errors; a build by anyone else does not.
test: deps-test
	cmake -S . -B $(BUILD) -DKIERTOLA_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-sanitize
	$(MAKE) test-clang
	$(MAKE) test-fuzz

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	cmake -S . -B $(SANITIZED) -DCMAKE_BUILD_TYPE=Debug -DKIERTOLA_SANITIZE=ON -DKIERTOLA_BENCH=OFF -DKIERTOLA_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(SANITIZED) -j $(JOBS)
	cd $(SANITIZED) && ctest --output-on-failure -j $(JOBS)

# The same tests built by clang, optimised as a release is.
test-clang:
	cmake -S . -B $(CLANG) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DKIERTOLA_BENCH=OFF -DKIERTOLA_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(CLANG) -j $(JOBS)
	cd $(CLANG) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets (fuzz/README.md), built by clang with libFuzzer over an
# instrumented build of their libraries only.
fuzz-build:
	cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIERTOLA_FUZZ=ON -DKIERTOLA_TESTS=OFF -DKIERTOLA_BENCH=OFF -DKIERTOLA_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(FUZZ) -j $(JOBS) --target kiertola_fuzzers

# Each target for a few seconds, so that they stay built and green.
test-fuzz: fuzz-build
	cd $(FUZZ) && ctest --output-on-failure -j $(JOBS) -L fuzz

# Each target for FUZZ_SECONDS, FUZZ_JOBS of them at a time, with a table of
# runs and findings at the end.
fuzz: deps-test fuzz-build
	fuzz/run.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The soak run (tests/soak/soak.py) for SOAK_DAYS days of computed time;
# make test runs one day.
soak: deps-demo $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target kiertola kiertola-data
	python3 tests/soak/soak.py --kiertola $(BUILD)/kiertola --data-tool $(BUILD)/kiertola-data --days $(SOAK_DAYS)

bench: deps-bench $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	bench/run.sh $(BUILD)

# The Debian package, $(PACKAGE)/kiertola_<version>_amd64.deb: a release build
# for /usr with Debian's hardening flags, the demo's map made with it.
package: deps-package
	cmake -S . -B $(PACKAGE) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DKIERTOLA_TESTS=OFF -DKIERTOLA_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" $(CMAKE_ARGS)
	cmake --build $(PACKAGE) -j $(JOBS)
	cd $(PACKAGE) && cpack -G DEB

# The package checked as a user gets it: lintian, then unpacked and run with
# this tree and the package's build tree out of reach.
package-test: package
	tests/package/check_package.sh $(PACKAGE)/kiertola_*.deb --lintian --hide . --hide $(PACKAGE)

# Installs the build into PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SANITIZED) $(CLANG) $(FUZZ) $(PACKAGE)
