# Entry points: `make run` opens the app (or a headless tour without a display), `make test` runs every test.
JOBS ?= $(shell nproc)
RUN_DIR := build/release
TEST_DIR := build/asan
FUZZ_DIR := build/fuzz
TOUR_OUT ?= $(CURDIR)/build/tour

# One compile cache for checkouts side by side (clones, worktrees): paths inside a checkout are
# hashed relative to its build folder, and the build folder itself is left out of the hash.
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)
export CCACHE_NOHASHDIR ?= 1

.PHONY: deps run app test build-test bench fuzz clean

deps:
	@scripts/install-deps.sh

$(RUN_DIR)/build.ninja:
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENZO_TESTS=OFF

app: deps $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS) --target quenzo quenzo-devserver

run: app
	@scripts/run-app.sh $(RUN_DIR)/src/quenzo "$(TOUR_OUT)"

$(TEST_DIR)/build.ninja:
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENZO_SANITIZE=ON -DQUENZO_BENCH=OFF

build-test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) scripts/run-fuzzers.sh 60

# Built as `make run` builds the app (RelWithDebInfo) and run on one core ($(BENCH_CPU)); every
# program measures its subject beside a baseline in the same run and adds rows to one table.
# A run fails when a program fails, a benchmark reports an error or a row is missing: BENCH_ROWS is
# how many rows the programs write together (change it with them).
BENCH_CPU ?= 2
BENCH_TABLE := $(CURDIR)/build/bench/table.tsv
BENCH_ROWS := 26

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENZO_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@scripts/run-bench.sh build/bench $(BENCH_TABLE) $(BENCH_CPU) $(BENCH_ROWS)

fuzz: deps
	@JOBS=$(JOBS) scripts/run-fuzzers.sh 60

clean:
	rm -rf build
