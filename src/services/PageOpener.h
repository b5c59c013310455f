#pragma once

#include <string>

namespace sparvo {

// Opens a web page (policy pages, the store page, the feedback page) in the device's browser.
class PageOpener {
public:
    virtual ~PageOpener() = default;

    virtual bool OpenUrl(const std::string& /*url*/) { return false; }
};

}  // namespace sparvo
