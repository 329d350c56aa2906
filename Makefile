# The two set-up commands: `make run` builds and starts the simulator, `make test` builds with
# the sanitizers and runs every test. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test
BENCH := build/bench
FUZZ := build/fuzz

.PHONY: run test bench fuzz fuzz-smoke deps

deps:
	@tools/install-deps.sh

run: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)
	$(RELEASE)/vantor-sim $(ARGS)

# The fuzzers run for a minute each in CI and for a short smoke run elsewhere.
ifeq ($(CI),true)
FUZZ_SECONDS ?= 60
else
FUZZ_SECONDS ?= 10
endif
export FUZZ_SECONDS

# The fuzzing smoke runs come first, so ctest's summary is what the run ends on.
test: deps fuzz-smoke
	cmake -S . -B $(TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON
	cmake --build $(TEST) -j $(JOBS)
	cd $(TEST) && ctest --output-on-failure -j $(JOBS) --timeout 1500

fuzz-smoke: deps
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_TESTS=OFF -DVANTOR_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_scene fuzz_script fuzz_controller fuzz_settings
	fuzz/run-all.sh $(FUZZ)

bench: deps
	@tools/install-deps.sh --bench
	cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF -DVANTOR_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)
	bench/run-all.sh $(BENCH)

# Longer fuzzing runs: make fuzz FUZZ_SECONDS=600
fuzz: fuzz-smoke
