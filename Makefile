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

# Everything the build made goes, but the player's own files in the game folder stay: the
# saved games (sv1..sv8, trsave) and the settings (data/settei).
clean:
	@if [ -d "$(BUILD)" ]; then \
	  find "$(BUILD)" -mindepth 1 -depth \
	    ! -path "$(BUILD)/game" ! -path "$(BUILD)/game/data" \
	    ! -path "$(BUILD)/game/sv[1-8]" ! -path "$(BUILD)/game/trsave" \
	    ! -path "$(BUILD)/game/data/settei" \
	    -exec rm -rf {} +; \
	fi
