#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sparvo::testing {

// A web server on 127.0.0.1 for tests, on a port of its own. Paths answer as a test sets them:
// with a body, a status, after a delay, or never (a stall, released when the server stops).
// Files of a folder can be served, and every request received is recorded.
class LoopbackServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT" + path
    std::string Url(const std::string& path) const;

    void Answer(const std::string& path, int status, std::string body,
                std::string contentType = "text/plain",
                std::map<std::string, std::string> headers = {});
    void Delay(const std::string& path, std::chrono::milliseconds delay);
    void Stall(const std::string& path);
    void ServeFolder(const std::filesystem::path& folder);

    std::vector<Received> received() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sparvo::testing
