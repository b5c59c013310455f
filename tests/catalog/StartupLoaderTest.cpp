#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "catalog/InitPref.h"
#include "catalog/SplashAdvertPolicy.h"
#include "catalog/SplashDownload.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Clock.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::LoopbackServer;
using testing::TempFolder;

// Dates in the tests are offsets from this one, such as AddDays(-1) for an update made yesterday,
// so results do not depend on the day they run.
constexpr DateTime kToday{2026, 12, 23, 10};
constexpr int kLoading = 1;
constexpr int kGame = 2;
const std::string kListPath = "/resource/file/sparvo-coloring/kestrova-template.json";
const std::string kPoolPath = "/resource/file/sparvo-coloring/sparvo-template-pool-android-cn.json";

// Builds the object from raw string pieces, so the name goes in unescaped and must not hold quotes
// or backslashes.
std::string Template(const std::string& name, int type = 0) {
    return R"({"picName":")" + name + R"(","templateType":)" + std::to_string(type) +
           R"(,"index":1,"thumbnailpath":"Gary/)" + name + R"(","activeTime":""})";
}

// The single group has 100 percent, which leaves the draw one outcome and lets tests expect GroupA
// by name. Recommend mixes entries of type 1 with one of type 0.
std::string ListDocument() {
    return R"({"Test":{"Policy":[{"name":"GroupA","percent":100}],"GroupA":[)" + Template("test1") +
           R"(]},"Special":{"Item":[]},"Recommend":{"Item":[)" + Template("reward1", 1) + "," +
           Template("free1") + "," + Template("reward2", 1) + "," + Template("reward3", 1) +
           R"(]},"Misc":{"Item":[]}})";
}

// With a single entry in the pool, whatever is drawn from it has to be pool1.
std::string PoolDocument() {
    return R"({"Template":{"Item":[)" + Template("pool1") + "]}}";
}

// A splash advert policy whose switches and events the test sets.
struct Adverts : SplashAdvertPolicy {
    bool showAds = false;
    int splashFirst = 0;
    bool initSucceeded = true;
    int splashRequests = 0;
    int splashShows = 0;
    // Empty until the loader registers its handlers. Calling an empty std::function throws, so a
    // test asserts that loaded is set before it fires it.
    std::function<void()> loaded, failed;

    bool shouldShowADS() const override { return showAds; }
    int splash_first() const override { return splashFirst; }
    bool isInitAdsSucceed() const override { return initSucceeded; }
    // Only counts the request. No splash ever arrives by itself, so the loader stays waiting until
    // the test calls one of the stored handlers.
    void LoadSplash(bool) override { ++splashRequests; }
    void ShowSplash() override { ++splashShows; }
    void OnSplashLoaded(std::function<void()> handler) override { loaded = std::move(handler); }
    void OnSplashLoadedFailed(std::function<void()> handler) override {
        failed = std::move(handler);
    }
};

class StartupLoader : public ::testing::Test {
protected:
    void SetUp() override {
        // The preferences, the clock and the reachability are set before any Launch, because the
        // loader may consult them from its first frame.
        PlayerPrefs::Use(&prefs);
        Clock::SetNowForTesting([] { return kToday; });
        client.SetReachability(Reachability::Online);
    }
    void TearDown() override {
        // The client outlives the world it is attached to, so the tie is cut while both still
        // exist. The clock override is global and would otherwise carry the fixed date into later
        // tests.
        client.Detach();
        Clock::SetNowForTesting(nullptr);
    }

    // One start of the game: the loading scene with the loader, then the game scene.
    void Launch(bool withNetwork = true) {
        // On a second Launch the client is still attached to the previous world, which the next
        // line destroys.
        client.Detach();
        world = std::make_unique<HeadlessWorld>();
        World& w = world->world();
        // Without network the world gets no WebClient at all. This differs from the failing-fetch
        // cases, where a client exists and its requests fail.
        if (withNetwork) {
            client.Attach(w);
            w.Provide<WebClient>(client);
        }
        w.Provide<SplashAdvertPolicy>(adverts);
        w.RegisterScene(kLoading, "Loading", [this](World& scene) {
            // Runs when the scene loads, so contentServer must be set before Launch. The catalog
            // address can be changed by a test, while the asset server stays on the loopback.
            InitPref::Init(contentServer.empty() ? server.Url("") : contentServer, "English");
            GameObject& object = scene.CreateObject("SplashDownload");
            auto& loader = object.AddComponent<SplashDownload>();
            // The loader is pointed at the test's resources, folder and server in the same
            // callback that creates it, before the first frame is stepped.
            loader.resources = &shipped;
            loader.dataFolder = folder.path();
            loader.assetServer = server.Url("");
        });
        w.RegisterScene(kGame, "Game", [](World& scene) { scene.CreateObject("Menu"); });
        w.LoadScene(kLoading);
    }

