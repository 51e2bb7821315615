# Common commands. `make run` and `make test` do their own set-up on a fresh machine.
BUILD      ?= build
RELEASE    ?= build-release
ASAN       ?= build-asan
FUZZ       ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: setup build release run server test test-asan bench fuzz clean

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

release: setup
	@cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target quiverfall

# Opens a window when a display is available; otherwise plays headless.
run: release
	@scripts/run-game $(RELEASE)/quiverfall $(ARGS)

# Builds and starts quiverfall-server (the game's online services); ARGS are its options or an
# operator command, e.g. make server ARGS="adconf set 1.0.0 bannerAd=1".
server: setup
	@cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target quiverfall-server
	@$(RELEASE)/quiverfall-server $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

test-asan: setup
	@cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQF_SANITIZE=ON -DQF_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@cd $(ASAN) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: setup
	@cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@scripts/run-benchmarks $(RELEASE)

# Builds the fuzz targets with clang's libFuzzer and the sanitizers and runs each for FUZZ_SECONDS
# (FUZZ_TARGETS="stage_line placement" picks some; FUZZ_ARGS passes libFuzzer options).
fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_FUZZ=ON -DQF_BUILD_TESTS=OFF -DQF_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets
	@scripts/run-fuzzers $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(RELEASE) $(ASAN) $(FUZZ)
