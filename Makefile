# The README's two commands: `make run APP=<program>` and `make test`.
BUILD    ?= build
SANBUILD ?= build-san
BENCHBUILD ?= build-bench
JOBS     ?= $(shell nproc)

.PHONY: deps configure build run test test-sanitized format format-check bench clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=ON > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

run: build
	@bash scripts/run-app "$(APP)" "$(BUILD)"

# Every test in the normal build, then every test again with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), together with a short run of each fuzz target.
test: format-check build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitized

test-sanitized: deps
	@CC=clang CXX=clang++ cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DFUZZ=ON -DWERROR=ON > /dev/null
	@cmake --build $(SANBUILD) -j $(JOBS) -- --no-print-directory
	@cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS)

# The C++ sources as .clang-format lays them out: `make format` rewrites, the check only reads.
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
format: deps
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run -Werror $(SOURCES) || { echo "Unformatted code: run make format"; exit 1; }

# Release build; prints the benchmark table.
bench: deps
	@cmake -S . -B $(BENCHBUILD) -DCMAKE_BUILD_TYPE=Release -DBENCH=ON > /dev/null
	@cmake --build $(BENCHBUILD) -j $(JOBS) -- --no-print-directory
	@bash bench/run.sh $(BENCHBUILD)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(BENCHBUILD)
