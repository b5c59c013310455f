#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "catalog/screens/SplashScreenUI.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HostBridge.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "services/AndroidConfig.h"
#include "services/CommonUtils.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

namespace sparvo::testing {

// The game's starts as far as the remote configuration goes: each start is a fresh world with a
// fresh AndroidConfig, while the data folder, the preference store (reopened from its file) and
// the content server stay from one start to the next.
// The documents' files in a content tree.
constexpr const char* kConfigFile = "resource/file/sparvo-coloring/remoteconfig-android-cn-v2.json";
constexpr const char* kFcmFile = "resource/file/sparvo-coloring/anti_addiction_v20220830.json";
constexpr const char* kAbTestFile = "resource/file/sparvo-coloring/sparvo-abtest-android-cn.json";

class RemoteConfigStart : public ::testing::Test {
public:
    void SetUp() override {
        host.channel = "desktop";
        host.version = "1.0.0";
        HostBridge::Set(&host);
        CommonUtils::ForgetCachedFacts();
        Files::EnsureFolder(data());
        Files::EnsureFolder(shippedFolder());
        Files::EnsureFolder(served());
        server.ServeFolder(served());
        web.SetReachability(Reachability::Online);
        ReopenPreferences();
    }

    void TearDown() override {
        web.Detach();
        world.reset();
        PlayerPrefs::Use(nullptr);
        prefs.reset();
        HostBridge::Set(nullptr);
        CommonUtils::ForgetCachedFacts();
    }

    std::filesystem::path data() const { return folder / "data"; }
    std::filesystem::path shippedFolder() const { return folder / "assets"; }
    std::filesystem::path served() const { return folder / "server"; }

    void Serve(const char* file, const std::string& text) {
        Files::EnsureFolder((served() / file).parent_path());
        ASSERT_TRUE(Files::WriteAtomic(served() / file, text));
    }
    void Ship(const char* name, const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(shippedFolder() / (std::string(name) + ".json"), text));
    }
    void Cache(const char* name, const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(data() / name, text));
    }
    std::string Cached(const char* name) const {
        return Files::ReadText(data() / name).value_or("(none)");
    }

    // The store as the next start finds it: what was flushed, nothing else.
    void ReopenPreferences() {
        PlayerPrefs::Use(nullptr);
        prefs.reset();
        prefs = std::make_unique<PreferenceStore>(folder / "prefs.db");
        PlayerPrefs::Use(prefs.get());
    }

    // A start: the loading screen with its notice and the configuration are made as the loading
    // scene makes them, then frames run until the three documents are settled (within ten
    // seconds of real time).
    AndroidConfig& StartGame(const std::function<void(AndroidConfig&)>& before = {}) {
        web.Detach();
        world.reset();
        ReopenPreferences();
        world = std::make_unique<HeadlessWorld>();
        web.Attach(world->world());
        SplashScreenUI& splash = world->Spawn<SplashScreenUI>("SplashScreenUI");
        notice = &world->world().CreateObject("fcmText", &splash.transform());
        splash.fcmText = notice;
        splash.anti_warning = &world->world().CreateObject("anti_warning", &splash.transform());
        AndroidConfig& config = world->Spawn<AndroidConfig>("AndroidConfig");
        config.webClient = &web;
        config.resources = &shipped;
        config.dataFolder = data();
        config.SetContentServer(contentServer.empty() ? server.Url("") : contentServer);
        if (before) before(config);
        const auto start = std::chrono::steady_clock::now();
        while (!config.documentsSettled() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return config;
    }

    LogCapture& log() { return world->log(); }
    // Whether the loading screen shows its play-time notice.
    bool NoticeShown() const { return notice->activeSelf(); }

    TempFolder folder;
    RecordingHost host;
    LoopbackServer server;
    std::string contentServer;  // the loopback server's unless set
    WebClient web;
    Resources shipped{shippedFolder()};
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<HeadlessWorld> world;
    GameObject* notice = nullptr;  // the loading screen's notice, shown as it is built
};

}  // namespace sparvo::testing
