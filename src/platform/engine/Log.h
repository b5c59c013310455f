#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace sparvo {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// The platform log: plain lines at three levels, to standard error and optionally to a file.
// Further sinks (the test harness, an on-screen console) can listen in.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <typename... Parts>
    static void Info(const Parts&... parts) {
        Write(LogLevel::Info, Join(parts...));
    }
    template <typename... Parts>
    static void Warning(const Parts&... parts) {
        Write(LogLevel::Warning, Join(parts...));
    }
    template <typename... Parts>
    static void Error(const Parts&... parts) {
        Write(LogLevel::Error, Join(parts...));
    }

    static void Write(LogLevel level, std::string_view text);

    // Appends every line to the file from now on; an empty path stops it. False if it cannot open.
    static bool SetFile(const std::string& path);
    static void SetStderr(bool enabled);
    static void SetMinimumLevel(LogLevel level);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

private:
    template <typename... Parts>
    static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

}  // namespace sparvo
