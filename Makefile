# The two commands of the README:
#   make play   set up, build and start the game in a window
#   make test   set up, build from scratch and run every test
BUILD ?= build
TEST_BUILD ?= build-test
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
JOBS ?= $(shell nproc)

.PHONY: play test build setup asan bench fuzz clean install

setup:
	./scripts/setup

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target leapstone replay_hints

play: build
	./$(BUILD)/leapstone $(ARGS)

test: setup
	rm -rf $(TEST_BUILD)
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEAPSTONE_WERROR=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) asan

# The unit tests once more under AddressSanitizer + UndefinedBehaviorSanitizer.
asan: setup
	rm -rf $(ASAN_BUILD)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLEAPSTONE_WERROR=ON -DLEAPSTONE_SANITIZE=ON -DLEAPSTONE_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS) -L 'engine_tests|game_tests|fuzz_replay'

# The readers under libFuzzer (clang, AddressSanitizer, UndefinedBehaviorSanitizer),
# each target for FUZZ_SECONDS (FUZZ_PARALLEL at a time); crashes land in tests/fuzz/NAME/.
fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLEAPSTONE_FUZZ=ON -DLEAPSTONE_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	./scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

# Installs the game under PREFIX (default /usr/local): make install PREFIX=~/.local
PREFIX ?= /usr/local
install: build
	cmake --build $(BUILD) -j $(JOBS) --target leapstone_assets replay_hints
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	cmake --build $(BUILD) -j $(JOBS)
	for b in $(BUILD)/bench_*; do $$b $(BENCH_ARGS) || exit 1; done

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
