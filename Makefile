# Velmora: the everyday commands are `make run`, `make test` and `make package`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR := build/asan
PACKAGE_DIR := build/package
ARGS ?=
# Seconds each fuzz target runs in `make fuzz` (`make test` runs each for 5).
FUZZ_SECONDS ?= 60
# Our own builds keep warnings as errors; a packager's plain cmake build does not.
WERROR ?= ON

.PHONY: all deps deps-test deps-package deps-web deps-server release run test fuzz bench package web web-test \
	server server-run server-test server-bench \
	format format-check names-check tidy clean

all: release

# What building and playing needs; the test and packaging tools come with their targets.
deps:
	@bash scripts/install-deps.sh run

deps-test:
	@bash scripts/install-deps.sh run test

deps-package:
	@bash scripts/install-deps.sh run package

deps-web:
	@bash scripts/install-deps.sh run web

release: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DVELMORA_WERROR=$(WERROR) \
		-DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target velmora

run: release
	./$(RELEASE_DIR)/velmora $(ARGS)

test: deps-test
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	@FUZZ_SECONDS=5 JOBS=$(JOBS) bash scripts/fuzz-smoke.sh

# The libFuzzer targets of fuzz/, built with clang into build/fuzz.
fuzz: deps-test
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/fuzz-smoke.sh

bench: deps-test
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DVELMORA_WERROR=$(WERROR) \
		-DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=ON >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target velmora_bench
	./$(RELEASE_DIR)/velmora_bench $(ARGS)

# The Debian package (CPack) in build/package, checked by desktop-file-validate, appstreamcli
# and lintian.
# Debian's hardening flags (fortified functions, read-only relocations bound at start).
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps-package
	@cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DVELMORA_WERROR=$(WERROR) \
		-DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF -DVELMORA_BUILD_SERVER=OFF -DVELMORA_INSTALL_BINDIR=games \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@cd $(PACKAGE_DIR) && cpack -G DEB
	@bash packaging/check-package.sh $(PACKAGE_DIR)

# The browser build: static files in build/web (libraries from Debian's source packages,
# cached under ~/.cache/velmora-web), then its test in headless Chromium.
web: deps-web
	@JOBS=$(JOBS) bash scripts/web/build.sh

web-test: web
	@bash scripts/web/test.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@bash scripts/check-format.sh

# Acronyms cased as words (maxHp, UiId) and no type words as suffixes (textObj, unitList).
names-check:
	@python3 scripts/check-names.py

tidy: deps-test
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@BUILD_DIR=$(TEST_DIR) bash scripts/tidy.sh

clean:
	rm -rf build

# velmora-server (docs/server.md): built in the test build, with its libraries (install-deps.sh
# server); server-run starts it beside a private PostgreSQL in build/server-db.
SERVER_ARGS ?=
deps-server:
	@bash scripts/install-deps.sh run test server

server: deps-server
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_SERVER=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS) --target velmora-server

server-run: server
	@bash scripts/server/run.sh $(TEST_DIR) $(SERVER_ARGS)

server-test: deps-server
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_SERVER=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS) --target velmora-server velmora_server_tests
	@bash scripts/server/test.sh $(TEST_DIR)

# The server's load benchmark (release build, a private PostgreSQL): make server-bench ARGS="--clients 64".
server-bench: deps-server
	@JOBS=$(JOBS) bash bench/server/load.sh $(ARGS)
