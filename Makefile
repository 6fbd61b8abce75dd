BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# A compiler cache, when the machine has one, makes rebuilds of other checkouts cheap.
CCACHE_FLAG = $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# A finding of AddressSanitizer, LeakSanitizer or UBSan fails the test that meets it.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build programs run test test-asan bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(CCACHE_FLAG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The programs only; the tests and benchmarks are built by `make test` and `make bench`.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target programs

run: programs
	./$(BUILD)/bin/Dravik

# The migration tool alone, as the main program's Help menu starts it.
.PHONY: migrate
migrate: configure
	@cmake --build $(BUILD) -j $(JOBS) --target Migrate_DVK_ELFI_To_Ternis
	./$(BUILD)/bin/Migrate_DVK_ELFI_To_Ternis

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite, windows included, built with AddressSanitizer and UBSan in $(ASAN_BUILD).
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DDRAVIK_ASAN=ON $(CCACHE_FLAG) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# BENCH_ARGS go to every benchmark program, e.g. BENCH_ARGS=--benchmark_repetitions=9
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@bash bench/run_all.sh $(BUILD)/bench $(BENCH_ARGS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
