/*
 * Exercises the thumbnail queue of a ResMgr, from a request for a name and a cell to the texture
 * the cell ends up showing. A test arranges files in the data, cache and shipped folders and
 * answers on a loopback server, queues its requests, then steps frames until the queue is empty.
 * Only then are the cells, the server's request list and the cache folder compared. Since every
 * source holds a differently colored picture, one pixel tells where a thumbnail came from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ResMgrFixture.h"
#include "platform/codec/Png.h"
#include "platform/storage/Files.h"

namespace sparvo {
namespace {

using testing::ClosedPortUrl;
using testing::PngOf;
using testing::RawHttpServer;
using testing::ResMgrWorld;

// The colors must stay distinct, as they are the only mark of a picture's source. Gray is kept for
// files that must lose to another place, so a gray cell means the wrong one was picked.
const Color32 kRed{200, 0, 0, 255}, kGreen{0, 200, 0, 255}, kBlue{0, 0, 200, 255},
    kYellow{200, 200, 0, 255}, kGray{90, 90, 90, 255};

class Thumbnails : public ResMgrWorld {
protected:
    Thumbnails() {
        Make();
        // Set before any request, because failed requests show this very texture and ShowsBlank
        // recognizes it.
        resMgr->blankThumbnail = Texture::Solid(2, 2, Color(0, 0, 0, 0));
    }
    void ServePng(const std::string& name, Color32 color) {
        server.Answer(ImagesPath(name + ".png"), 200, PngOf(color), "image/png");
    }
    // Compares the texture itself and not its pixels, so another clear picture, or a cell without
    // a texture, does not pass as the blank thumbnail.
    bool ShowsBlank(const RawImage& cell) const { return cell.texture == resMgr->blankThumbnail; }
};

TEST_F(Thumbnails, EachPlaceIsLookedInTurnAndOnlyServerAnswersAreCachedAndFetchedOnce) {
    // The key is the name between "Item" and "Completion". Having it is what makes data/rose.png
    // count as a progress picture; poppy has the same kind of file but no key, so its cached copy
    // is shown.
    prefs.SetFloat("ItemroseCompletion", 0.4f);
    WriteFile(data / "rose.png", PngOf(kRed));    // the progress picture comes first
    WriteFile(cache / "rose", PngOf(kGray));      // over a downloaded copy
    WriteFile(data / "poppy.png", PngOf(kGray));  // no progress stored: not a progress picture
    WriteFile(cache / "poppy", PngOf(kGreen));
    WriteFile(data / "Texmine.png", PngOf(kBlue));  // an own creation
    WriteFile(shipped / "Gary" / "tulip.png", PngOf(kYellow));
    ServePng("lily", kGreen);
    WriteFile(cache / "daisy", "GIF89a, not the PNG it was");  // a broken copy is fetched again
    ServePng("daisy", kBlue);

    const std::vector<std::pair<std::string, Color32>> wanted = {
        {"rose", kRed},     {"poppy", kGreen}, {"Texmine", kBlue},
        {"tulip", kYellow}, {"lily", kGreen},  {"daisy", kBlue}};
    // All six requests are queued before the first frame, each with its own cell, so they are
    // served in one run of the queue.
    std::vector<RawImage*> cells;
    for (const auto& [name, color] : wanted) {
        cells.push_back(&Cell(name));
        resMgr->ReceiveGetTextureCommand(name, cells.back());
    }
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    for (size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(Shown(*cells[i]), wanted[i].second) << wanted[i].first;
    // The four names found on the device cause no request. The broken daisy does, as its cached
    // bytes do not decode.
    EXPECT_EQ(ServerPaths(),
              (std::vector<std::string>{ImagesPath("lily.png"), ImagesPath("daisy.png")}));
    // The cache gains only the downloads: rose and poppy were put there above, and neither tulip
    // nor Texmine is copied in from its own folder.
    EXPECT_EQ(CacheEntries(), (std::vector<std::string>{"daisy", "lily", "poppy", "rose"}));
    // The name alone would also match the old broken bytes, so the file is decoded to prove it was
    // replaced.
    auto cached = Files::ReadBytes(cache / "daisy");
    ASSERT_TRUE(cached && Png::Decode(*cached));
    EXPECT_TRUE(resMgr->cacheCompleteCanPlayVideo);

    // Asked again, the downloads come from the cache.
    resMgr->ReceiveGetTextureCommand("lily", cells[0]);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(Shown(*cells[0]), kGreen);
    EXPECT_EQ(ServerPaths().size(), 2u);
}

// Every way a download can fail shows the blank thumbnail, caches nothing, and the request
// behind it is served.
TEST_F(Thumbnails, AFailedDownloadShowsTheBlankThumbnailKeepsNothingAndTheQueueGoesOn) {
    // At 64 x 64 the picture is large enough to cut in half. The raw server promises the full size
    // and sends half, which breaks the transfer itself; the case "a PNG cut short" completes its
    // transfer and fails only when decoded.
    const std::string png = PngOf(kRed, 64, 64);
    RawHttpServer raw;
    raw.Reply(ImagesPath("bad.png"), RawHttpServer::Ok(png.substr(0, png.size() / 2), png.size()));
    raw.Reply(ImagesPath("good.png"), RawHttpServer::Ok(PngOf(kGreen), PngOf(kGreen).size()));
    struct Case {
        const char* fault;
        std::function<std::string()> arrange;  // gives the asset server's address
    };
    // The order counts: the 404 case relies on bad.png having no answer yet, and each later case
    // replaces the answer of the one before.
    const std::vector<Case> cases = {
        {"404", [&] { return server.Url("/"); }},
        {"not a PNG",
         [&] {
             server.Answer(ImagesPath("bad.png"), 200, "<html>moved</html>", "text/html");
             return server.Url("/");
         }},
        {"a PNG cut short",
         [&] {
             server.Answer(ImagesPath("bad.png"), 200, png.substr(0, png.size() / 2), "image/png");
             return server.Url("/");
         }},
        {"stall",
         [&] {
             server.Stall(ImagesPath("bad.png"));
             return server.Url("/");
         }},
        {"a transfer cut short", [&] { return raw.Url("/"); }},
    };
    ServePng("good", kGreen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Left in place, the copy from the previous case would serve good without a download, and
        // the round would not show that the network path still works after the fault.
        std::filesystem::remove_all(cache.path() / "good");
        resMgr->urlPrefix = ResMgr::UrlPrefixFor(c.arrange());
        RawImage& bad = Cell("bad");
        RawImage& good = Cell("good");
        // A cell that kept its old picture after a failure would stay red, so the blank check
        // proves that the failure path writes to the cell.
        bad.texture = Texture::Solid(2, 2, Color(1, 0, 0, 1));  // what a recycled cell showed
        resMgr->ReceiveGetTextureCommand("bad", &bad);
        resMgr->ReceiveGetTextureCommand("good", &good);
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        EXPECT_TRUE(ShowsBlank(bad));
        EXPECT_EQ(Shown(good), kGreen);
        EXPECT_EQ(CacheEntries(), (std::vector<std::string>{"good"})) << "no part of bad is kept";
    }
}

TEST_F(Thumbnails, WithNoNetworkEveryDownloadFailsAndDevicePicturesAreStillShown) {
    // The connection itself is refused here, so no HTTP status ever arrives, unlike in the 404
    // case.
    resMgr->urlPrefix = ResMgr::UrlPrefixFor(ClosedPortUrl(""));
    WriteFile(shipped / "Gary" / "tulip.png", PngOf(kYellow));
    RawImage& lily = Cell("lily");
    RawImage& tulip = Cell("tulip");
    resMgr->ReceiveGetTextureCommand("lily", &lily);
    resMgr->ReceiveGetTextureCommand("tulip", &tulip);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_TRUE(ShowsBlank(lily));
    EXPECT_EQ(Shown(tulip), kYellow);
    EXPECT_TRUE(CacheEntries().empty());
    EXPECT_TRUE(hw.log().Contains("RequestTexture Error"));
}

TEST_F(Thumbnails, RequestsAreServedInOrderOneAtATimeAndAStallDoesNotHoldTheQueue) {
    server.Stall(ImagesPath("slow.png"));
    for (auto [name, color] : {std::pair{"b", kBlue}, {"c", kRed}, {"c2", kGreen}, {"a2", kYellow}})
        ServePng(name, color);
    RawImage& a = Cell("a");
    RawImage& b = Cell("b");
    RawImage& c = Cell("c");
    // Five requests leave four entries: slow, b, c2, a2. The c2 request takes over the waiting
    // entry of its cell at index 2, but a2 cannot replace slow, which is already being served, and
    // goes to the end.
    resMgr->ReceiveGetTextureCommand("slow", &a);
    resMgr->ReceiveGetTextureCommand("b", &b);
    resMgr->ReceiveGetTextureCommand("c", &c);
    resMgr->ReceiveGetTextureCommand("c2", &c);  // a recycled cell asks only for its latest
    resMgr->ReceiveGetTextureCommand("a2", &a);  // a is being served: queued behind
    ASSERT_EQ(resMgr->getTextureCommandList.size(), 4u);
    EXPECT_EQ(resMgr->getTextureCommandList[2].templateName, "c2");

    // Long enough for a second request to show up if downloads overlapped, yet shorter than the
    // time after which the stalled one is given up.
    StepWall(0.25);
    EXPECT_EQ(ServerPaths(), (std::vector<std::string>{ImagesPath("slow.png")}))
        << "nothing else is asked for while the head waits";
    // The limit of 3 seconds is part of the test: the stalled request must be abandoned and the
    // other three served within it.
    ASSERT_TRUE(StepUntil([&] { return Idle(); }, 3));
    EXPECT_EQ(ServerPaths(),
              (std::vector<std::string>{ImagesPath("slow.png"), ImagesPath("b.png"),
                                        ImagesPath("c2.png"), ImagesPath("a2.png")}));
    // The cell was used by both slow and a2, and the later request decides what it shows in the
    // end.
    EXPECT_EQ(Shown(a), kYellow);
    EXPECT_EQ(Shown(b), kBlue);
    EXPECT_EQ(Shown(c), kGreen);
}

TEST_F(Thumbnails, WithoutASharedClientAndAfterBeingInactiveTheQueueIsStillServed) {
    resMgr->webClient = nullptr;  // the manager makes its own
    ServePng("b", kBlue);
    RawImage& b = Cell("b");
    // The request arrives while the object is inactive, so it has to wait in the list and be
    // picked up once the object is active again.
    resMgr->gameObject().SetActive(false);
    resMgr->ReceiveGetTextureCommand("b", &b);
    resMgr->gameObject().SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(Shown(b), kBlue);
}

TEST_F(Thumbnails, NamesNeverLeaveTheirFoldersAndTravelEscaped) {
    // Unchecked, this name would find the picture in the data folder beside the cache.
    WriteFile(data / "rose", PngOf(kRed));
    RawImage& escaping = Cell("escaping");
    // Seen from the cache folder, this path leads to data/rose. The file was written without an
    // extension because cached pictures have none.
    resMgr->ReceiveGetTextureCommand("../" + data.path().filename().string() + "/rose", &escaping);
    ServePng("my rose", kBlue);
    RawImage& spaced = Cell("spaced");
    resMgr->ReceiveGetTextureCommand("my rose", &spaced);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_TRUE(ShowsBlank(escaping));
    EXPECT_EQ(Shown(spaced), kBlue);
    // One path only: the refused name caused no request at all, and the space reached the server
    // as part of the file name.
    EXPECT_EQ(ServerPaths(), (std::vector<std::string>{ImagesPath("my rose.png")}));
    EXPECT_EQ(CacheEntries(), (std::vector<std::string>{"my rose"}));
    EXPECT_TRUE(hw.log().Contains("cannot name a file"));
}

}  // namespace
}  // namespace sparvo
