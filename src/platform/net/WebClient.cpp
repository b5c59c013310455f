/*
 * Runs HTTP requests without blocking on one libcurl multi handle and answers file addresses from
 * disk. Get and Post go through Start, which fails a request at once, queues it as a file answer
 * or adds its transfer to the multi handle. Poll, called by the world's frame hook or by WaitFor,
 * moves them on: libcurl calls OnHeader and OnBody, which write into the request, and Finish
 * settles the outcome and frees the handles. `active_` shares ownership of running requests, so
 * the raw pointers libcurl holds stay valid when a caller lets go.
 */
#include "platform/net/WebClient.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "platform/codec/Png.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/Files.h"

namespace sparvo {

namespace {

constexpr std::string_view kFileScheme = "file://";

// The casts matter because std::tolower is undefined for a negative char, which bytes above 127
// can be.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// libcurl calls this once for each header line, and the data is not null-terminated. The line is
// split at its first colon, so "a: b:c" gives "a" and "b:c"; one without a colon, such as the
// blank line that ends the headers, is passed over.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = *static_cast<WebHeaders*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // a new answer after a redirect or a "100 Continue"
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    // Returning any other count would make libcurl abort the transfer.
    return size * count;
}

// An answer that is not HTTP (libcurl refuses HTTP/0.9 as a protocol it was not allowed), an
// empty one, or one whose encoding does not decode.
bool IsBadReply(CURLcode code) {
    return code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_GOT_NOTHING ||
           code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_UNSUPPORTED_PROTOCOL;
}

// A redirect to an address of a scheme that is not requested.
bool IsRedirectRefused(CURL* easy, CURLcode code) {
    // libcurl reports a refused redirect and a refused kind of answer with the same code. A
    // redirect already followed, or one still pending, tells them apart. The handle must still be
    // open for these questions.
    long redirects = 0;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_COUNT, &redirects);
    char* next = nullptr;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &next);
    return code == CURLE_UNSUPPORTED_PROTOCOL && (redirects > 0 || next != nullptr);
}

// Global set-up has to come before other use of libcurl; the flag lets several clients share a
// single call.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string_view WebErrorName(WebError error) {
    switch (error) {
        case WebError::None:
            return "none";
        case WebError::NoNetwork:
            return "no network";
        case WebError::Timeout:
            return "timed out";
        case WebError::HttpStatus:
            return "HTTP error status";
        case WebError::BadAddress:
            return "bad address";
        case WebError::BadReply:
            return "bad reply";
        case WebError::Failed:
            return "failed";
    }
    return "failed";
}

// Empty when the request is unfinished or failed, as well as when the body is no PNG that decodes.
std::optional<Bitmap> WebRequest::picture() const {
    if (!succeeded()) return std::nullopt;
    return Png::Decode(bytes());
}

std::string WebRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers_) {
        // With equal lengths the prefix test compares the whole name, so "Content" does not match
        // "Content-Type". The first of several equal names wins.
        if (key.size() == name.size() && StartsWithNoCase(key, name)) return value;
    }
    return {};
}

WebClient::WebClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

