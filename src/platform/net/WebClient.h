#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebRequest.h"

namespace sparvo {

class World;

// Whether the device can reach a network: from its interfaces, or fixed by the "network" setting.
enum class Reachability { Auto, Online, Offline };

// Web requests over libcurl's multi interface: many in flight, none blocking a frame, each
// finished on the main thread when the client is polled (once a frame once attached to a world).
// "file://" addresses are answered from disk the same way (status 200, or 404 when missing).
// Only http, https and file addresses are requested.
class WebClient {
public:
    static constexpr size_t kMaxResponseBytes = 256u << 20;

    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // A time-out of 0 waits as long as the transfer goes on.
    WebRequestPtr Get(const std::string& url, double timeoutSeconds = 0,
                      const WebHeaders& headers = {});
    WebRequestPtr Post(const std::string& url, const std::string& jsonBody,
                       const WebHeaders& headers = {}, double timeoutSeconds = 0);

    // Polls in the input phase of every frame of this world.
    void Attach(World& world);
    void Detach();
    // Moves transfers on and finishes those that are over; never blocks.
    void Poll();
    // Blocks until the request is done or maxSeconds have passed (tools and tests).
    bool WaitFor(const WebRequestPtr& request, double maxSeconds);

    void SetReachability(Reachability mode) { reachability_ = mode; }
    bool IsReachable() const;
    size_t inFlight() const { return active_.size() + fileAnswers_.size(); }

private:
    WebRequestPtr Start(const std::string& url, const std::string* postBody,
                        const WebHeaders& headers, double timeoutSeconds);
    void Finish(WebRequest& request, int curlCode);
    void AnswerFromFile(WebRequest& request);
    static void Fail(WebRequest& request, WebError error, std::string message);

    void* multi_ = nullptr;
    std::vector<WebRequestPtr> active_;
    std::vector<WebRequestPtr> fileAnswers_;
    Reachability reachability_ = Reachability::Auto;
    World* world_ = nullptr;
    int hook_ = 0;
};

}  // namespace sparvo
