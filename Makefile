# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS := $(shell nproc)
CMAKE_FLAGS := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
# The release build that `make run` and `make install` use.
RELEASE_DIR ?= build/release

.PHONY: run test bench content deps build-release build-test clean fuzz install uninstall icons

deps:
	@scripts/install-deps.sh

build-release: deps
	@cmake -S . -B $(RELEASE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DSPARVO_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build-release
	@./$(RELEASE_DIR)/src/sparvo

build-test: deps
	@cmake -S . -B build/asan $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DSPARVO_SANITIZE=ON >/dev/null
	@cmake --build build/asan -j $(JOBS)

test: build-test
	@cd build/asan && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	@cmake -S . -B build/bench $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DSPARVO_TESTS=OFF -DSPARVO_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b; done

# libFuzzer runs of every parser of outside input (clang), FUZZ_SECONDS each; findings in
# build/fuzz/findings/.
FUZZ_SECONDS ?= 60
fuzz: deps
	@scripts/install-deps.sh --fuzz
	@cmake -S . -B build/fuzz $(CMAKE_FLAGS) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DSPARVO_FUZZ=ON -DSPARVO_WERROR=OFF >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz.sh build/fuzz

# Rebuilds the shipped pictures from tools/content/manifest.json (fetches the drawings with npm).
content: build-release
	@scripts/make-content.sh

clean:
	rm -rf build

# A desktop install for the current user (no root): the two programs, the assets, a menu entry and
# the icon in its sizes, drawn from a shipped picture by the game's own renderer. `make uninstall`
# removes exactly what `make install` put there.
PREFIX ?= $(HOME)/.local
ICON_PICTURE := assets/SVG/sample_flower.txt
ICON_SIZES := 48 64 128 256 512
APP_ID := sparvo-sequins
SHARE := $(PREFIX)/share
INSTALLED := $(PREFIX)/bin/sparvo $(PREFIX)/bin/sparvo-author $(SHARE)/$(APP_ID) \
	$(SHARE)/applications/$(APP_ID).desktop \
	$(foreach size,$(ICON_SIZES),$(SHARE)/icons/hicolor/$(size)x$(size)/apps/$(APP_ID).png)

# The desktop's menu and icon caches of PREFIX, where it keeps them, are brought up to date; none is
# made, so that nothing but the game's own files is added.
REFRESH_CACHES := \
	if [ -f $(SHARE)/applications/mimeinfo.cache ] && command -v update-desktop-database >/dev/null; \
	then update-desktop-database -q $(SHARE)/applications; fi; \
	if [ -f $(SHARE)/icons/hicolor/icon-theme.cache ] && command -v gtk-update-icon-cache >/dev/null; \
	then gtk-update-icon-cache -q -t $(SHARE)/icons/hicolor; fi

icons: build-release
	@mkdir -p $(RELEASE_DIR)/icons
	@$(RELEASE_DIR)/tools/sparvo-author doc render $(ICON_PICTURE) -o $(RELEASE_DIR)/icons/picture.png >/dev/null
	@for size in $(ICON_SIZES); do \
		ffmpeg -loglevel error -y -i $(RELEASE_DIR)/icons/picture.png -vf \
			"scale=$$size:$$size:force_original_aspect_ratio=increase,crop=$$size:$$size" \
			$(RELEASE_DIR)/icons/$$size.png || exit 1; \
	done

install: icons
	@install -d $(PREFIX)/bin $(SHARE)/$(APP_ID) $(SHARE)/applications
	@install -m 755 $(RELEASE_DIR)/src/sparvo $(RELEASE_DIR)/tools/sparvo-author $(PREFIX)/bin/
	@rm -rf $(SHARE)/$(APP_ID)/assets && cp -r assets $(SHARE)/$(APP_ID)/assets
	@for size in $(ICON_SIZES); do \
		install -D -m 644 $(RELEASE_DIR)/icons/$$size.png \
			$(SHARE)/icons/hicolor/$${size}x$${size}/apps/$(APP_ID).png; \
	done
	@printf '%s\n' '[Desktop Entry]' 'Type=Application' 'Name=Sparvo Sequins' \
		'Name[zh_CN]=亮片拼图' 'Comment=Paint sequin pictures by numbers' \
		'Comment[zh_CN]=按数字为亮片图涂色' 'Exec=$(PREFIX)/bin/sparvo' 'Icon=$(APP_ID)' \
		'Terminal=false' 'Categories=Game;PuzzleGame;' > $(SHARE)/applications/$(APP_ID).desktop
	@$(REFRESH_CACHES)
	@echo "installed in $(PREFIX): run sparvo, or start Sparvo Sequins from the desktop's menu"

uninstall:
	@rm -rf $(INSTALLED)
	@$(REFRESH_CACHES)
	@echo "removed Sparvo Sequins from $(PREFIX)"
