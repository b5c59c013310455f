#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace sparvo::testing {

// Collects the log lines written while it lives; standard error stays quiet meanwhile unless
// SPARVO_TEST_LOG is set.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // Lines of this level (or any level) containing the text.
    int Count(std::string_view text, LogLevel level) const;
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    int Warnings() const;
    int Errors() const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sink_;
};

}  // namespace sparvo::testing
