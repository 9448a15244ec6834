# The two commands a new machine needs: `make run` and `make test`.
# Both install what is missing first.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build test run bench fuzz package clean

deps:
	@./scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	./scripts/run-host $(BUILD_DIR)

# The Debian package, in $(BUILD_DIR)/packages.
package: build
	./scripts/build-package $(BUILD_DIR)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEK_BUILD_TESTS=OFF -DORVEK_BUILD_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./scripts/run-bench $(BENCH_DIR)

# The weight-message reader under libFuzzer (clang) for FUZZ_SECONDS; what
# it finds new goes to a corpus folder in the build, never to the sources.
FUZZ_SECONDS ?= 60
fuzz: configure
	cmake --build $(BUILD_DIR) --target weight_reader_fuzz
	mkdir -p $(BUILD_DIR)/fuzz-corpus
	$(BUILD_DIR)/bin/weight_reader_fuzz -max_total_time=$(FUZZ_SECONDS) $(BUILD_DIR)/fuzz-corpus tests/fuzz/corpus

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
