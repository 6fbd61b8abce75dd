BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/Dravik

# The migration tool alone, as the main program's Help menu starts it.
.PHONY: migrate
migrate: configure
	@cmake --build $(BUILD) -j $(JOBS) --target Migrate_DVK_ELFI_To_Ternis
	./$(BUILD)/bin/Migrate_DVK_ELFI_To_Ternis

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# BENCH_ARGS go to every benchmark program, e.g. BENCH_ARGS=--benchmark_repetitions=9
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@bash bench/run_all.sh $(BUILD)/bench $(BENCH_ARGS)

clean:
	rm -rf $(BUILD)
