#pragma once

#include <string>

namespace sparvo {

// Opens web pages outside the game (the desktop's browser).
class WebPages {
public:
    virtual ~WebPages() = default;

    // False when the page cannot be opened.
    virtual bool Open(const std::string& /*url*/) { return false; }
};

}  // namespace sparvo