    // Steps frames until the game scene is in; the real seconds that took, or -1.
    double RunToTheGameScene(double limitSeconds = 20) {
        // Uses the steady clock because Clock is frozen at kToday and would never reach the limit.
        const auto start = std::chrono::steady_clock::now();
        const auto seconds = [&start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        while (seconds() < limitSeconds) {
            StepAndWait();
            // The scene is checked after each frame, so the result includes the frame that brought
            // it in. Callers test for a value of at least 0, which the -1 of a timeout fails.
            if ((*world)->activeSceneIndex() == kGame) return seconds();
        }
        return -1;
    }

    // One frame, and a moment for the web requests in flight.
    void StepAndWait() {
        // Frames alone would spin faster than the loopback can answer; the millisecond of sleep
        // gives requests real time to progress.
        world->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::vector<std::string> StoredCatalog() const {
        // Loads a fresh database from disk, so it sees what the loader saved and not what it holds
        // in memory. A file that cannot be loaded gives an empty list.
        ItemDatabase stored;
        std::vector<std::string> names;
        if (!stored.Load(folder / ".db")) return names;
        for (const ItemDataPtr& item : stored.buildinItems) names.push_back(item->picName);
        return names;
    }

    PreferenceStore prefs{":memory:"};
    TempFolder folder;
    const Resources shipped{SPARVO_ASSETS_DIR};
    LoopbackServer server;
    WebClient client;
    Adverts adverts;
    std::string contentServer;  // the loopback server when empty
    // Declared last and so destroyed first, while the client, adverts and server that the scenes
    // refer to still exist.
    std::unique_ptr<HeadlessWorld> world;
};

TEST_F(StartupLoader, AFirstLaunchWithoutNetworkStartsFromTheBuiltInList) {
    Launch(false);
    EXPECT_GE(RunToTheGameScene(), 0);
    // The expected size comes from the same shipped list the loader falls back on, so the test
    // holds when that list changes.
    const auto builtIn = SplashDownload::ReadBuiltInList(&shipped);
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(StoredCatalog().size(), builtIn->size());
    EXPECT_EQ(prefs.GetInt("StartLoadGameScence", -1), 0);
    // HasKey tells a key that was never written from one that holds 0.
    EXPECT_FALSE(prefs.HasKey("SetLoadSplash"));
    EXPECT_FALSE(prefs.GetString("FirstLaunchDate").empty());
    EXPECT_EQ(adverts.splashRequests, 0);
}

TEST_F(StartupLoader, TheFirstDayFetchesMergesAndTheNextStartShowsASplash) {
    server.Answer(kListPath, 200, ListDocument(), "application/json");
    server.Answer(kPoolPath, 200, PoolDocument(), "application/json");
    // Adverts are allowed from the start, so the absence of a splash on the first launch is due to
    // splashFirst being 0.
    adverts.showAds = true;
    Launch();
    EXPECT_GE(RunToTheGameScene(), 0);
    const std::vector<std::string> catalog = StoredCatalog();
    ASSERT_GE(catalog.size(), 6u);
    EXPECT_EQ(catalog[0], "test1");
    EXPECT_EQ(catalog[4], "pool1");  // the first-day draw, behind the first four
    EXPECT_EQ(prefs.GetString("GroupName"), "GroupA");
    EXPECT_EQ(prefs.GetString("ab_0510_videolist"), "ab_0510_videolist_a");
    EXPECT_EQ(prefs.GetInt("SetLoadSplash"), 1);
    EXPECT_EQ(adverts.splashRequests, 0);  // no splash on the first start with splash_first 0

    Launch();
    // Stops as soon as the splash is asked for. The bound of 2000 frames, each at least a
    // millisecond long, keeps a loader that never asks from hanging the test.
    for (int frame = 0; frame < 2000 && adverts.splashRequests == 0; ++frame) StepAndWait();
    ASSERT_EQ(adverts.splashRequests, 1);
    EXPECT_NE((*world)->activeSceneIndex(), kGame);  // held behind the splash
    ASSERT_TRUE(adverts.loaded);
    // Stands for the advert layer reporting a loaded splash; this is what makes the loader show it
    // and go on to the game.
    adverts.loaded();
    EXPECT_GE(RunToTheGameScene(), 0);
    EXPECT_EQ(adverts.splashShows, 1);
    EXPECT_EQ(prefs.GetInt("StartLoadGameScence"), 1);
    // An advert layer that loads its next splash by itself brings no second one over the game.
    adverts.loaded();
    adverts.failed();
    EXPECT_EQ(adverts.splashShows, 1);
    EXPECT_EQ(adverts.splashRequests, 1);
    EXPECT_EQ(world->log().Count("开屏加载成功"), 1);
}

TEST_F(StartupLoader, EveryFailingFetchReachesTheGameWithTheCatalogItHadAndTriesAgainNextTime) {
    // Each case names a fault, prepares the server and may give another content address; an empty
    // one means the loopback server. Where only one document is bad the other is good, so the
    // checks also prove that half an update is not merged.
    const struct {
        const char* what;
        std::function<void(LoopbackServer&)> serve;
        std::string contentServer;
    } cases[] = {
        {"no server at the address", [](LoopbackServer&) {}, "http://127.0.0.1:1"},
        {"a 404", [](LoopbackServer&) {}, ""},
        {"a list that is not JSON",
         [](LoopbackServer& s) {
             s.Answer(kListPath, 200, "<html>", "text/html");
             s.Answer(kPoolPath, 200, PoolDocument());
         },
         ""},
        {"a list without its sections",
         [](LoopbackServer& s) {
             // Valid JSON, so it passes the parser and has to be turned down for what it lacks.
             s.Answer(kListPath, 200, R"({"Test":{"Policy":[]}})");
             s.Answer(kPoolPath, 200, PoolDocument());
         },
         ""},
        {"a truncated list",
         [](LoopbackServer& s) {
             s.Answer(kListPath, 200, ListDocument().substr(0, 80));
             s.Answer(kPoolPath, 200, PoolDocument());
         },
         ""},
        {"a pool that is not JSON",
         [](LoopbackServer& s) {
             s.Answer(kListPath, 200, ListDocument());
             s.Answer(kPoolPath, 200, "[1,");
         },
         ""},
        {"a server that never answers the pool",
         [](LoopbackServer& s) {
             s.Answer(kListPath, 200, ListDocument());
             // The list has arrived in full by the time the pool stalls, and even so none of it
             // may reach the stored catalog.
             s.Stall(kPoolPath);
         },
         ""},
    };
    const std::vector<std::string> before = {"kept1", "kept2"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Five days after the first launch the first-day path is out of play, and an update dated
        // yesterday makes a fetch due today. The date must still be yesterday afterwards, as that
        // is what causes another try at the next start.
        prefs.SetString("FirstLaunchDate", Clock::Format(kToday.AddDays(-5)));
        prefs.SetString("LastUpdateListDate", Clock::Format(kToday.AddDays(-1)));
        ItemDatabase stored;
        for (const std::string& name : before) {
            stored.buildinItems.push_back(std::make_shared<ItemData>());
            stored.buildinItems.back()->picName = name;
        }
        // Written anew for each case and before Launch, so every loader starts from kept1 and
        // kept2 whatever the previous case left.
        ASSERT_TRUE(stored.Save(folder / ".db"));
        c.serve(server);
        contentServer = c.contentServer;
        Launch();
        const double seconds = RunToTheGameScene();
        EXPECT_GE(seconds, 0);
        // The bound is 9.5 seconds, well inside the 20 that RunToTheGameScene allows, so a slow
        // run fails here with its real time and not as a -1.
        EXPECT_LT(seconds, 2 * 4 + 1.5);  // two requests of 4 s at most, and the loader's wait
        EXPECT_EQ(StoredCatalog(), before);
        EXPECT_EQ(prefs.GetString("LastUpdateListDate"), Clock::Format(kToday.AddDays(-1)));
        // Puts both paths back to 404 so that no case inherits an answer from the one before.
        server.Answer(kListPath, 404, "");
        server.Answer(kPoolPath, 404, "");
    }
}

TEST_F(StartupLoader, TheShippedServerTreeServedOverHttpFillsTheCatalog) {
    server.ServeFolder(std::filesystem::path(SPARVO_ASSETS_DIR) / "server");
    // Sets up a returning player whose update is due and whose group is already chosen, so no draw
    // of a group can change the expected names.
    prefs.SetString("FirstLaunchDate", Clock::Format(kToday.AddDays(-3)));
    prefs.SetString("LastUpdateListDate", Clock::Format(kToday.AddDays(-1)));
    prefs.SetString("GroupName", "GroupA");
    Launch();
    EXPECT_GE(RunToTheGameScene(), 0);
    const std::vector<std::string> catalog = StoredCatalog();
    const auto builtIn = SplashDownload::ReadBuiltInList(&shipped);
    ASSERT_TRUE(builtIn);
    // The day's four and the pool's one at the head, then the group's test templates, then the
    // list the player had.
    ASSERT_EQ(catalog.size(), builtIn->size() + 4 + 1 + 2);
    // Indexes 0 to 3 are the day's four and 5 to 6 the group's test templates. Index 4, the one
    // from the pool, lies between the two ranges and is counted only in the size.
    EXPECT_EQ(std::vector<std::string>(catalog.begin(), catalog.begin() + 4),
              (std::vector<std::string>{"tiger", "butterfly", "frog", "ladybug"}));
    EXPECT_EQ(std::vector<std::string>(catalog.begin() + 5, catalog.begin() + 7),
              (std::vector<std::string>{"penguin", "koala"}));
    // The player's earlier list keeps its place at the end, so its last entry is also the
    // catalog's last.
    EXPECT_EQ(catalog.back(), builtIn->back()->picName);
    EXPECT_EQ(prefs.GetInt("TestItemInited"), 1);
    EXPECT_EQ(prefs.GetInt("UpdateCount"), 1);
    for (const auto& received : server.received())
        EXPECT_TRUE(received.path.starts_with("/resource/file/sparvo-coloring/")) << received.path;
}

TEST_F(StartupLoader, PreviewVideosComeFromTheGroupsFolderAndStayInTheDataFolder) {
    // The folder in the address is lower case although the stored group is GroupA, so the file is
    // found only if the loader converts the name.
    server.Answer("/resource/video/sparvo/template_list_video/groupa/rose.mp4", 200, "mp4 bytes");
    prefs.SetString("GroupName", "GroupA");
    Launch();
    // The instance has to exist as soon as Launch returns, before any frame is stepped.
    SplashDownload* loader = SplashDownload::Instance();
    ASSERT_TRUE(loader);
    world->Step();
    loader->LoadTemplateVideo("rose");
    // A name that would lead out of the data folder is refused and logged, and the request for
    // rose made just before it still completes.
    loader->LoadTemplateVideo("../escape");
    // The download finishes some frames later, so the file's appearance is polled for with the
    // same bound as the splash request.
    for (int frame = 0; frame < 2000 && !Files::Exists(folder / "rose.mp4"); ++frame) StepAndWait();
    EXPECT_EQ(Files::ReadText(folder / "rose.mp4").value_or(""), "mp4 bytes");
    EXPECT_TRUE(world->log().Contains("no preview video for \"../escape\""));
}

TEST_F(StartupLoader, ASecondLoaderDestroysItself) {
    Launch(false);
    world->Step();
    // Kept for comparison, since a count of one alone would also hold if the newcomer had replaced
    // the first loader.
    SplashDownload* first = SplashDownload::Instance();
    ASSERT_TRUE(first);
    world->Spawn<SplashDownload>("SplashDownload");
    world->Step();
    EXPECT_EQ(SplashDownload::Instance(), first);
    EXPECT_EQ((*world)->FindObjectsOfType<SplashDownload>().size(), 1u);
}

}  // namespace
}  // namespace sparvo
