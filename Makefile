# The two commands for a fresh machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup build run test bench fuzz

setup:
	@bash scripts/install-deps.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./bin/mapplan

# Every test, then the fuzz target for a minute.
# The fuzz target runs first, for a minute, so that the tests' summary closes the output.
test: build
	@$(MAKE) --no-print-directory fuzz SECONDS=60 > $(BUILD)/fuzz.log 2>&1 || { tail -40 $(BUILD)/fuzz.log; exit 1; }
	@grep -E '^(Done|stat::)' $(BUILD)/fuzz.log
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Repeated ten times; the figures printed at the end are the medians and the
# fastest. Then the built tool over the same main map in a real window, and
# the CPU time it uses while it waits for a key.
bench: build
	./$(BUILD)/bench/run_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	bash bench/window_run.sh bin/mapplan $(BUILD)/bench/run_bench
	bash bench/idle_cpu.sh bin/mapplan $(BUILD)/tests/window/render_grid

# The fuzz target under address and undefined-behaviour sanitizers, for SECONDS.
SECONDS ?= 60
FUZZ_BUILD ?= build-fuzz
fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DMAPPLAN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_run fuzz_regressions make_seeds
	@mkdir -p $(FUZZ_BUILD)/corpus
	@./$(FUZZ_BUILD)/fuzz/make_seeds $(FUZZ_BUILD)/corpus
	./$(FUZZ_BUILD)/fuzz/fuzz_regressions $(abspath fuzz/regressions)
	./$(FUZZ_BUILD)/fuzz/fuzz_run -max_total_time=$(SECONDS) -max_len=65536 -timeout=30 -rss_limit_mb=2048 \
	  -print_final_stats=1 -artifact_prefix=$(abspath $(FUZZ_BUILD))/ $(abspath $(FUZZ_BUILD)/corpus)
