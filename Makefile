# Two commands on a fresh Debian machine: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test test-windows build deps configure bench screenshots samples clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the application: tests, benchmarks and tools are built by `make test` and their own targets.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target korindala
	$(BUILD)/app/korindala

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The core and its tests as a Windows program, cross-built and run under Wine (see README).
test-windows:
	@bash scripts/test-windows

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target korindala_bench
	$(BUILD)/bench/korindala_bench $(BENCH_ARGS)

screenshots: build
	QT_QPA_PLATFORM=offscreen cmake --build $(BUILD) --target screenshots

samples: build
	cmake --build $(BUILD) --target samples

clean:
	rm -rf $(BUILD) build-windows
