#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebRequest.h"

namespace sparvo {

class World;

// Whether the device can reach a network: from its interfaces, or fixed by the "network" setting.
enum class Reachability { Auto, Online, Offline };

// What any one request may take. Every request ends: it has a time-out, a time to reach the
// server, and gives up on an answer that trickles in slower than a minimum speed for a while.
struct WebLimits {
    double timeoutSeconds = 30;  // the whole request, when its caller names no time-out
    double connectSeconds = 10;  // reaching the server
    long stallSeconds = 15;      // this long slower than the speed below ends the transfer
    long stallBytesPerSecond = 64;
    size_t maxBodyBytes = 16u << 20;  // the answer once decoded, when its caller names no maximum
};

// Web requests over libcurl's multi interface: many in flight, none blocking a frame, each
// finished on the main thread when the client is polled (once a frame once attached to a world).
// "file://" addresses are answered from disk the same way (status 200, or 404 when missing or
// not a file). Only http, https and file addresses are requested.
class WebClient {
public:
    static constexpr double kLongestTimeoutSeconds = 600;

    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // A time-out that is not a positive number of seconds is the limits' default, and none is
    // longer than kLongestTimeoutSeconds. An answer larger than maxBodyBytes once decoded (0: the
    // limits' default) ends its transfer and fails the request.
    WebRequestPtr Get(const std::string& url, double timeoutSeconds = 0,
                      const WebHeaders& headers = {}, size_t maxBodyBytes = 0);
    WebRequestPtr Post(const std::string& url, const std::string& jsonBody,
                       const WebHeaders& headers = {}, double timeoutSeconds = 0,
                       size_t maxBodyBytes = 0);

    // For requests started afterwards; a value that is not positive keeps the one before, and no
    // time is longer than kLongestTimeoutSeconds.
    void SetLimits(const WebLimits& limits);
    const WebLimits& limits() const { return limits_; }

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
                        const WebHeaders& headers, double timeoutSeconds, size_t maxBodyBytes);
    void SetTransferOptions(WebRequest& request, double timeoutSeconds) const;
    static size_t OnBody(char* data, size_t size, size_t count, void* user);
    void Finish(WebRequest& request, int curlCode);
    void AnswerFromFile(WebRequest& request);
    static void Fail(WebRequest& request, WebError error, std::string message);
    static void FailTooLarge(WebRequest& request);

    void* multi_ = nullptr;
    std::vector<WebRequestPtr> active_;
    std::vector<WebRequestPtr> fileAnswers_;
    Reachability reachability_ = Reachability::Auto;
    WebLimits limits_;
    World* world_ = nullptr;
    int hook_ = 0;
};

}  // namespace sparvo
