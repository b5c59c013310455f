#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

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

// The font files texts are drawn with: `latin` draws a text all of whose characters it has,
// `cjk` every other text (Chinese, and symbols the Latin font lacks). Either may be empty.
struct FontFiles {
    std::string latin;
    std::string cjk;
};

// Texts drawn by SDL2_ttf into white-on-clear textures (tinted when drawn), cached by content,
// size, wrap width and alignment. SDL2_ttf draws a text with one font and no glyph fallback, so
// each text gets the one font that has all of its characters: Noto Sans for Latin texts, WenQuanYi
// Micro Hei for Chinese ones and for everything when Noto Sans is missing.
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
    // The taller line of the two fonts at a pixel size.
    int LineHeight(int pixelSize);

    // The installed fonts: $SPARVO_FONT alone when set, else Noto Sans and WenQuanYi Micro Hei
    // (DejaVu Sans when WenQuanYi is missing), each when installed.
    static FontFiles InstalledFonts();
    // The font of Chinese texts (the installed `cjk` font).
    static std::string FontPath();
    // Draws with `files` from now on (every cached text is dropped).
    void UseFonts(FontFiles files);
    // The file a text is drawn with, empty when no font can be opened.
    std::string FontFileFor(const std::string& utf8, int pixelSize = 32);

    void Clear();

private:
    enum class Face { Latin, Cjk };

    TextCache();
    ~TextCache();
    TTF_Font* FontOfSize(Face face, int pixelSize);
    // The font that has every character of `utf8`.
    std::pair<TTF_Font*, Face> FontFor(const std::string& utf8, int pixelSize);
    const InkedText* Draw(const std::string& utf8, int pixelSize, int wrapWidth, TextAlign align);
    const std::string& PathOf(Face face) const {
        return face == Face::Latin ? files_.latin : files_.cjk;
    }
    bool Started();

    using Key = std::tuple<std::string, int, int, int>;
    FontFiles files_;
    std::map<std::pair<Face, int>, TTF_Font*> fonts_;
    std::set<std::pair<Face, int>> unopened_;  // fonts that could not be opened
    std::map<Key, InkedText> cache_;
    std::list<Key> recent_;  // least recently made first
    bool failed_ = false;    // the text library cannot start
};

}  // namespace sparvo
