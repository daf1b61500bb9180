# Thin wrapper over CMake. `make run` and `make test` do all set-up first.
BUILD  ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
JOBS   ?= $(shell nproc)
SUDO   := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Every Debian 12 package the build, the tests and the package need; CI
# installs them through `make deps` too. clang (for the fuzz target only) comes
# without the recommended LLVM development files.
PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
            libturbojpeg0-dev libjpeg62-turbo-dev libpng-dev \
            fonts-ipafont-gothic libgtest-dev libgmock-dev libbenchmark-dev dcraw scdoc dpkg-dev file \
            desktop-file-utils libtiff-dev libimage-exiftool-perl lintian appstream xdg-utils \
            libfile-mimeinfo-perl shared-mime-info
PACKAGES_NO_RECOMMENDS := clang libclang-rt-14-dev

.PHONY: all deps configure build run test sanitize-test fuzz-build demo deb deb-check clean

all: build

deps:
	@set -e; missing() { for p in "$$@"; do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done; }; \
	all=$$(missing $(PACKAGES)); bare=$$(missing $(PACKAGES_NO_RECOMMENDS)); \
	if [ -n "$$all$$bare" ]; then \
	  echo "Installing:" $$all $$bare; \
	  $(SUDO) apt-get update -qq; \
	  if [ -n "$$all" ]; then DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$all; fi; \
	  if [ -n "$$bare" ]; then \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$bare; \
	  fi; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	tools/make-demo.sh $(BUILD)/bin $(BUILD)/demo

run: demo
	cd $(BUILD)/demo && ../bin/pictarn

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	.ci/skipped-tests $(BUILD)

# The window-free tests again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build directory of their own.
sanitize-test: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DPICTARN_SANITIZE=ON -DPICTARN_BENCHMARKS=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target core_tests
	cd $(SANITIZE_BUILD) && ctest -L core --output-on-failure -j $(JOBS)

# Compiles the fuzz target so it cannot rot; running it is sdk/fuzz/run-fuzz.sh.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DPICTARN_FUZZ=ON -DPICTARN_TESTS=OFF \
	  -DPICTARN_BENCHMARKS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_kdc kdcsynth

# The Debian package, build/pictarn_<version>_<arch>.deb.
deb: build
	rm -f $(BUILD)/pictarn_*.deb
	cd $(BUILD) && cpack -G DEB

# Lists the package, extracts it and runs the extracted programs.
deb-check: deb
	packaging/check-deb.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
