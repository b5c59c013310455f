#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codec/Bitmap.h"
#include "platform/engine/Routine.h"

namespace sparvo {

// How a request ended.
enum class WebError {
    None,
    NoNetwork,   // the device is offline
    Timeout,     // no complete answer within the time-out
    HttpStatus,  // the server answered with a status of 400 or more (see status())
    BadAddress,  // the address cannot be requested
    BadReply,    // the answer is not one to use: not HTTP, badly encoded, larger than allowed
    Failed,      // anything else: refused connection, broken transfer, ...
};

std::string_view WebErrorName(WebError error);

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// One web request. Its results appear on the main thread, during the frame in which the client
// is polled after the answer arrived.
class WebRequest {
public:
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error_ == WebError::None; }
    WebError error() const { return error_; }
    const std::string& errorMessage() const { return errorMessage_; }
    long status() const { return status_; }

    const std::string& text() const { return body_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
    }
    // The answer decoded as a picture; nothing when it is not one.
    std::optional<Bitmap> picture() const;

    // A response header by name, in any case; empty when absent.
    std::string header(std::string_view name) const;
    const WebHeaders& headers() const { return headers_; }

private:
    friend class WebClient;

    std::string url_;
    bool done_ = false;
    WebError error_ = WebError::None;
    std::string errorMessage_;
    long status_ = 0;
    std::string body_;
    size_t maxBodyBytes_ = 0;
    bool tooLarge_ = false;
    WebHeaders headers_;
    void* easy_ = nullptr;
    void* requestHeaders_ = nullptr;
    char transferError_[256] = {};  // libcurl's own words on a failed transfer
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

// A routine waits for a request: co_await Wait(request).
inline auto Wait(const WebRequestPtr& request) {
    return routine_detail::UntilAwaiter([r = request] { return !r || r->isDone(); });
}

}  // namespace sparvo
