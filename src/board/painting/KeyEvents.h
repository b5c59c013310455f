#pragma once

#include <string>

namespace sparvo {

// The key events the painting screen reports ("pic_complete" with the count of completions).
class KeyEvents {
public:
    virtual ~KeyEvents() = default;

    virtual void KeyEvent(const std::string& /*event*/, int /*count*/, int /*value*/) {}
};

}  // namespace sparvo
