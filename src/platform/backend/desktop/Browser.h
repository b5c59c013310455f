#pragma once

#include <string>

namespace sparvo {

// Opens web pages and files with the desktop's opener, xdg-open, started with an argument vector
// (never a shell). Neither call waits for the opener; it is reaped when it ends.
class Browser {
public:
    // Only http and https addresses are opened. False when the address is refused or no opener
    // could start.
    static bool OpenUrl(const std::string& url);
    // Hands a file to the opener, its output silenced; false if no opener could start.
    static bool OpenFile(const std::string& path);
    static bool IsWebAddress(const std::string& url);
};

}  // namespace sparvo
