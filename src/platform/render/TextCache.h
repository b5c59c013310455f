#pragma once

#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace sparvo {

enum class TextAlign { Left, Center, Right };

// Where a drawn text's visible pixels are inside its texture, in pixels from the top left.
struct InkBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// A drawn text and the box of its ink.
struct InkedText {
    TexturePtr texture;
    InkBox ink;
};

// Texts drawn by SDL2_ttf into white-on-clear textures (tinted when drawn), cached by content,
// size, wrap width and alignment. One font covers Chinese and English: WenQuanYi Micro Hei,
// else DejaVu Sans, else the file in $SPARVO_FONT.
class TextCache {
public:
    static TextCache& Shared();

    // Null for an empty text or when no font can be opened.
    TexturePtr Render(const std::string& utf8, int pixelSize, int wrapWidth = 0,
                      TextAlign align = TextAlign::Left);
    // A one-line text at a pixel size, with the box of its ink (no texture when it cannot be
    // drawn).
    InkedText RenderInked(const std::string& utf8, int pixelSize);
    // The size a one-line text would take, in pixels.
    bool Measure(const std::string& utf8, int pixelSize, int* width, int* height);
    int LineHeight(int pixelSize);

    static std::string FontPath();
    void Clear();

private:
    TextCache() = default;
    ~TextCache();
    TTF_Font* FontOfSize(int pixelSize);
    const InkedText* Draw(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align);

    using Key = std::tuple<std::string, int, int, int>;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, InkedText> cache_;
    std::list<Key> recent_;  // least recently made first
    bool failed_ = false;
};

}  // namespace sparvo
