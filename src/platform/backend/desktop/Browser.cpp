#include "platform/backend/desktop/Browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace sparvo {

namespace {

// Waits for the child on a thread of its own, so that it is reaped when it ends without the
// caller waiting and without a SIGCHLD handler.
void ReapWhenDone(pid_t pid) {
    try {
        std::thread([pid] {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& e) {
        Log::Warning("the opener ", pid, " is left unreaped: ", e.what());
    }
}

// Starts xdg-open on the argument, its input from /dev/null and, when quiet, its output silenced.
bool StartOpener(const std::string& argument, bool quiet) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (started) ReapWhenDone(pid);
    return started;
}

}  // namespace

bool Browser::IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool scheme = lower.starts_with("http://") || lower.starts_with("https://");
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return scheme && url.size() > 8;
}

bool Browser::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("not opening an address that is not a web page: ", url);
        return false;
    }
    if (!StartOpener(url, false)) {
        Log::Warning("cannot start xdg-open to show ", url);
        return false;
    }
    return true;
}

bool Browser::OpenFile(const std::string& path) {
    return StartOpener(path, true);
}

}  // namespace sparvo
