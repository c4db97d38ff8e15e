# Kestrom: the two set-up commands.  `make run` and `make test` install what is
# missing, configure, build, and then start the game or run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
ARGS ?=

.PHONY: run test setup configure build clean format

setup:
	@./tools/setup.sh

configure: setup
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@./tools/run-game $(BUILD)/kestrom $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

format:
	@find core data formats fight render audio text ui modes scenes net replay mods gen host app content tests bench fuzz tools \
	  -name '*.h' -o -name '*.cpp' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD)
