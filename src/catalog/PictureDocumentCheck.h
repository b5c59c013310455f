#pragma once

#include <string_view>

namespace sparvo {

// Whether a fetched or cached text is a sequin picture document worth keeping. The board's own
// reader can be registered in its place; this one asks for a JSON object with a numeric
// "SequinSize" and a "SequinInfoArr" object or array.
class PictureDocumentCheck {
public:
    virtual ~PictureDocumentCheck() = default;

    virtual bool Reads(std::string_view text) const;
};

}  // namespace sparvo
