#include <gtest/gtest.h>

#include <chrono>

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

class WebRequests : public ::testing::Test {
protected:
    void SetUp() override { client.SetReachability(Reachability::Online); }
    LoopbackServer server;
    WebClient client;
};

TEST_F(WebRequests, GetGivesTextStatusAndHeaders) {
    server.Answer("/list.json", 200, R"({"a":1})", "application/json", {{"X-Version", "7"}});
    auto request = client.Get(server.Url("/list.json"), 5);
    ASSERT_TRUE(client.WaitFor(request, 10));
    EXPECT_TRUE(request->succeeded()) << request->errorMessage();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), R"({"a":1})");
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
    EXPECT_EQ(received[0].headers["content-type"], "application/json");
}

TEST_F(WebRequests, FileAddressesAndPicturesAnswerLikeTheWeb) {
    TempFolder folder;
    Bitmap image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    Files::WriteAtomic(folder / "thumb.png", *Png::Encode(image));
    server.ServeFolder(folder.path());
    auto fromDisk = client.Get("file://" + (folder / "thumb.png").string());
    auto missing = client.Get("file://" + (folder / "none.png").string());
    auto fromWeb = client.Get(server.Url("/thumb.png"), 5);
    EXPECT_FALSE(fromDisk->isDone());  // answered when polled, like any other request
    ASSERT_TRUE(client.WaitFor(fromWeb, 10));
    ASSERT_TRUE(fromDisk->isDone());
    EXPECT_EQ(fromDisk->status(), 200);
    EXPECT_EQ(fromDisk->picture()->rgba, image.rgba);
    EXPECT_EQ(fromWeb->picture()->rgba, image.rgba);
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
    auto body = [&]() -> Routine {
        auto a = client.Get(server.Url("/a"), 5);
        auto b = client.Get(server.Url("/b"), 5);
        co_await Wait(a);
        co_await Wait(b);
        got = a->text() + b->text();
    };
    fetcher.StartRoutine(body());
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    while (got.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        w.Step();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(got, "AB");
    EXPECT_GT(frames, 5);  // the delayed answer did not hold up the frames
    client.Detach();
}

}  // namespace
}  // namespace sparvo
