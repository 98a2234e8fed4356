# The two ways in: `make play` starts the game in the player's data folder, `make test` runs every test;
# `make web` builds the page.
# The programs are built in build/, the tests with their own copy of them in build-tests/, so that
# build/ never needs a test library.
BUILD := build
TEST_BUILD := build-tests
WEB_BUILD := build-web
WEB_PORT := 8000
# Every core of the machine by default: make test JOBS=3 shares it.
JOBS := $(shell nproc 2>/dev/null || echo 2)
# Debian's emscripten finds its acorn through NODE_PATH.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

WIN_BUILD := build-win
WIN_TEST_BUILD := build-win-tests
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
FUZZ_RUNS := 2000

.PHONY: play test test-asan test-fuzz test-window build build-tests bench clean web web-deps web-play web-test deb test-deb
.PHONY: windows test-windows web-bench

# build/ is without the tests, also when an older cache had them on.
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANO_TESTS=OFF

# Only the game and its launcher.
play:
	tools/install-deps.sh game
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target kestrano kestrano-launch
	@$(BUILD)/kestrano-launch --where
	$(BUILD)/kestrano-launch

test: build-tests
	tools/check-layers.sh
	tools/check-format.sh
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer: any report fails.
test-asan:
	tools/install-deps.sh game test window
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANO_SANITIZE=ON -DKESTRANO_TESTS=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	tools/run-sanitized-tests.sh $(ASAN_BUILD)
	tests/window_test.sh $(ASAN_BUILD) --sanitized

# Each libFuzzer target for FUZZ_RUNS inputs (clang): make test-fuzz FUZZ_RUNS=1000000 runs them longer.
test-fuzz:
	tools/install-deps.sh game fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANO_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_RUNS)

# The SDL game in a real window under Xvfb, driven with xdotool (tests/window_test.sh); its scale and full
# screen with and without a window manager (tests/window_fit_test.sh).
test-window:
	tools/install-deps.sh game window
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target kestrano kestrano-script kestrano-level
	KESTRANO_SDL_TESTS=$(abspath $(TEST_BUILD))/kestrano_sdl_tests tests/window_test.sh $(BUILD)
	tests/window_fit_test.sh $(BUILD)

# The Debian package, built with dpkg-buildpackage in a clean copy of the tree: build-deb/kestrano_VERSION_ARCH.deb.
deb:
	tools/install-deps.sh game package
	tools/make-deb.sh $(JOBS)

# The package from a fresh clone: lintian, install, the game from its menu entry, remove (as root; CI runs it).
test-deb:
	tools/install-deps.sh game package window
	tests/package_test.sh $(JOBS)

# The game for Windows, cross-built with MinGW-w64 against SDL2 and libpng built from Debian's sources (kept in
# ~/.cache/kestrano): build-win/kestrano-VERSION-win64.zip and its installer beside it, kestrano-VERSION-win64.msi
# (built with wixl). Its icon is drawn by kestrano-icon of the native build.
# The libraries are looked for afresh each time (-U), as the cache's prefixes are named after their versions.
WIN_CONFIGURE = deps=$$(tools/windows-deps.sh $(JOBS)) && cmake -DCMAKE_BUILD_TYPE=Release \
	-DCMAKE_TOOLCHAIN_FILE=platform/windows/mingw-w64.cmake -DKESTRANO_WIN64_DEPS="$$deps" \
	-USDL2_DIR -U'PNG_*' -U'ZLIB_*' -DKESTRANO_ICON_TOOL=$(abspath $(BUILD))/kestrano-icon \
	-DKESTRANO_CLI11_INCLUDE=/usr/include -S .
windows:
	tools/install-deps.sh game windows
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target kestrano-icon
	$(WIN_CONFIGURE) -B $(WIN_BUILD) -DKESTRANO_TESTS=OFF
	cmake --build $(WIN_BUILD) -j $(JOBS)

