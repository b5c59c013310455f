/*
 * Runs a loopback HTTP server that plays the identity-check service: it records each posted body,
 * checks its signature and replies as AnswerWith() last asked. The constructor sets the expected
 * identity before the listening thread starts and waits for the server, so BaseUrl() can be used
 * straight away. Requests are handled on the server's threads, so the answer, bodies and refusal
 * count are shared under one mutex. The destructor releases stalled requests before it stops the
 * server and joins the thread.
 */
#include "CertificationService.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/codec/Json.h"
#include "platform/codec/Md5.h"

namespace sparvo::testing {

struct CertificationService::Impl {
    std::string key, packageName, distinctId;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    Answer answer = Answer::Adult;
    std::vector<std::string> bodies;
    int refused = 0;

    // The digest covers key, package name, name, card number and distinct id, joined in this order
    // without separators. A member that is missing or not a string counts as empty text.
    bool SignatureMatches(const Json& body) const {
        auto text = [&body](const char* member) {
            auto it = body.find(member);
            return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        return text("packageName") == packageName && text("shushuDistinctId") == distinctId &&
               text("sign") ==
                   Md5::Hex(key + packageName + text("name") + text("cardNo") + distinctId);
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        Answer told;
        bool signedRight = false;
        {
            // The answer is copied out and the lock released before replying, so a stalled request
            // does not block the accessors. Refusals are counted here, before the branches, so
            // stalled and garbage replies are included.
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            told = answer;
            auto body = JsonText::Parse(req.body);
            signedRight = body && body->is_object() && SignatureMatches(*body) &&
                          req.get_header_value("Content-Type") == "application/json;charset=utf-8";
            if (!signedRight) ++refused;
        }
        if (told == Answer::Stall) {
            std::unique_lock lock(mutex);
            // The predicate covers both a spurious wake-up and a stop requested before the wait
            // began.
            stopped.wait(lock, [this] { return stopping; });
            res.status = 503;
            return;
        }
        if (told == Answer::Garbage) {
            res.set_content("<html>502 Bad Gateway</html>", "text/html");
            return;
        }
        // A wrongly signed request gets the invalid reply even when Adult is set. Both replies
        // carry code 6000; records.valid tells them apart.
        const bool valid = signedRight && told != Answer::Invalid;
        const int adult = told == Answer::Adult ? 1 : 0;
        std::string json = valid ? R"({"code":"6000","msg":"ok","records":{"valid":1,)"
                                   R"("birthday":"20100101","adult":)" +
                                       std::to_string(adult) + "}}"
                                 : R"({"code":"6000","msg":"invalid","records":{"valid":0,)"
                                   R"("birthday":"","adult":0}})";
        res.set_content(json, "application/json");
    }
};

CertificationService::CertificationService(std::string signingKey, std::string packageName,
                                           std::string distinctId)
    : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.key = std::move(signingKey);
    impl.packageName = std::move(packageName);
    impl.distinctId = std::move(distinctId);
    impl.server.Post(
        "/anti/identity/check",
        [&impl](const httplib::Request& req, httplib::Response& res) { impl.Handle(req, res); });
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // Skipped when binding gave no port, since the server would never start running.
    while (impl.port > 0 && !impl.server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CertificationService::~CertificationService() {
    {
        // Set before stop() and join(), which would otherwise wait for a handler still held in
        // Stall.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopped.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string CertificationService::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void CertificationService::AnswerWith(Answer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->answer = answer;
}

std::vector<std::string> CertificationService::bodies() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->bodies;
}

int CertificationService::refusedSignatures() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->refused;
}

}  // namespace sparvo::testing
