# Everything a fresh machine needs: each target installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
WINDOWS_BUILD ?= build-windows
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8080
FUZZ_SECONDS ?= 25
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: all deps build run test fuzz bench install package windows windows-package web web-bench \
  web-serve clean format

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTRELMO_SANITIZE=OFF -DTRELMO_TESTS=ON \
	  -DTRELMO_E2E=ON -DTRELMO_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run:
ifeq ($(DISPLAY)$(WAYLAND_DISPLAY),)
	$(error Trelmo needs a display: run it on a desktop, or in a virtual one with a window manager: xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & make run')
endif
	@$(MAKE) --no-print-directory build
	@$(BUILD)/trelmo

# Unit, offscreen and real-window tests on the release build; the Windows build's unit and
# offscreen tests under Wine, and the Windows programs and installer driven under Wine, each
# run with one wineserver that stays for all of its tests;
# then the browser build's core tables under node and the site in headless Chromium and in
# a WebKit browser; then the unit and offscreen tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a bounded fuzzing run of the point-file reader.
test: build package windows-package web
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'e2e|package|wine'
	@cd $(BUILD) && ctest --output-on-failure -L e2e
	@cd $(BUILD) && ctest --output-on-failure -L package
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(BUILD) && TRELMO_WINDOWS_BUILD=$(CURDIR)/$(WINDOWS_BUILD) ctest --output-on-failure -L wine
	@cd $(WEB_BUILD) && ctest --output-on-failure
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTRELMO_SANITIZE=ON \
	  -DTRELMO_E2E=OFF -DTRELMO_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'e2e|package'
	@$(MAKE) --no-print-directory fuzz

# The point-file reader, and the reader of pasted text, table files and page addresses, each
# under libFuzzer (clang) for FUZZ_SECONDS, starting from the seeds in tests/fuzz; what it
# finds new stays in the build folder, never in the seeds.
fuzz: deps
	@cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) >/dev/null
	@set -e; for target in point_file:corpus:point_file point_text:text_corpus:point_text; do \
	  name=$${target%%:*}; seeds=$${target#*:}; seeds=$${seeds%%:*}; dict=$${target##*:}; \
	  mkdir -p $(FUZZ_BUILD)/$$seeds; \
	  echo "fuzzing the $$name reader for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/$${name}_reader_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -dict=tests/fuzz/$$dict.dict -artifact_prefix=$(FUZZ_BUILD)/$$name- \
	    $(FUZZ_BUILD)/$$seeds tests/fuzz/$$seeds >$(FUZZ_BUILD)/$$name.log 2>&1 \
	    || { tail -n 60 $(FUZZ_BUILD)/$$name.log; exit 1; }; \
	  grep -E '^stat::number_of_executed_units' $(FUZZ_BUILD)/$$name.log; \
	done

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.5; done

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# trelmo_<version>_amd64.deb in $(PACKAGE_BUILD): a Release build with Debian's hardening
# flags from dpkg-buildflags, stripped by CPack, without tests.
package: deps
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	  cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTRELMO_SANITIZE=OFF \
	  -DTRELMO_TESTS=OFF -DTRELMO_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB >/dev/null
	@ls $(PACKAGE_BUILD)/*.deb

# trelmo.exe and trelmo-stats.exe for 64-bit Windows in $(WINDOWS_BUILD), self-contained:
# MinGW-w64 against a static Qt that scripts/build-qt-windows builds once from Debian's
# own Qt sources, outside the clone, and reuses after that. The icon is drawn by the
# Linux build's renderer.
windows: build
	@qt=$$(scripts/build-qt-windows) && \
	  cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$$qt/lib/cmake/Qt6/qt.toolchain.cmake \
	  -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake \
	  -DTRELMO_RENDER_ICON=$(CURDIR)/$(BUILD)/tools/trelmo_render_icon >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target trelmo trelmo-stats
	@ls $(WINDOWS_BUILD)/*.exe

# The Windows installer (NSIS) and portable zip in $(WINDOWS_BUILD):
# trelmo-<version>-windows-x64.exe and .zip. Everything is built first on every core:
# cpack's own build of what is left goes one file at a time.
windows-package: windows
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@cd $(WINDOWS_BUILD) && cpack >/dev/null
	@ls $(WINDOWS_BUILD)/trelmo-*-windows-x64.*

# The browser site in $(WEB_BUILD)/site: the same program for WebAssembly, against a static
# Qt 6.8 that scripts/build-qt-web builds once from Debian 13's own Qt sources with Debian
# 13's emscripten, in a Debian 13 root (scripts/debian13-root), both outside the clone,
# and reuses after that (scripts/build-web). The icons are drawn by the Linux build's
# renderer; the browser tests compare with the Linux build's trelmo-stats.
web: build
	@scripts/build-web $(WEB_BUILD) $(BUILD) $(JOBS)
	@ls $(WEB_BUILD)/site

# The browser's budgets in headless Chromium (bench/web/web_budgets.py): the site's transfer,
# its start and Calc, each against a bare Qt page built with the same Qt (bench/web/) in the
# same run. A missed budget is reported, not an error. Take the figures on a quiet machine.
web-bench: web
	@scripts/build-web $(WEB_BUILD) $(BUILD) $(JOBS) web_floor_site
	@/usr/bin/python3 bench/web/web_budgets.py $(WEB_BUILD)/site $(WEB_BUILD)/floor-site

# Serves the site on 127.0.0.1:$(WEB_PORT) and prints its address.
web-serve: web
	@scripts/serve-site $(WEB_BUILD)/site $(WEB_PORT)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD)
