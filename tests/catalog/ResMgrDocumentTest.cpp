/*
 * Checks where ResMgr::GetSVGContent takes a picture document from, what it keeps in the cache and
 * what it answers when a fetch fails. Asker starts the request as a routine and collects the
 * answers, and Fetch steps the world until one arrives. Files put in the cache and shipped folders
 * and replies set on local servers decide which source can answer. The tests then compare the
 * answers with the requests the server saw and the files left under the cache's SVG folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ResMgrFixture.h"
#include "board/SequinDocument.h"
#include "catalog/PictureDocumentCheck.h"
#include "platform/storage/Files.h"

namespace sparvo {
namespace {

using testing::ClosedPortUrl;
using testing::RawHttpServer;
using testing::ResMgrWorld;

// The document nests JSON inside JSON strings: entry "0" is a string holding an object, and its
// Pos is again a string holding an object, hence the two depths of backslashes. The color goes in
// as it is, so it must need no escaping. Different colors make copies from different sources
// distinguishable.
std::string Document(const std::string& color) {
    return R"({"SequinEditorVer":"2.0","SequinSize":0.06,"SequinInfoArr":{"0":"{\"Pos\":\"{\\\"x\\\":0.1,\\\"y\\\":0.2}\",\"Color\":\")" +
           color + R"(\"}"}})";
}

// A screen that asks for picture documents, as a gallery cell does.
class Asker : public Behaviour<Asker> {
public:
    // Holds an entry per callback, with nullopt for a failed request, so "answered nothing" and
    // "never answered" stay apart.
    std::vector<std::optional<std::string>> answers;

    // The routine belongs to this behaviour, so its handle can be passed to StopRoutine to play a
    // caller that goes away.
    RoutineHandle Ask(ResMgr& manager, const std::string& picName) {
        ItemData item;
        item.picName = picName;
        return StartRoutine(manager.GetSVGContent(
            item, [this](std::optional<std::string> text) { answers.push_back(std::move(text)); }));
    }
};

// The board's reader in place of the catalog's own check.
struct BoardReaderCheck : PictureDocumentCheck {
    // A text passes only if the board's reader can read it for the painting screen, so valid JSON
    // alone is not enough.
    bool Reads(std::string_view text) const override {
        return SequinDocument::Read(text, SequinDocumentReader::PaintingScreen).has_value();
    }
};

class PictureDocuments : public ResMgrWorld {
protected:
    PictureDocuments() : asker(hw.Spawn<Asker>("Cell")) {
        hw->Provide<PictureDocumentCheck>(boardReader);
        Make();
    }
    // Waits for a new answer, not just any answer, because the same asker serves several fetches
    // in a test. If none comes in time the EXPECTs fail, so a silent request cannot pass for the
    // nullopt of a failed one.
    std::optional<std::string> Fetch(const std::string& picName) {
        const size_t before = asker.answers.size();
        asker.Ask(*resMgr, picName);
        EXPECT_TRUE(StepUntil([&] { return asker.answers.size() > before; }));
        EXPECT_EQ(asker.answers.size(), before + 1) << "one answer per request";
        return asker.answers.empty() ? std::nullopt : asker.answers.back();
    }

    BoardReaderCheck boardReader;
    Asker& asker;
};

TEST_F(PictureDocuments, CacheThenShippedThenServerAndAServerAnswerIsCachedOnce) {
    WriteFile(cache / "SVG" / "rose.txt", Document("FF0000"));
    WriteFile(shipped / "SVG" / "rose.txt", Document("00FF00"));
    WriteFile(shipped / "SVG" / "tulip.txt", Document("0000FF"));
    server.Answer(ImagesPath("lily.txt"), 200, Document("FFFF00"));
    // Cut off in the middle, so the check turns it down and the request goes on to the server.
    WriteFile(cache / "SVG" / "daisy.txt", R"({"SequinSize":0.06,"SequinInfoArr":{"0":)");
    server.Answer(ImagesPath("daisy.txt"), 200, Document("00FFFF"));

    EXPECT_EQ(Fetch("rose"), Document("FF0000"));
    EXPECT_EQ(Fetch("tulip"), Document("0000FF"));
    EXPECT_EQ(Fetch("lily"), Document("FFFF00"));
    EXPECT_EQ(Fetch("daisy"), Document("00FFFF")) << "a cached copy that does not read is replaced";
    // The second request for lily must come from the cache, which is why the server's list below
    // names it only once.
    EXPECT_EQ(Fetch("lily"), Document("FFFF00"));
    EXPECT_EQ(ServerPaths(),
              (std::vector<std::string>{ImagesPath("lily.txt"), ImagesPath("daisy.txt")}));
    // tulip is absent: a shipped document is read where it lies and not copied into the cache.
    EXPECT_EQ(CacheEntries("SVG"), (std::vector<std::string>{"daisy.txt", "lily.txt", "rose.txt"}));
    EXPECT_EQ(*Files::ReadText(cache / "SVG" / "daisy.txt"), Document("00FFFF"));
}

// The cases share one name and one cache, so a bad reply kept by one of them would show up in its
// own check and could answer the next.
TEST_F(PictureDocuments, EveryFailedFetchAnswersNothingAndKeepsNothing) {
    const std::string document = Document("FF0000");
    RawHttpServer raw;
    // Promises the full length but sends half the body, so the transfer itself breaks off. The
    // case "a document cut short" differs: its reply is complete as HTTP, and only the content is
    // broken.
    raw.Reply(ImagesPath("bad.txt"),
              RawHttpServer::Ok(document.substr(0, document.size() / 2), document.size()));
    struct Case {
        const char* fault;
        std::function<std::string()> arrange;  // gives the asset server's address
    };
    const std::vector<Case> cases = {
        {"404", [&] { return server.Url("/"); }},
        {"not JSON",
         [&] {
             server.Answer(ImagesPath("bad.txt"), 200, "<html>moved</html>", "text/html");
             return server.Url("/");
         }},
        {"JSON but no picture",
         [&] {
             server.Answer(ImagesPath("bad.txt"), 200, R"({"SequinSize":"big"})");
             return server.Url("/");
         }},
        {"a document cut short",
         [&] {
             server.Answer(ImagesPath("bad.txt"), 200, document.substr(0, document.size() / 2));
             return server.Url("/");
         }},
        {"stall",
         [&] {
             // No reply comes, so the manager's document timeout of half a second, set in Make,
             // has to end the request.
             server.Stall(ImagesPath("bad.txt"));
             return server.Url("/");
         }},
        {"a transfer cut short", [&] { return raw.Url("/"); }},
        {"no network", [&] { return ClosedPortUrl("/"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // arrange runs here, not when the table is built, so each case sets up its fault just
        // before its own fetch.
        resMgr->urlPrefix = ResMgr::UrlPrefixFor(c.arrange());
        EXPECT_EQ(Fetch("bad"), std::nullopt);
        EXPECT_TRUE(CacheEntries("SVG").empty());
    }
    EXPECT_TRUE(hw.log().Contains("RequestSVG Error"));
}

TEST_F(PictureDocuments, ADownloadIsCachedEvenWhenItsCallerStopsWaiting) {
    // The delay keeps the reply outstanding after the single step below, so the caller stops while
    // the download is still under way.
    server.Delay(ImagesPath("lily.txt"), std::chrono::milliseconds(150));
    server.Answer(ImagesPath("lily.txt"), 200, Document("FFFF00"));
    const RoutineHandle asking = asker.Ask(*resMgr, "lily");
    hw.Step();
    asker.StopRoutine(asking);
    ASSERT_TRUE(StepUntil([&] { return Files::Exists(cache / "SVG" / "lily.txt"); }));
    // One more step after the file appears gives a late callback the chance to show itself before
    // answers is checked.
    hw.Step();
    EXPECT_TRUE(asker.answers.empty());
}

// The first ".." leaves the SVG folder and the second leaves the cache. The refusal must come
// before both the file lookup and the request, so neither the planted document nor the server may
// be reached.
TEST_F(PictureDocuments, ANameThatWouldLeaveItsFolderIsRefusedWithoutARequest) {
    WriteFile(data / "rose.txt", Document("FF0000"));
    // Unchecked, this name would find the document in the data folder beside the cache.
    EXPECT_EQ(Fetch("../../" + data.path().filename().string() + "/rose"), std::nullopt);
    EXPECT_TRUE(ServerPaths().empty());
    EXPECT_TRUE(hw.log().Contains("cannot name a file"));
}

}  // namespace
}  // namespace sparvo
