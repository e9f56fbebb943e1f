# Everything a fresh machine needs: each target installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: all deps build run test bench install clean format

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTRELMO_SANITIZE=OFF -DTRELMO_TESTS=ON \
	  -DTRELMO_E2E=ON -DTRELMO_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run:
ifeq ($(DISPLAY)$(WAYLAND_DISPLAY),)
	$(error Trelmo needs a display: run it on a desktop, or in a virtual one with "xvfb-run -a make run")
endif
	@$(MAKE) --no-print-directory build
	@$(BUILD)/trelmo

# Unit, offscreen and real-window tests on the release build, then the unit and offscreen
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE e2e
	@cd $(BUILD) && ctest --output-on-failure -L e2e
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTRELMO_SANITIZE=ON \
	  -DTRELMO_E2E=OFF -DTRELMO_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE e2e

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.5; done

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD)
