/*
 * Tests WebClient against servers on the loopback interface and against file addresses. Get and
 * Post hand back a request at once; it is then carried forward by WaitFor or, once the client is
 * attached to a world, by that world's steps, and the test reads its status, error and body.
 * LoopbackServer gives well-formed answers, stalls and delays, while RawServer and UnansweredPort
 * stand in for peers that break HTTP or never let a connection in. Time limits are checked with a
 * lower and an upper bound on the clock.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/codec/Png.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::LoopbackServer;
using testing::TempFolder;

// A socket listening on 127.0.0.1 at a port of its own.
struct Listener {
    // The port in the address is left at zero, so the system picks a free one at bind; getsockname
    // then reads back which. That lets several listeners live side by side without agreeing on
    // numbers.
    explicit Listener(int backlog) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(fd, backlog);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        // The address holds the port in network byte order; it is kept here in host order, for Url
        // and for callers that convert it again.
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    int fd = -1;
    int port = 0;
};

// Answers every request with the same bytes, HTTP or not.
class RawServer {
public:
    // The thread starts in the body, after the members are built, because Serve uses both
    // listener_ and reply_ from its first moment.
    explicit RawServer(std::string reply) : reply_(std::move(reply)) {
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: shutdown makes the blocked accept fail, which ends the loop in Serve, and
    // join then waits for the thread to leave. The descriptor is closed after that, when listener_
    // is destroyed, so the thread never uses a closed one.
    ~RawServer() {
        ::shutdown(listener_.fd, SHUT_RDWR);  // ends the accept
        thread_.join();
    }
    std::string Url() const { return listener_.Url(); }

private:
    void Serve() {
        // Takes one connection at a time and closes it after the reply; a negative result from
        // accept ends the thread.
        for (int fd; (fd = ::accept(listener_.fd, nullptr, nullptr)) >= 0; ::close(fd)) {
            std::string request;
            char chunk[4096];
            // Reads up to the blank line that ends the request's head before replying. Closing a
            // socket with unread bytes can reset the connection, and the client might then lose
            // the reply. If the peer closes early the reply is still tried, and MSG_NOSIGNAL keeps
            // a broken connection from killing the process with a signal.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
                if (n <= 0) break;
                request.append(chunk, static_cast<size_t>(n));
            }
            ::send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        }
    }

    Listener listener_{8};
    std::string reply_;
    std::thread thread_;
};

// A port whose queue of connections is full and never taken from: connecting to it never ends.
class UnansweredPort {
public:
    UnansweredPort() {
        for (int& fd : waiting_) {
            // Non-blocking, so that connect returns at once even when the handshake cannot finish;
            // a blocking one would hang the constructor as soon as the queue is full.
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(listener_.port));
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~UnansweredPort() {
        for (int fd : waiting_) ::close(fd);
    }
    std::string Url() const { return listener_.Url(); }

private:
    // With a backlog of 0 the queue is as short as the system allows, and the three waiting
    // sockets are there to use it up.
    Listener listener_{0};
    int waiting_[3] = {};
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The client is declared after the server and so is destroyed first, while the server its requests
// talk to still exists.
class WebRequests : public ::testing::Test {
protected:
    // Set by hand so that requests are sent; with Offline they end in NoNetwork, as
    // ErrorsAreToldApart shows.
    void SetUp() override { client.SetReachability(Reachability::Online); }
    LoopbackServer server;
    WebClient client;
};

TEST_F(WebRequests, GetGivesTextStatusAndHeaders) {
    server.Answer("/list.json", 200, R"({"a":1})", "application/json", {{"X-Version", "7"}});
    auto request = client.Get(server.Url("/list.json"), 5);
    // The wait is longer than the request's own 5 seconds, so a request that hangs ends with an
    // error to report before the wait gives up.
    ASSERT_TRUE(client.WaitFor(request, 10));
    EXPECT_TRUE(request->succeeded()) << request->errorMessage();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), R"({"a":1})");
    // Sent as X-Version and asked for in lower case: the lookup ignores case.
    EXPECT_EQ(request->header("x-version"), "7");
    EXPECT_EQ(request->header("Content-Type"), "application/json");
}

TEST_F(WebRequests, ErrorsAreToldApart) {
    server.Answer("/gone", 404, "missing");
    auto missing = client.Get(server.Url("/gone"), 5);
    auto badScheme = client.Get("ftp://example.com/x");
    auto notAnAddress = client.Get("not an address");
    ASSERT_TRUE(client.WaitFor(missing, 10));
    EXPECT_EQ(missing->error(), WebError::HttpStatus);
    EXPECT_EQ(missing->status(), 404);
    EXPECT_EQ(badScheme->error(), WebError::BadAddress);
    EXPECT_EQ(notAnAddress->error(), WebError::BadAddress);

    client.SetReachability(Reachability::Offline);
    auto offline = client.Get(server.Url("/gone"));
    // Read without any wait: an offline client has the error set by the time Get returns.
    EXPECT_EQ(offline->error(), WebError::NoNetwork);
}

TEST_F(WebRequests, AStallingServerTimesOutNearTheLimit) {
    server.Stall("/slow");
    const auto start = std::chrono::steady_clock::now();
    auto request = client.Get(server.Url("/slow"), 0.5);
    ASSERT_TRUE(client.WaitFor(request, 10));
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(request->error(), WebError::Timeout);
    // A little under the 0.5 seconds asked for, to allow for timer rounding; the upper bound is
    // loose for slow machines but well short of the 10 second wait.
    EXPECT_GE(elapsed, 0.45);
    EXPECT_LT(elapsed, 3.0);
}

TEST_F(WebRequests, PostDeliversItsBodyAndHeaders) {
    server.Answer("/anti/identity/check", 200, R"({"code":0})");
    auto request =
        client.Post(server.Url("/anti/identity/check"), R"({"name":"亮"})", {{"X-Sign", "abc"}}, 5);
    ASSERT_TRUE(client.WaitFor(request, 10));
    EXPECT_TRUE(request->succeeded());
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, R"({"name":"亮"})");
    EXPECT_EQ(received[0].headers["x-sign"], "abc");
    // The call passes X-Sign alone, so this header is one the client adds to a post by itself.
    EXPECT_EQ(received[0].headers["content-type"], "application/json");
}

TEST_F(WebRequests, FileAddressesAndPicturesAnswerLikeTheWeb) {
    TempFolder folder;
    // One opaque red pixel and one half transparent blue one. PNG loses nothing, so the bytes can
    // be compared exactly, alpha included.
    Bitmap image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    Files::WriteAtomic(folder / "thumb.png", *Png::Encode(image));
    server.ServeFolder(folder.path());
    auto fromDisk = client.Get("file://" + (folder / "thumb.png").string());
    auto missing = client.Get("file://" + (folder / "none.png").string());
    auto fromWeb = client.Get(server.Url("/thumb.png"), 5);
    EXPECT_FALSE(fromDisk->isDone());  // answered when polled, like any other request
    ASSERT_TRUE(client.WaitFor(fromWeb, 10));
    // Nobody waited for this one: waiting for the web request polled the whole client, and that
    // answered the file requests too.
    ASSERT_TRUE(fromDisk->isDone());
    EXPECT_EQ(fromDisk->status(), 200);
    EXPECT_EQ(fromDisk->picture()->rgba, image.rgba);
    EXPECT_EQ(fromWeb->picture()->rgba, image.rgba);
    // A file that is not there gets the status a web server would give, though no server took
    // part.
    EXPECT_EQ(missing->status(), 404);
    EXPECT_FALSE(missing->picture());
}

TEST_F(WebRequests, ARoutineWaitsWhileFramesGoOn) {
    struct Fetcher : Behaviour<Fetcher> {};
    server.Answer("/a", 200, "A");
    server.Answer("/b", 200, "B");
    server.Delay("/b", std::chrono::milliseconds(200));
    HeadlessWorld w;
    client.Attach(w.world());
    auto& fetcher = w.Spawn<Fetcher>("fetcher");
    std::string got;
    // The lambda has a name because the coroutine reaches its captures through the lambda object
    // after each suspension. Called as a temporary, it would be gone by the time the first wait
    // resumes.
    auto body = [&]() -> Routine {
        auto a = client.Get(server.Url("/a"), 5);
        // Both requests start before the first wait, so they run side by side.
        auto b = client.Get(server.Url("/b"), 5);
        co_await Wait(a);
        co_await Wait(b);
        got = a->text() + b->text();
    };
    fetcher.StartRoutine(body());
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    // Nothing calls WaitFor here; the attached world's steps move the requests along. The ten
    // seconds end the loop if an answer never comes.
    while (got.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        w.Step();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(got, "AB");
    EXPECT_GT(frames, 5);  // the delayed answer did not hold up the frames
    // The world is local to this test and the client outlives it, so the tie is cut before the
    // world goes.
    client.Detach();
}

TEST_F(WebRequests, EveryRequestEndsWhateverTimeOutItNames) {
    // Three limits for three ways to hang. The time-out of 0.5 serves where a request names no
    // usable one, the connect limit ends a connection never let in, and the stall limit of 1
    // second ends an answer that stops coming long before a 60 second time-out would.
    WebLimits limits;
    limits.timeoutSeconds = 0.5;
    limits.connectSeconds = 0.5;
    limits.stallSeconds = 1;
    client.SetLimits(limits);
    server.Stall("/slow");
    UnansweredPort unanswered;
    struct Case {
        const char* what;
        std::string url;
        double timeoutSeconds;
        // Just under the limit expected to end the case: 0.45 for 0.5 seconds, 0.9 for the stall
        // of 1. An earlier end would mean that another cause had cut the request off.
        double atLeast;
    };
    const std::vector<Case> cases = {
        {"no time-out", server.Url("/slow"), 0, 0.45},
        {"a negative time-out", server.Url("/slow"), -1, 0.45},
        {"a time-out that is not a number", server.Url("/slow"), std::nan(""), 0.45},
        {"a stalled answer within a long time-out", server.Url("/slow"), 60, 0.9},
        {"a connection never let in", unanswered.Url(), 60, 0.45},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        auto request = client.Get(c.url, c.timeoutSeconds);
        ASSERT_TRUE(client.WaitFor(request, 10)) << c.what;
        EXPECT_EQ(request->error(), WebError::Timeout) << c.what << ": " << request->errorMessage();
        EXPECT_GE(SecondsSince(start), c.atLeast) << c.what;
        EXPECT_LT(SecondsSince(start), 4.0) << c.what;
    }
}

TEST_F(WebRequests, AnswersThatCannotBeReadAreBadReplies) {
    // The last reply is framed correctly, its 8 bytes matching Content-Length, so that decoding is
    // the one thing left to fail. The empty reply is a connection closed without a byte.
    const std::vector<std::pair<const char*, std::string>> replies = {
        {"not HTTP", "garbage\r\n\r\n"},
        {"nothing", ""},
        {"a body that does not decode",
         "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 8\r\n\r\nnot gzip"},
    };
    for (const auto& [what, reply] : replies) {
        RawServer raw(reply);
        auto request = client.Get(raw.Url(), 5);
        ASSERT_TRUE(client.WaitFor(request, 10)) << what;
        EXPECT_EQ(request->error(), WebError::BadReply) << what << ": " << request->errorMessage();
    }
    // The first address is good and the target of the redirect is not: it must fail as an ftp
    // address given directly does.
    server.Answer("/elsewhere", 302, "", "text/plain", {{"Location", "ftp://127.0.0.1/x"}});
    auto redirected = client.Get(server.Url("/elsewhere"), 5);
    ASSERT_TRUE(client.WaitFor(redirected, 10));
    EXPECT_EQ(redirected->error(), WebError::BadAddress) << redirected->errorMessage();
}

TEST_F(WebRequests, AnswersLargerThanTheRequestTakesOnceDecodedAreRefused) {
    constexpr size_t kMiB = 1u << 20;
    // The server packs JSON for a client that takes compressed answers: a few kilobytes on the
    // wire, megabytes once decoded.
    server.Answer("/bomb", 200, std::string(17 * kMiB, '0'), "application/json");
    server.Answer("/document", 200, std::string(kMiB, '1'), "application/json");
    auto overTheDefault = client.Get(server.Url("/bomb"), 30);
    // The fourth argument is this request's own limit: 524288 bytes against a document of 1048576.
    // The same document passes below under the default limit, which the 17 MiB answer exceeds.
    auto overItsOwn = client.Get(server.Url("/document"), 30, {}, kMiB / 2);
    auto within = client.Get(server.Url("/document"), 30);
    for (const auto& request : {overTheDefault, overItsOwn, within})
        ASSERT_TRUE(client.WaitFor(request, 60));
    // Shows that the answer did travel compressed, so the refusal is about its decoded size.
    EXPECT_FALSE(overTheDefault->header("Content-Encoding").empty());
    EXPECT_EQ(overTheDefault->error(), WebError::BadReply) << overTheDefault->errorMessage();
    // A refused answer leaves no partial text behind.
    EXPECT_TRUE(overTheDefault->text().empty());
    EXPECT_EQ(overItsOwn->error(), WebError::BadReply) << overItsOwn->errorMessage();
    EXPECT_TRUE(within->succeeded()) << within->errorMessage();
    EXPECT_EQ(within->text().size(), kMiB);

    TempFolder folder;
    // The size limit holds for files as well, where nothing is compressed.
    Files::WriteAtomic(folder / "large.json", std::string(kMiB, '2'));
    auto largeFile = client.Get("file://" + (folder / "large.json").string(), 5, {}, kMiB / 2);
    ASSERT_TRUE(client.WaitFor(largeFile, 10));
    EXPECT_EQ(largeFile->error(), WebError::BadReply);
}

TEST_F(WebRequests, AFolderAddressFailsLikeAMissingFile) {
    TempFolder folder;
    auto request = client.Get("file://" + folder.path().string());
    ASSERT_TRUE(client.WaitFor(request, 10));
    EXPECT_EQ(request->status(), 404);
    EXPECT_EQ(request->error(), WebError::HttpStatus);
    // The status is the one a missing file gets, so the message has to tell the two apart.
    EXPECT_NE(request->errorMessage().find("folder"), std::string::npos) << request->errorMessage();
}

}  // namespace
}  // namespace sparvo