# The Windows build with its unit tests in build-win-tests/, run under Wine, and the game from its zip under Wine
# and Xvfb beside the native window (tests/windows_test.sh).
test-windows:
	tools/install-deps.sh game windows window wine
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target kestrano-icon kestrano-script kestrano-level kestrano
	$(WIN_CONFIGURE) -B $(WIN_TEST_BUILD) -DKESTRANO_TESTS=ON
	cmake --build $(WIN_TEST_BUILD) -j $(JOBS)
	tests/windows_test.sh $(BUILD) $(WIN_TEST_BUILD)

bench: build-tests
	$(TEST_BUILD)/kestrano_bench

# Everything but the tests: the game, kestrano-script, kestrano-level, the icons.
build:
	tools/install-deps.sh game
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# Everything with the tests and benchmarks, in build-tests/.
build-tests:
	tools/install-deps.sh game test
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRANO_TESTS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

# The page's icons are drawn by kestrano-icon of the native build; its facts module comes from kestrano-page-facts.
web: web-deps
	tools/install-deps.sh game
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target kestrano-icon kestrano-page-facts
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DKESTRANO_ICON_TOOL=$(abspath $(BUILD))/kestrano-icon \
	  -DKESTRANO_FACTS_TOOL=$(abspath $(BUILD))/kestrano-page-facts -DKESTRANO_ESBUILD=$(abspath $(ESBUILD))
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# The page's bundler, esbuild from npm at the version platform/web/bundler/package-lock.json pins, in the
# build folder; installed again only when the lock changes.
ESBUILD := $(WEB_BUILD)/bundler/node_modules/.bin/esbuild
$(ESBUILD): platform/web/bundler/package.json platform/web/bundler/package-lock.json
	mkdir -p $(WEB_BUILD)/bundler
	cp platform/web/bundler/package.json platform/web/bundler/package-lock.json $(WEB_BUILD)/bundler/
	cd $(WEB_BUILD)/bundler && npm ci --no-audit --no-fund --loglevel=error
	touch $@

web-deps:
	tools/install-web-deps.sh
	$(MAKE) $(ESBUILD)

# The page as a good static host serves it (tools/web-server.mjs, on the loopback): the dist folder's
# precompressed files with their Content-Encoding, the types, the cache lifetimes (docs/browser.md).
web-play: web-dist
	node tools/web-server.mjs --port $(WEB_PORT) $(WEB_BUILD)/dist

# The JavaScript lint (ESLint, tests/web/eslint.config.mjs) of the page's sources, its one script as shipped, its
# server and its tests; the server's own
# test (tests/web/server_test.mjs) and the wait path check's (tests/web/wait_path_test.mjs); then the browser tests drive
# the page in headless Chromium, compare it with kestrano-script's pictures, play it with a stubbed gamepad and
# touch keys, lay it out at the sizes of desktops, laptops, phones and a tablet, and read it as a screen reader does;
# serve a level gallery beside it, validate its HTML and lay it out on a laptop and a phone.
web-test: web
	tools/install-deps.sh game
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target kestrano-script kestrano-level
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.mjs platform/web/page tests/web tools/web-server.mjs bench/page/page_load.mjs \
	  $(WEB_BUILD)/page.*.js
	node tests/web/server_test.mjs
	node tests/web/wait_path_test.mjs
	node tests/web/lint_rules_test.mjs
	node tests/web/browser_test.mjs
	node tests/web/input_test.mjs
	node tests/web/layout_test.mjs
	node tests/web/reader_test.mjs
	node tests/web/gallery_test.mjs

# The folder a static web host needs, each file also precompressed, with the pack's gallery in gallery/:
# build-web/dist/.
.PHONY: web-dist
web-dist: web
	cmake --build $(BUILD) -j $(JOBS) --target kestrano-level
	tools/web-dist.sh $(WEB_BUILD) $(BUILD)/kestrano-level

# The benchmark of the page's load, outside CI: Lighthouse (pinned in bench/page/package-lock.json) on the page as
# make web-play serves it, mobile and desktop, three runs each, and the time to the menu under the same
# throttling; the medians as a table, also in build-web/bench/page-load.md (bench/page/page_load.mjs).
web-bench: web-dist
	cd bench/page && npm ci --no-audit --no-fund --loglevel=error
	node bench/page/page_load.mjs

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(WEB_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD) $(WIN_TEST_BUILD) build-deb
