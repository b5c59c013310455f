/*
 * Registers a sink with the global Log for as long as the object lives and keeps a copy of each
 * line, which the counting methods then search by substring and level.
 */
#include "support/LogCapture.h"

#include <algorithm>
#include <cstdlib>

namespace sparvo::testing {

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it before lines_ goes
    // away.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
    Log::SetStderr(std::getenv("SPARVO_TEST_LOG") != nullptr);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    // Turns standard error on whatever its state was before the capture.
    Log::SetStderr(true);
}

int LogCapture::Count(std::string_view text, LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    }));
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

int LogCapture::Warnings() const {
    return Count("", LogLevel::Warning);
}
int LogCapture::Errors() const {
    return Count("", LogLevel::Error);
}

}  // namespace sparvo::testing
