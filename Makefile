# The two commands of the README: `make play` and `make test`. Each does all set-up first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 10

.PHONY: setup configure build play test bench asan fuzz clean check-includes

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/tideglass $(ARGS)

check-includes:
	@bash scripts/check-includes

test: check-includes build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/tg_bench

# The sanitizer configuration that CI also runs.
asan:
	$(MAKE) test BUILD_DIR=build-asan BUILD_TYPE=Debug CMAKE_ARGS=-DTG_SANITIZE=ON

# Every parser's fuzz target (libFuzzer with ASan and UBSan), FUZZ_SECONDS each: short in CI, long on demand.
fuzz:
	@bash scripts/setup fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTG_FUZZ=ON \
	  -DTG_WITH_SDL=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_all
	@bash scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan $(FUZZ_DIR)
