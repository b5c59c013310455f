/*
 * Checks which source supplies each remote document: the content server, then the cached copy,
 * then the shipped copy, and the built-in defaults when none can be used. Tests place documents
 * with Ship(), Cache() and Serve() before StartGame(), since the start is what reads them. Each
 * source carries its own number, so a field's value shows where it came from, alongside the
 * recorded Source. Results are read after documentsSettled() is confirmed. Further tests check
 * rejected documents, what reaches the log, and the real shipped files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/RemoteConfigStart.h"

namespace sparvo {
namespace {

using Source = AndroidConfig::Source;
using testing::kAbTestFile;
using testing::kConfigFile;
using testing::kFcmFile;

// Three versions of each document, told apart by one value each.
std::string Config(int tip) {
    // find_initial is quoted and brush_initial is not, so both spellings of a number are read
    // whenever this document is used.
    return R"({"TipRewardNumber":)" + std::to_string(tip) +
           R"(,"find_initial":"4","brush_initial":5,"HW_V":"1.0.0","XM_V":"1.0.0","Vivo_V":"1.0.0"})";
}
// The fallback list says 1, which is also the default state, so a resulting state of 0 must come
// from the channel's own entry.
std::string PlayTime(int desktop) {
    return R"({"anti_addiction_switch":[{"channel":"Desktop","openFcm":)" +
           std::to_string(desktop) + R"(}],"currencyAnti":[{"openFcm":1}]})";
}
std::string AbTest(int firstA) {
    // The two weights add up to 100: AbTest(7) gives 7 and 93. Naming a single known test is
    // enough for the document to be accepted.
    return R"({"ab_0106_firstinterstial":{"ab_0106_firstinterstial_a":)" + std::to_string(firstA) +
           R"(,"ab_0106_firstinterstial_b":)" + std::to_string(100 - firstA) + "}}";
}

// The values also differ from the untouched defaults, 1 for the tip reward and 100 for the first
// weight, so a document that was never applied cannot pass for one of these.
constexpr int kFromServer = 7, kFromCache = 6, kShipped = 5;

class RemoteConfigSources : public testing::RemoteConfigStart {
public:
    // The shipped play-time document says 1 while the cached and served ones say 0, so falling
    // back to it is visible in CurFCMState.
    void ShipAll() {
        Ship("Android_Config", Config(kShipped));
        Ship("Android_FCM_Config", PlayTime(1));
        Ship("AB_Test_CN", AbTest(kShipped));
    }
    void CacheAll() {
        Cache(".conf", Config(kFromCache));
        Cache("fcm.json", PlayTime(0));
        Cache("AB_Test.txt", AbTest(kFromCache));
    }
    void ServeAll() {
        Serve(kConfigFile, Config(kFromServer));
        Serve(kFcmFile, PlayTime(0));
        Serve(kAbTestFile, AbTest(kFromServer));
    }
};

// One way the server, the cache and the shipped copy can be found, and where the documents come
// from then.
struct SourceCase {
    const char* name;
    // Runs after ShipAll() and before the start. It receives the whole fixture, so a case can
    // change files, the server's behaviour or the address.
    std::function<void(RemoteConfigSources&)> arrange;
    Source expected;
    int value;  // TipRewardNumber and ab_0106_firstinterstial_a
};

class FirstUsableSource : public RemoteConfigSources,
                          public ::testing::WithParamInterface<SourceCase> {};

TEST_P(FirstUsableSource, GivesAllThreeDocuments) {
    // The shipped copies are present in each case, so a result from the server or the cache also
    // proves that it outranks them.
    ShipAll();
    GetParam().arrange(*this);
    // Shortens the default of 4 seconds so that the case where the server stays silent ends
    // quickly.
    AndroidConfig& config = StartGame([](AndroidConfig& c) { c.requestTimeoutSeconds = 0.3; });
    ASSERT_TRUE(config.documentsSettled());
    const Source expected = GetParam().expected;
    EXPECT_EQ(config.configSource, expected);
    EXPECT_EQ(config.fcmSource, expected);
    EXPECT_EQ(config.abTestSource, expected);
    EXPECT_EQ(config.tipRewardNumber, GetParam().value);
    EXPECT_EQ(config.ab_0106_firstinterstial_a, GetParam().value);
    EXPECT_EQ(config.find_initialNUmber, 4);
    EXPECT_EQ(config.brush_initialNUmber, 5);
    EXPECT_TRUE(config.shouldShowADS);
    // Server and cache both give 0 here; the fcmSource check above is what tells them apart.
    EXPECT_EQ(config.CurFCMState, expected == Source::BuiltIn ? 1 : 0);
    // A served document is cached unchanged. In this case older copies were already in the cache,
    // so the comparison also shows that they are replaced.
    if (expected == Source::Server) {
        EXPECT_EQ(Cached(".conf"), Config(kFromServer));
        EXPECT_EQ(Cached("fcm.json"), PlayTime(0));
        EXPECT_EQ(Cached("AB_Test.txt"), AbTest(kFromServer));
    }
    // Falling back to another source is not an error, even when the server is unreachable or a
    // cached file is damaged.
    EXPECT_EQ(log().Errors(), 0);
}

std::vector<SourceCase> SourceCases() {
    return {
        SourceCase{"ServerAnswers",
                   [](RemoteConfigSources& test) {
                       // Together with the shipped copies this makes every source available, so
                       // the case tests precedence and not mere availability.
                       test.ServeAll();
                       test.CacheAll();
                   },
                   Source::Server, kFromServer},
        SourceCase{"NotFoundWithCache", [](RemoteConfigSources& test) { test.CacheAll(); },
                   Source::Cache, kFromCache},
        SourceCase{"NotFoundWithoutCache", [](RemoteConfigSources&) {}, Source::BuiltIn, kShipped},
        SourceCase{"ClosedPortWithCache",
                   [](RemoteConfigSources& test) {
                       test.CacheAll();
                       // Stands for a connection that fails outright, unlike the stalled case
                       // below, which has to run into the request timeout.
                       test.contentServer = "http://127.0.0.1:1";
                   },
                   Source::Cache, kFromCache},
        SourceCase{"ServerNeverAnswersWithoutCache",
                   [](RemoteConfigSources& test) {
                       for (const char* file : {kConfigFile, kFcmFile, kAbTestFile})
                           test.server.Stall(std::string("/") + file);
                   },
                   Source::BuiltIn, kShipped},
        SourceCase{"CachesThatAreFolders",
                   [](RemoteConfigSources& test) {
                       // The cache path exists but is a folder, so checking for existence alone
                       // would not be enough to fall through.
                       for (const char* name : {".conf", "fcm.json", "AB_Test.txt"})
                           Files::EnsureFolder(test.data() / name);
                   },
                   Source::BuiltIn, kShipped},
        SourceCase{"CachesCutShort",
                   [](RemoteConfigSources& test) {
                       // Thirty characters end inside the name find_initial, after TipRewardNumber
                       // has already been given as 6. The expected value of 5 therefore shows that
                       // nothing from a broken document is applied. The A/B text is cut inside the
                       // name of its first weight, and the play-time file is empty.
                       test.Cache(".conf", Config(kFromCache).substr(0, 30));
                       test.Cache("fcm.json", "");
                       test.Cache("AB_Test.txt", AbTest(kFromCache).substr(0, 40));
                   },
                   Source::BuiltIn, kShipped},
    };
}

// gtest builds the test's name from this, so case names must be unique and keep to letters and
// digits.
std::string CaseName(const ::testing::TestParamInfo<SourceCase>& tested) {
    return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(RemoteConfig, FirstUsableSource, ::testing::ValuesIn(SourceCases()),
                         CaseName);

// A document that does not read as one is set aside with a warning, and the next source is used;
// the cache keeps the last good document.
TEST_F(RemoteConfigSources, UnusableDocumentsFallToTheNextSource) {
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        // Lower case here against "Desktop" in PlayTime(), which relies on channels being matched
        // in any case. The Xiaomi row overrides it because XM_V is required on that channel.
        std::string channel = "desktop";
    };
    const std::string goodConfig = Config(kFromServer);
    // Each row spoils one document while the other two stay good. The value 3000000000, for
    // instance, is a valid JSON number but exceeds the 32-bit limit of 2147483647.
    const std::vector<Case> cases = {
        {"a configuration that is not JSON", kConfigFile, "<html>Sign in to the Wi-Fi</html>"},
        {"a configuration cut short", kConfigFile, goodConfig.substr(0, goodConfig.size() / 2)},
        {"a configuration that is an array", kConfigFile, "[" + goodConfig + "]"},
        {"a configuration without find_initial", kConfigFile, R"({"brush_initial":1})"},
        {"a switch that is not a whole number", kConfigFile,
         R"({"find_initial":1,"brush_initial":1,"TipRewardNumber":"3x"})"},
        {"a switch with a fraction", kConfigFile, R"({"find_initial":1,"brush_initial":1.5})"},
        {"a switch beyond 32 bits", kConfigFile,
         R"({"find_initial":1,"brush_initial":1,"inters_interver":3000000000})"},
        {"a text given as a number", kConfigFile,
         R"({"find_initial":1,"brush_initial":1,"grc_switch_network":5})"},
        {"an fcm_time that is no date", kConfigFile,
         R"({"find_initial":1,"brush_initial":1,"fcm_time":"soon"})"},
        {"a Xiaomi build's configuration without XM_V", kConfigFile,
         R"({"find_initial":1,"brush_initial":1,"HW_V":"1.0.0"})", "Xiaomi"},
        {"a play-time document without currencyAnti", kFcmFile,
         R"({"anti_addiction_switch":[{"channel":"desktop","openFcm":0}]})"},
        {"a channel switch without openFcm", kFcmFile,
         R"({"anti_addiction_switch":[{"channel":"desktop"}],"currencyAnti":[]})"},
        {"a channel that is not a text", kFcmFile,
         R"({"anti_addiction_switch":[{"channel":7,"openFcm":0}],"currencyAnti":[]})"},
        {"an openFcm that is not a number", kFcmFile,
         R"({"anti_addiction_switch":[],"currencyAnti":[{"openFcm":"on"}]})"},
        {"a test that is not an object", kAbTestFile, R"({"ab_0106_firstinterstial":50})"},
        {"a weight that is not a number", kAbTestFile,
         R"({"ab_0106_firstinterstial":{"ab_0106_firstinterstial_a":"half"}})"},
        {"a weight above 100", kAbTestFile,
         R"({"ab_0106_firstinterstial":{"ab_0106_firstinterstial_a":150}})"},
        {"an A/B document naming no test", kAbTestFile, R"({"ab_0101_other":{"x":100}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShipAll();
        ServeAll();
        // Restores the older copy, because a good configuration served in a previous round has
        // overwritten the cache with the value 7.
        Cache(".conf", Config(kFromCache));
        // Earlier rounds cached the good play-time and A/B documents they were served. Left in
        // place, those would be used before the shipped copies expected below.
        std::filesystem::remove(data() / "fcm.json");
        std::filesystem::remove(data() / "AB_Test.txt");
        // Must follow ServeAll(), which would otherwise put the good document back over the broken
        // one.
        Serve(c.file, c.text);
        host.channel = c.channel;
        host.version = "1.0.0";
        CommonUtils::ForgetCachedFacts();
        AndroidConfig& config = StartGame();
        ASSERT_TRUE(config.documentsSettled());
        // Held as a std::string so that the comparisons below go by text and not by pointer.
        const std::string file = c.file;
        if (file == kConfigFile) {
            EXPECT_EQ(config.configSource, Source::Cache);
            EXPECT_EQ(config.tipRewardNumber, kFromCache);
            // The rejected text must not have replaced the copy that the start then fell back to.
            EXPECT_EQ(Cached(".conf"), Config(kFromCache));
            EXPECT_EQ(log().Count("the remote configuration from the content server is unusable",
                                  LogLevel::Warning),
                      1);
        } else if (file == kFcmFile) {
            EXPECT_EQ(config.fcmSource, Source::BuiltIn);
            EXPECT_EQ(config.CurFCMState, 1);
            // "(none)" stands for a missing cache file: neither the rejected document nor the
            // shipped one used in its place is written there.
            EXPECT_EQ(Cached("fcm.json"), "(none)");
            EXPECT_EQ(log().Count("the play-time document from the content server is unusable",
                                  LogLevel::Warning),
                      1);
        } else {
            EXPECT_EQ(config.abTestSource, Source::BuiltIn);
            EXPECT_EQ(config.ab_0106_firstinterstial_a, kShipped);
            EXPECT_EQ(Cached("AB_Test.txt"), "(none)");
            EXPECT_EQ(log().Count("the A/B test document from the content server is unusable",
                                  LogLevel::Warning),
                      1);
        }
        EXPECT_EQ(log().Errors(), 0);
    }
}

TEST_F(RemoteConfigSources, WithNoSourceAtAllTheDefaultsStay) {
    // Nothing is shipped or cached in this test, so removing the client leaves no source.
    AndroidConfig& config = StartGame([](AndroidConfig& c) { c.webClient = nullptr; });
    ASSERT_TRUE(config.documentsSettled());
    EXPECT_EQ(config.configSource, Source::None);
    EXPECT_EQ(config.fcmSource, Source::None);
    EXPECT_EQ(config.abTestSource, Source::None);
    EXPECT_FALSE(config.shouldShowADS);
    EXPECT_EQ(config.CurFCMState, 1);
    // This tests whether the optional holds a value, not the value inside: no decision was
    // recorded, and the notice is still visible by default.
    EXPECT_FALSE(config.fcmNoticeShown);
    EXPECT_TRUE(NoticeShown());
    // Without an A/B document no draw is stored, which leaves the draw to a later start that has
    // one.
    EXPECT_FALSE(PlayerPrefs::HasKey("RandTotal"));
    // One error for each document left without a source, whereas a fallback that succeeds logs
    // none.
    EXPECT_EQ(log().Errors(), 3);
}

// Neither the data folder, which lies in the player's home, nor the player's analytics id ever
// reach the log, whatever goes wrong with the files there.
TEST_F(RemoteConfigSources, NothingThatNamesThePlayerIsLogged) {
    ShipAll();
    std::vector<std::string> lines;
    // Lines are copied out after each start, because the next start begins a new log.
    auto keepLines = [&] {
        for (const auto& line : log().lines()) lines.push_back(line.text);
    };
    for (const char* name : {".conf", "fcm.json", "AB_Test.txt"})
        Files::EnsureFolder(data() / name);
    contentServer = "http://127.0.0.1:1";
    AndroidConfig& offline = StartGame();
    ASSERT_TRUE(offline.documentsSettled());
    EXPECT_EQ(log().Count("does not read", LogLevel::Warning), 3);
    keepLines();

    ServeAll();
    contentServer.clear();
    const std::filesystem::path home = folder / "alice";
    // A plain file occupies the data folder's path, so the three cache writes fail after the
    // downloads succeed. The source is still Server, so a failed write does not discard the
    // document.
    ASSERT_TRUE(Files::WriteAtomic(home, "a file where the data folder should be"));
    AndroidConfig& online = StartGame([&](AndroidConfig& c) { c.dataFolder = home; });
    ASSERT_TRUE(online.documentsSettled());
    EXPECT_EQ(online.configSource, Source::Server);
    EXPECT_EQ(log().Count("could not be written", LogLevel::Warning), 3);
    keepLines();

    // The last part of the path is searched for separately, which catches a message that prints
    // just the folder's name without the full path.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(folder.path().string()), std::string::npos) << line;
        EXPECT_EQ(line.find("alice"), std::string::npos) << line;
        EXPECT_EQ(line.find(host.distinctId), std::string::npos) << line;
    }
}

// The copies that ship with the game are documents it reads, and they switch adverts on and the
// regulation off on the desktop.
TEST_F(RemoteConfigSources, TheShippedCopiesAreUsableDocuments) {
    // Reads the game's real asset folder instead of documents placed by Ship(), so editing those
    // assets can change the result of this test.
    const Resources assets(SPARVO_ASSETS_DIR);
    AndroidConfig& config = StartGame([&](AndroidConfig& c) {
        c.webClient = nullptr;
        c.resources = &assets;
        // A fixed draw keeps the group check below repeatable; 30 lands in _a as long as the
        // shipped weight for _a is above 30.
        c.randomDraw = [] { return 30; };
    });
    ASSERT_TRUE(config.documentsSettled());
    EXPECT_EQ(config.configSource, Source::BuiltIn);
    EXPECT_EQ(config.fcmSource, Source::BuiltIn);
    EXPECT_EQ(config.abTestSource, Source::BuiltIn);
    EXPECT_TRUE(config.shouldShowADS);
    EXPECT_EQ(config.CurFCMState, 0);
    // Comparing with false needs a recorded decision to hide the notice; an empty optional would
    // fail here.
    EXPECT_EQ(config.fcmNoticeShown, false);
    EXPECT_FALSE(NoticeShown());
    for (std::string_view test : AbTestDocument::TestNames())
        EXPECT_NE(PlayerPrefs::GetString(test), "") << test;
    EXPECT_EQ(PlayerPrefs::GetString("ab_0325_textureunlock"), "ab_0325_textureunlock_a");
    EXPECT_EQ(log().Warnings(), 0);
}

}  // namespace
}  // namespace sparvo
