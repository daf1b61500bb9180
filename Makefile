# Thin wrapper over CMake. `make run` and `make test` do all set-up first.
BUILD  ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
JOBS   ?= $(shell nproc)
SUDO   := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libturbojpeg0-dev libjpeg62-turbo-dev libpng-dev \
            fonts-ipafont-gothic libgtest-dev libgmock-dev libbenchmark-dev dcraw scdoc dpkg-dev file \
            desktop-file-utils libtiff-dev libimage-exiftool-perl \
            clang libclang-rt-14-dev

.PHONY: all deps configure build run test sanitize-test fuzz-build demo deb deb-check clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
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
