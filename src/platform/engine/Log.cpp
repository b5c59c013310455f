/*
 * Filters log lines and passes them on through one state shared by the whole process. Write checks
 * the minimum level, prints to standard error and the open file under the mutex, then hands the
 * bare text to the sinks once the mutex is released. The setters take the same mutex, so settings
 * can change while other threads write.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

namespace sparvo {

namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    LogLevel minimum = LogLevel::Info;
    std::ofstream file;
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minimum) return;
        if (s.toStderr) std::cerr << '[' << LogLevelName(level) << "] " << text << '\n';
        if (s.file.is_open()) s.file << '[' << LogLevelName(level) << "] " << text << std::endl;
        // Calling a copy outside the lock lets a sink log or remove itself without deadlocking on
        // the mutex; a sink removed meanwhile may still get this line.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, text);
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

}  // namespace sparvo
