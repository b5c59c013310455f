#include "platform/backend/desktop/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <csignal>

#include "platform/engine/Log.h"

extern char** environ;

namespace sparvo {

namespace {

bool StartOpener(const std::string& argument, const posix_spawn_file_actions_t* actions,
                 pid_t& pid) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
    return posix_spawnp(&pid, "xdg-open", actions, nullptr, argv, environ) == 0;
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
    // The opener's child is not waited for: no zombie is left because SIGCHLD stays default and
    // xdg-open returns at once, so it is reaped right here.
    pid_t pid = 0;
    if (!StartOpener(url, nullptr, pid)) {
        Log::Warning("cannot start xdg-open to show ", url);
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Browser::OpenFile(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    const bool started = StartOpener(path, &actions, pid);
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

}  // namespace sparvo
