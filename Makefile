# Thin front over CMake: `make run` plays the game, `make test` runs every check CI runs.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
ARGS       ?=
# CMake's own make runs inside this one: without this, each build prints its entering and leaving lines.
MAKEFLAGS  += --no-print-directory

.PHONY: deps build run test test-unit test-shuffle test-asan layers levels smoke fuzz store-faults bench clean balance balance-sample \
        chaos chaos-sample tidy

deps:
	@bash scripts/install-deps.sh

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: deps
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone, not the tests, benches and tools. A window needs a display: without one (and without
# --headless in ARGS) it says what to do instead of building first and failing after.
run: deps
ifeq ($(findstring --headless,$(ARGS)),)
	@if [ "$$(uname -s)" = Linux ] && [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "make run: no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are unset)."; \
	  echo "  From a desktop session, or over ssh -X, it opens a window. Without a display, let the bot play:"; \
	  echo "  make run ARGS=\"--headless --autoplay --seconds 30 --screenshot shot.png\" (shot.png: its last frame)"; \
	  exit 1; \
	fi
endif
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target quintavel
	./$(BUILD)/quintavel $(ARGS)

# Every check CI runs; a new check is one more target here. The unit tests run under the sanitizers and once
# more, shuffled, in the optimised build, whose binaries the level check and the smoke test reuse.
test: layers test-asan test-shuffle levels balance-sample smoke fuzz chaos-sample store-faults

# The unit tests as a few gtest shards: one process per shard, not one per test.
UNIT_SHARDS = ctest --output-on-failure -LE gtest_case -j $(JOBS)

test-unit: build
	@cmake --build $(BUILD) -j $(JOBS) --target quintavel_tests
	cd $(BUILD) && $(UNIT_SHARDS)

# A random order catches a test that passes only after another or only under the sanitizers' timing; each
# shard prints its seed (GTEST_RANDOM_SEED replays it).
test-shuffle: export GTEST_SHUFFLE = 1
test-shuffle: test-unit

# The include graph between the folders of src/: no cycle, the engine includes no game header, every include
# goes down the order of src/layers.txt, and no shared constant is re-typed outside its home. The self-test
# first shows that the check finds each kind of fault planted in a small tree.
layers: deps
	python3 scripts/check-layers.py --self-test
	python3 scripts/check-layers.py

levels: build
	./$(BUILD)/quintavel-levels check assets

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUINTAVEL_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target quintavel_tests quintavel
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 $(UNIT_SHARDS)

# The level report in docs/ (levels.md, levels.png, levels-runs.tsv): every level, both bots, seeds 1 to BALANCE_SEEDS.
BALANCE_SEEDS ?= 4
# Runs at a time; empty: one per core.
BALANCE_JOBS ?=
BALANCE_SAMPLE ?= 1-10,15,30,60,100,150,200,250,300,350,400,450,500
balance: build
	./$(BUILD)/quintavel-levels balance --seeds $(BALANCE_SEEDS) $(if $(BALANCE_JOBS),--jobs $(BALANCE_JOBS)) assets

# Levels are what their recipes make, and a fixed sample of the report's runs plays the same again: a change to
# physics or the bots that moves the balance fails here until `make balance` renews the report.
balance-sample: build
	./$(BUILD)/quintavel-levels generate --check assets
	./$(BUILD)/quintavel-levels balance --replay --seeds 2 assets $(BALANCE_SAMPLE)

# The store under a failed read, write or sync at every point of a played cycle, and under a kill and a
# power cut at every change to its files; prints the figures. Bounded to about a minute.
store-faults: build
	@cmake --build $(BUILD) -j $(JOBS) --target quintavel_tests
	./$(BUILD)/quintavel_tests --gtest_filter='ProgressUnderFaults.*'
	@# Root passes every permission check: the sweeps again as an unprivileged user (77: it can't reach the build).
	sh scripts/unprivileged.sh ./$(BUILD)/quintavel_tests --gtest_filter='ProgressUnderFaults.*' || [ $$? -eq 77 ]

smoke: build
	@bash scripts/smoke-window.sh ./$(BUILD)/quintavel

# Every parser of outside input under libFuzzer, FUZZ_SECONDS (default 60) shared among them, in its own build dir.
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_BUILD=$(FUZZ_BUILD) JOBS=$(JOBS) bash scripts/fuzz.sh

# Random play with quits and kills: the kept seeds under the sanitizers (about a minute on 2 cores).
chaos-sample: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUINTAVEL_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target quintavel-chaos
	ASAN_OPTIONS=detect_leaks=1 ./$(ASAN_BUILD)/quintavel-chaos --seeds-file tools/quintavel-chaos/seeds.txt --jobs $(JOBS)

# 10,000 runs of random play over every core; the last line counts the runs that held.
chaos: build
	./$(BUILD)/quintavel-chaos --runs 10000 --jobs $(JOBS)

# clang-tidy over our code with the checks .clang-tidy names; any finding fails. About five minutes on four
# cores, too long for CI's budget, so it is run by hand before landing a change. The fuzz targets are read
# through the fuzz build's compile commands.
tidy: build
	run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet '$(CURDIR)/(src|tools|tests|bench)/' >$(BUILD)/tidy.log 2>&1 \
	  || { sed 's/\x1b\[[0-9;]*m//g' $(BUILD)/tidy.log | grep -E ': (warning|error):' | sort -u; exit 1; }
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTAVEL_FUZZ=ON \
	  -DQUINTAVEL_TESTS=OFF >/dev/null
	run-clang-tidy -p $(FUZZ_BUILD) -j $(JOBS) -quiet '$(CURDIR)/fuzz/' >$(FUZZ_BUILD)/tidy.log 2>&1 \
	  || { sed 's/\x1b\[[0-9;]*m//g' $(FUZZ_BUILD)/tidy.log | grep -E ': (warning|error):' | sort -u; exit 1; }
	@echo "tidy: clean"

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
