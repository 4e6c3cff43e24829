# Velmora: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR := build/asan
ARGS ?=
# Seconds each fuzz target runs in `make fuzz` (`make test` runs each for 5).
FUZZ_SECONDS ?= 60

.PHONY: all deps release run test fuzz bench format format-check tidy clean

all: release

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target velmora

run: release
	./$(RELEASE_DIR)/velmora $(ARGS)

test: deps
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	@FUZZ_SECONDS=5 JOBS=$(JOBS) bash scripts/fuzz-smoke.sh

# The libFuzzer targets of fuzz/, built with clang into build/fuzz.
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/fuzz-smoke.sh

bench: release
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target velmora_bench
	./$(RELEASE_DIR)/velmora_bench $(ARGS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@bash scripts/check-format.sh

tidy: deps
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@BUILD_DIR=$(TEST_DIR) bash scripts/tidy.sh

clean:
	rm -rf build
