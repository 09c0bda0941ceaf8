# The two commands a player or a developer needs: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test build setup clean

play: build
	cd $(BUILD)/game && ./korvat

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

setup:
	scripts/setup

clean:
	rm -rf $(BUILD)
