#pragma once

#include <string>

namespace sparvo {

// The painting screen as the screen switch opens a picture on it.
class PictureScreen {
public:
    virtual ~PictureScreen() = default;

    // Opens a picture document under the name its progress is kept by.
    virtual void OpenPicture(const std::string& svg, const std::string& picName) = 0;
};

}  // namespace sparvo
