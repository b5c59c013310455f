/*
 * Runs an HTTP server on a background thread and answers from a table of routes that the test
 * fills in. The test's thread and the server's handlers share Impl, whose mutex guards the routes,
 * the record of requests and the stopping flag. A request is recorded first, then held back if its
 * route stalls or delays, and finally answered from its route, from the served folder, or with
 * 404. Destruction wakes the held requests before it joins the thread.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace sparvo::testing {

struct LoopbackServer::Impl {
    struct Route {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::map<std::string, std::string> headers;
        std::chrono::milliseconds delay{0};
        bool stall = false;
    };

    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, Route> routes;
    std::filesystem::path folder;
    std::vector<Received> received;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        // A copy of the route, so that the answer can be built after the lock is released and a
        // later Answer cannot change it halfway.
        Route route;
        bool known = false;
        {
            std::lock_guard lock(mutex);
            Received r{req.method, req.path, {}, req.body};
            for (const auto& [name, value] : req.headers) {
                std::string lower;
                for (char c : name)
                    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // Names that differ only in case share one entry, and the last value wins.
                r.headers[lower] = value;
            }
            // Recorded before any wait or answer, so a test can see a request that is still
            // stalled and one that ends in 404.
            received.push_back(std::move(r));
            if (auto it = routes.find(req.path); it != routes.end()) {
                route = it->second;
                known = true;
            }
        }
        if (route.stall) {
            std::unique_lock lock(mutex);
            // The wait releases the mutex, so other requests and the test can go on meanwhile. The
            // predicate also covers a stop that came before the wait began.
            stopped.wait(lock, [this] { return stopping; });
            res.status = 503;
            return;
        }
        if (route.delay.count() > 0) {
            std::unique_lock lock(mutex);
            // Ends early when the server stops, and the normal answer is still prepared.
            stopped.wait_for(lock, route.delay, [this] { return stopping; });
        }
        if (!known && !folder.empty()) {
            // The leading slash is dropped because joining an absolute path would replace the
            // folder instead of extending it.
            const std::filesystem::path file = folder / req.path.substr(1);
            std::ifstream in(file, std::ios::binary);
            // A path containing two dots in a row, or a file that does not open, falls through to
            // the 404 below.
            if (req.path.find("..") == std::string::npos && in) {
                std::string body((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
                res.set_content(body, "application/octet-stream");
                return;
            }
        }
        if (!known) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.status = route.status;
        for (const auto& [name, value] : route.headers) res.set_header(name, value);
        res.set_content(route.body, route.contentType.c_str());
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    // Impl lives on the heap, so this reference stays valid for the handlers and the thread until
    // the destructor has joined.
    auto handler = [&impl](const httplib::Request& req, httplib::Response& res) {
        impl.Handle(req, res);
    };
    impl.server.Get(".*", handler);
    impl.server.Post(".*", handler);
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // A stop that comes before the listening loop has begun is lost, and the join would wait
    // for ever: the server is handed out only once it is listening.
    while (impl.port > 0 && !impl.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Stalled handlers must be woken before the join, since the listening thread finishes only
    // when its running handlers have returned.
    impl_->stopped.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void LoopbackServer::Answer(const std::string& path, int status, std::string body,
                            std::string contentType, std::map<std::string, std::string> headers) {
    std::lock_guard lock(impl_->mutex);
    // Delay and stall are left as they were, so Answer and Delay can be called in either order for
    // a path.
    auto& route = impl_->routes[path];
    route.status = status;
    route.body = std::move(body);
    route.contentType = std::move(contentType);
    route.headers = std::move(headers);
}

void LoopbackServer::Delay(const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    // A path not seen before becomes a known route here, answering 200 with an empty body unless
    // Answer sets more.
    impl_->routes[path].delay = delay;
}

void LoopbackServer::Stall(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path].stall = true;
}

void LoopbackServer::ServeFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(impl_->mutex);
    impl_->folder = folder;
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

}  // namespace sparvo::testing
