#pragma once

#include <string>

namespace sparvo {

// The remote switches the menu reads, with their built-in defaults.
class MenuConfig {
public:
    virtual ~MenuConfig() = default;

    // The find tool's count before the player was ever given one.
    virtual int FindInitialNumber() const { return 1; }
    virtual int FirstShowCommentTemplateNumber() const { return 3; }
    virtual int CycleShowCommentTemplateNumber() const { return 5; }
    virtual int ShowCommentFrequency() const { return 2; }
    // The app's store page, opened by the rating pop-up; nothing is opened when empty.
    virtual std::string StorePage() const { return {}; }
    virtual void OpenAddress(const std::string& /*address*/) {}
};

}  // namespace sparvo
