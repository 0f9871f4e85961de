# Two commands on a fresh Debian machine: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
# Extra CMake options for the first configure, e.g. CMAKE_ARGS=-DKORINDALA_UNITY=OFF
CMAKE_ARGS ?=

.PHONY: run test build deps configure bench screenshots samples clean package \
        windows-toolchain test-windows-app windows-installer try-windows

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the application: tests, benchmarks and tools are built by `make test` and their own targets.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target korindala
	$(BUILD)/app/korindala

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A Debian package of the application: $(BUILD)/korindala_{version}_amd64.deb (see README).
package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target korindala korindala_changelog
	@bash scripts/make-package $(BUILD)

# Windows (see README): the cross toolchain, built once into /var/cache/korindala; the whole
# application and its tests cross-built and run under Wine; the installer; a day's work under Wine.
windows-toolchain:
	@bash scripts/build-windows-toolchain >/dev/null

test-windows-app:
	@bash scripts/test-windows-app

windows-installer:
	@bash scripts/windows-installer

try-windows: windows-installer
	@bash scripts/try-windows

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target korindala_bench
	$(BUILD)/bench/korindala_bench $(BENCH_ARGS)

screenshots: build
	QT_QPA_PLATFORM=offscreen cmake --build $(BUILD) --target screenshots

samples: build
	cmake --build $(BUILD) --target samples

clean:
	rm -rf $(BUILD) build-windows
