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

# A test that fails is run once more and fails the run only if it fails
# again; the first failure stays in the output, to be looked into.
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

run: build
	./scripts/run-host $(BUILD_DIR)

# The Debian package, in $(BUILD_DIR)/packages.
package: build
	./scripts/build-package $(BUILD_DIR)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEK_BUILD_TESTS=OFF -DORVEK_BUILD_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./scripts/run-bench $(BENCH_DIR)

# The fuzz harnesses under libFuzzer (clang), each for FUZZ_SECONDS: the
# weight-message reader, the statement translator, the SQLite extension's
# built-ins and the packed row store. What they find new goes to corpus
# folders in the build, never to the sources.
FUZZ_SECONDS ?= 60
FUZZERS := weight_reader translator builtins packed_row
fuzz: configure
	cmake --build $(BUILD_DIR) --target $(addsuffix _fuzz,$(FUZZERS))
	set -e; for f in $(FUZZERS); do \
	  mkdir -p $(BUILD_DIR)/fuzz-corpus/$$f; \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s"; \
	  $(BUILD_DIR)/bin/$${f}_fuzz -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=4096 \
	    $(BUILD_DIR)/fuzz-corpus/$$f tests/fuzz/corpus/$$f; \
	done

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
