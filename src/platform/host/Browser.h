#pragma once

#include <string>

namespace sparvo {

// Opens web pages in the desktop's browser.
class Browser {
public:
    // Only http and https addresses are opened, through xdg-open started with an argument vector
    // (never a shell). False when the address is refused or no opener could start.
    static bool OpenUrl(const std::string& url);
    static bool IsWebAddress(const std::string& url);
};

}  // namespace sparvo
