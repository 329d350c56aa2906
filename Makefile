# The two set-up commands: `make run` builds and starts the simulator, `make test` builds with
# the sanitizers and runs every test. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test
BENCH := build/bench
FUZZ := build/fuzz

.PHONY: run test bench fuzz deps

deps:
	@tools/install-deps.sh

run: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)
	$(RELEASE)/vantor-sim $(ARGS)

test: deps
	cmake -S . -B $(TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON
	cmake --build $(TEST) -j $(JOBS)
	cd $(TEST) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF -DVANTOR_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)
	bench/run-all.sh $(BENCH)

fuzz: deps
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_TESTS=OFF -DVANTOR_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS)
	fuzz/run-all.sh $(FUZZ)
