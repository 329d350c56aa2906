# The two set-up commands: `make run` builds and starts the simulator, `make test` builds with
# the sanitizers and runs every test. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test
BENCH := build/bench
FUZZ := build/fuzz

WEB := build/web
WASM := build/wasm
WASM_LIBS := build/wasm-libs
WEB_PORT ?= 8080

.PHONY: run test bench fuzz fuzz-smoke deps scenes web web-page web-serve web-test web-bench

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

# The shipped scenes again, after a change to the catalogue (assets/catalogue/) or the layout
# (tools/scenegen/); make test fails while they are out of date.
scenes: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS) --target scenegen
	$(RELEASE)/tools/scenegen/scenegen assets

# The fuzzing smoke runs come first, so ctest's summary is what the run ends on.
test: deps fuzz-smoke
	cmake -S . -B $(TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON
	cmake --build $(TEST) -j $(JOBS)
	$(MAKE) --no-print-directory web-page web-test WEB_NATIVE=$(TEST)
	cd $(TEST) && ctest --output-on-failure -j $(JOBS) --timeout 1500

fuzz-smoke: deps
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_TESTS=OFF -DVANTOR_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_scene fuzz_script fuzz_controller fuzz_settings
	fuzz/run-all.sh $(FUZZ)

bench: deps
	@tools/install-deps.sh --bench
	cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF -DVANTOR_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)
	@# The page's benchmarks run even when a native one is over its goal, so one run shows both.
	native=0; bench/run-all.sh $(BENCH) || native=$$?; \
	$(MAKE) --no-print-directory web-bench && exit $$native

# The page as a phone meets it (bench/web/): time to the title and bytes before it under CDP
# throttling, and Lighthouse's mobile preset, on the page `make web` builds, served as
# `make web-serve` serves it.
web-bench: web web/node_modules/.installed
	node bench/web/page_bench.mjs $(WEB)
	node bench/web/lighthouse_bench.mjs $(WEB)

# Longer fuzzing runs: make fuzz FUZZ_SECONDS=600
fuzz: fuzz-smoke

# The browser build: `make web` builds the page into build/web/ (index.html beside all it
# loads), `make web-serve` serves it on this machine's network for a phone to open.
web: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF
	$(MAKE) --no-print-directory web-page WEB_NATIVE=$(RELEASE)

# The page from a configured native build folder, whose generated art and voices it preloads
# (the generator runs espeak-ng, natively). The wasm libraries are built once into $(WASM_LIBS).
web-page:
	cmake --build $(WEB_NATIVE) -j $(JOBS) --target vantor_assets vantor_web_assets
	JOBS=$(JOBS) tools/web/build-libs.sh $(WASM_LIBS)
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WASM) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node);--no-experimental-fetch" \
	  -DVANTOR_WEB_LIBS=$(CURDIR)/$(WASM_LIBS)/prefix -DVANTOR_WEB_ASSETS=$(CURDIR)/$(WEB_NATIVE) -DVANTOR_WEB_OUT=$(CURDIR)/$(WEB)
	NODE_PATH=/usr/share/nodejs cmake --build $(WASM) -j $(JOBS)

web-serve: web
	tools/web/serve.sh $(WEB) $(WEB_PORT)

# The browser's tests, on a page `web-page` built from WEB_NATIVE: the engine's unit tests
# compiled to wasm under node (less those that start the native program, fork, or make FIFOs
# and devices, which node's file system does not give the wasm side as such), the page
# played in headless Chromium, and replays in the page against the native program's traces.
WASM_TEST_SKIP := HeadlessRunner.*:Settings.AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole:Settings.APathThatIsNoFileIsLeftAsItIsAndNothingIsStored:Settings.TwoProcessesWritingAtOnceLoseNoKey:TraceText.APackFileNameCannotForgeATraceLine:UserFolders.AVideoWithATmpdirThatIsNoFolderIsStillMade
# The tests tap points of the scenes; the main scene's templates are expanded by this build's generator.
web-test: export VANTOR_SCENEGEN = $(abspath $(WEB_NATIVE))/tools/scenegen/scenegen
web-test: web/node_modules/.installed
	NODE_PATH=/usr/share/nodejs cmake --build $(WASM) -j $(JOBS) --target test_platform_wasm
	node --no-experimental-fetch $(WASM)/test_platform_wasm.js --gtest_brief=1 --gtest_filter=-$(WASM_TEST_SKIP)
	node web/test/smoke.mjs $(WEB) $(WEB_NATIVE)/generated/sounds/belt/Modern1_Sound.wav $(WEB_NATIVE)/vantor-sim
	node web/test/replay.mjs $(WEB) tests/scenes/scripts $(WEB_NATIVE)/vantor-sim Main:belt Main:gun Main:crestpad Title:title
	node web/test/page.mjs $(WEB)
	node web/test/fill.mjs $(WEB)
	node web/test/recorded_replay.mjs $(WEB) $(WEB_NATIVE)/vantor-sim

web/node_modules/.installed: web/package.json web/package-lock.json
	cd web && npm ci --no-audit --no-fund --loglevel=error
	touch $@
