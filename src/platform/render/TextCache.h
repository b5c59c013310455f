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

// Texts drawn by SDL2_ttf into white-on-clear textures (tinted when drawn), cached by content,
// size, wrap width and alignment. One font covers Chinese and English: WenQuanYi Micro Hei,
// else DejaVu Sans, else the file in $SPARVO_FONT.
class TextCache {
public:
    static TextCache& Shared();

    // Null for an empty text or when no font can be opened.
    TexturePtr Render(const std::string& utf8, int pixelSize, int wrapWidth = 0,
                      TextAlign align = TextAlign::Left);
    // The size a one-line text would take, in pixels.
    bool Measure(const std::string& utf8, int pixelSize, int* width, int* height);
    int LineHeight(int pixelSize);

    static std::string FontPath();
    void Clear();

private:
    TextCache() = default;
    ~TextCache();
    TTF_Font* FontOfSize(int pixelSize);

    using Key = std::tuple<std::string, int, int, int>;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, TexturePtr> cache_;
    std::list<Key> recent_;  // least recently made first
    bool failed_ = false;
};

}  // namespace sparvo