WebClient::~WebClient() {
    // The frame hook holds a pointer to this client, so it goes before anything Poll uses is torn
    // down.
    Detach();
    for (auto& request : active_) {
        auto* easy = static_cast<CURL*>(request->easy_);
        // libcurl wants each transfer taken out of the multi handle before it is cleaned up, and
        // the multi handle closed last.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(static_cast<curl_slist*>(request->requestHeaders_));
        request->easy_ = nullptr;
        // Callers may still hold the request, and this marks it done so that they do not wait for
        // it forever.
        Fail(*request, WebError::Failed, "the program stopped the request");
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebClient::Attach(World& world) {
    // Keeps the client to one hook, as a second would poll twice a frame.
    Detach();
    world_ = &world;
    hook_ = world.AddFrameHook(FramePhase::Input, [this] { Poll(); });
}

// Does nothing when not attached. Otherwise the world must still exist, as it is reached through a
// plain pointer.
void WebClient::Detach() {
    if (world_) world_->RemoveFrameHook(hook_);
    world_ = nullptr;
}

// A setting other than Auto decides alone. Auto looks for a network interface in use with an IP
// address; whether any server answers is not tested.
bool WebClient::IsReachable() const {
    if (reachability_ != Reachability::Auto) return reachability_ == Reachability::Online;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // cannot tell: let requests find out
    bool reachable = false;
    for (ifaddrs* at = list; at && !reachable; at = at->ifa_next) {
        // Skips entries without an address, the loopback, and interfaces that are not both up and
        // running.
        if (!at->ifa_addr || (at->ifa_flags & IFF_LOOPBACK) || !(at->ifa_flags & IFF_UP) ||
            !(at->ifa_flags & IFF_RUNNING)) {
            continue;
        }
        reachable = at->ifa_addr->sa_family == AF_INET || at->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return reachable;
}

WebRequestPtr WebClient::Get(const std::string& url, double timeoutSeconds,
                             const WebHeaders& headers, size_t maxBodyBytes) {
    // A null body is what makes Start send a GET.
    return Start(url, nullptr, headers, timeoutSeconds, maxBodyBytes);
}

WebRequestPtr WebClient::Post(const std::string& url, const std::string& jsonBody,
                              const WebHeaders& headers, double timeoutSeconds,
                              size_t maxBodyBytes) {
    // The pointer is not null even for empty text, so an empty body is still posted.
    return Start(url, &jsonBody, headers, timeoutSeconds, maxBodyBytes);
}

// A field that is zero or negative leaves the present limit alone: a timeout of 20 with zeros
// elsewhere changes the timeout only.
void WebClient::SetLimits(const WebLimits& limits) {
    const auto keep = [](auto& mine, auto given) {
        if (given > 0) mine = given;  // a NaN is not positive either
    };
    // std::min returns its first argument when the comparison fails, so a NaN comes through here
    // and is turned away by `keep`.
    keep(limits_.timeoutSeconds, std::min(limits.timeoutSeconds, kLongestTimeoutSeconds));
    keep(limits_.connectSeconds, std::min(limits.connectSeconds, kLongestTimeoutSeconds));
    keep(limits_.stallSeconds,
         std::min(limits.stallSeconds, static_cast<long>(kLongestTimeoutSeconds)));
    keep(limits_.stallBytesPerSecond, limits.stallBytesPerSecond);
    keep(limits_.maxBodyBytes, limits.maxBodyBytes);
}

size_t WebClient::OnBody(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<WebRequest*>(user);
    const size_t bytes = size * count;
    // Subtracting avoids an overflow in the sum, and cannot wrap because the body never grows past
    // the maximum. With a maximum of 1000 and 900 bytes held, 100 more fit and 101 end the
    // transfer.
    if (bytes > request.maxBodyBytes_ - request.body_.size()) {
        // libcurl reports the stop as a plain write error; this flag lets Finish name the real
        // cause.
        request.tooLarge_ = true;
        return 0;  // ends the transfer
    }
    request.body_.append(data, bytes);
    return bytes;
}

void WebClient::Fail(WebRequest& request, WebError error, std::string message) {
    request.done_ = true;
    request.error_ = error;
    request.errorMessage_ = std::move(message);
}

void WebClient::FailTooLarge(WebRequest& request) {
    // Swapping with an empty string gives the memory back, where clear() could keep it reserved.
    std::string().swap(request.body_);  // what came before the limit is not kept
    Fail(request, WebError::BadReply,
         "the answer is larger than the " + std::to_string(request.maxBodyBytes_) +
             " bytes the request takes");
}

// Returns a request in every case; one refused here is already done and carries its error, so
// callers need no separate path for it.
WebRequestPtr WebClient::Start(const std::string& url, const std::string* postBody,
                               const WebHeaders& headers, double timeoutSeconds,
                               size_t maxBodyBytes) {
    auto request = std::make_shared<WebRequest>();
    request->url_ = url;
    // Zero stands for the client's own limit.
    request->maxBodyBytes_ = maxBodyBytes > 0 ? maxBodyBytes : limits_.maxBodyBytes;
    if (StartsWithNoCase(url, kFileScheme)) {
        fileAnswers_.push_back(request);  // answered at the next poll, like any other request
        return request;
    }
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        Fail(*request, WebError::BadAddress,
             "only http, https and file addresses are requested: " + url);
        return request;
    }
    if (!IsReachable()) {
        Fail(*request, WebError::NoNetwork, "no network");
        return request;
    }
    CURL* easy = curl_easy_init();
    // Must be set before SetTransferOptions, which takes the handle from the request.
    request->easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Lets Poll find the request again from a finished handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    SetTransferOptions(*request, timeoutSeconds);

    curl_slist* list = nullptr;
    bool hasContentType = false;
    for (const auto& [name, value] : headers) {
        hasContentType = hasContentType || StartsWithNoCase(name, "content-type");
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    if (postBody) {
        // JSON is assumed only when the caller named no content type.
        if (!hasContentType) list = curl_slist_append(list, "Content-Type: application/json");
        // The size has to be set before the body, because libcurl copies that many bytes in the
        // next call. Without it the copy would stop at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
        // Copied because the text belongs to the caller and may be gone before the transfer sends
        // it.
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
    }
    // libcurl does not copy the header list, so it is kept with the request until the transfer is
    // over.
    request->requestHeaders_ = list;
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    // The transfer advances only when Poll runs.
    active_.push_back(request);
    return request;
}

void WebClient::SetTransferOptions(WebRequest& request, double timeoutSeconds) const {
    auto* easy = static_cast<CURL*>(request.easy_);
    // Zero, a negative number and NaN all fail the comparison and take the client's limit.
    const double seconds = timeoutSeconds > 0 ? std::min(timeoutSeconds, kLongestTimeoutSeconds)
                                              : limits_.timeoutSeconds;
    // Rounded up because libcurl reads 0 as no limit of its own given: 0.0004 s becomes 1 ms
    // instead of 0.
    const auto milliseconds = [](double s) { return static_cast<long>(std::ceil(s * 1000)); };
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(seconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits_.connectSeconds));
    // Together with the next option this ends a transfer that stays below the given speed for the
    // given seconds. libcurl reports it as a timeout.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.stallBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.stallSeconds);
    // A declared length over the maximum is refused before any of it comes; the decoded body is
    // measured as it arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxBodyBytes_));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A server cannot redirect a request to a file or another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which do not go well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "SparvoSequins/1.0");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.transferError_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    // libcurl keeps the addresses of the request, its headers and its error text, so the request
    // must stay in place until the handle is cleaned up.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request.headers_);
}

void WebClient::AnswerFromFile(WebRequest& request) {
    const std::string path = request.url_.substr(kFileScheme.size());
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is never loaded. When the size cannot be read,
    // the load below supplies the reason.
    if (!ec && size > request.maxBodyBytes_) {
        request.status_ = 200;
        FailTooLarge(request);
        return;
    }
    std::string error;
    auto bytes = Files::ReadBytes(path, &error);
    if (!bytes) {
        // A file that cannot be read looks like a missing page, so callers treat both kinds of
        // address alike.
        request.status_ = 404;
        Fail(request, WebError::HttpStatus, error);
        return;
    }
    request.status_ = 200;
    request.body_.assign(bytes->begin(), bytes->end());
    request.done_ = true;
}

// Settles a transfer that libcurl has ended. The order of the cases matters, because some codes
// fit more than one of them.
void WebClient::Finish(WebRequest& request, int curlCode) {
    auto* easy = static_cast<CURL*>(request.easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.status_ = status;
    const auto code = static_cast<CURLcode>(curlCode);
    // The request's own error text is the more exact one, but libcurl may leave it empty.
    const std::string words =
        request.transferError_[0] ? request.transferError_ : curl_easy_strerror(code);
    // To libcurl an answer with status 404 is a success, so the status is tested here. The body
    // received with it is kept.
    if (code == CURLE_OK && status >= 400) {
        Fail(request, WebError::HttpStatus, "HTTP status " + std::to_string(status));
    } else if (code == CURLE_OK) {
        request.done_ = true;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        Fail(request, WebError::Timeout, words);
    } else if (request.tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        // Covers both ways to exceed the maximum: OnBody stopped the transfer, or the declared
        // length was already too large.
        FailTooLarge(request);
    } else if (code == CURLE_URL_MALFORMAT || IsRedirectRefused(easy, code)) {
        // Must come before the bad-reply case, which would also accept the code of a refused
        // redirect.
        Fail(request, WebError::BadAddress, words);
    } else if (IsBadReply(code)) {
        Fail(request, WebError::BadReply, words);
    } else if ((code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT) &&
               !IsReachable()) {
        // A failed lookup or connection counts as no network only when IsReachable agrees;
        // otherwise the fault may lie with the server, and the general error is given.
        Fail(request, WebError::NoNetwork, words);
    } else {
        Fail(request, WebError::Failed, words);
    }
    // The handle leaves the multi handle before it is cleaned up, and the header list is freed
    // last because the handle refers to it.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(static_cast<curl_slist*>(request.requestHeaders_));
    request.easy_ = nullptr;
    request.requestHeaders_ = nullptr;
    if (!request.succeeded())
        Log::Warning("web request ", request.url_, " ", WebErrorName(request.error_), ": ",
                     request.errorMessage_);
}

void WebClient::Poll() {
    // The queue is moved out and emptied first, so each file request is answered exactly once.
    auto files = std::move(fileAnswers_);
    fileAnswers_.clear();
    for (auto& request : files) AnswerFromFile(*request);
    if (active_.empty()) return;

    int running = 0;
    // Does what can be done now and returns without waiting for the network.
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Finish cleans up the easy handle, after which this message may no longer be read.
        if (request) Finish(*request, message->data.result);
    }
    // Done requests are dropped only after the loop, as this list may hold the last reference to
    // them while Finish runs.
    std::erase_if(active_, [](const WebRequestPtr& r) { return r->done_; });
}

// Blocks the caller and moves the client's other requests on as well. Running out of time cancels
// nothing: the request stays active for later polls. With zero or negative seconds it only reports
// whether the request is done.
bool WebClient::WaitFor(const WebRequestPtr& request, double maxSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!request->isDone() && std::chrono::steady_clock::now() < end) {
        Poll();
        if (request->isDone()) break;
        // Sleeps until a transfer has activity, for at most 20 ms, instead of spinning.
        if (!active_.empty()) curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 20, nullptr);
    }
    return request->isDone();
}

}  // namespace sparvo
