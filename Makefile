# The two ways in: `make play` starts the game in the player's data folder, `make test` runs every test.
BUILD := build
JOBS := 2

.PHONY: play test deps build bench clean

play: build
	$(BUILD)/kestrano-launch

test: build
	tools/check-layers.sh
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/kestrano_bench

deps:
	tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD)
