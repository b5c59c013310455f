#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "catalog/ResMgr.h"
#include "platform/codec/Bitmap.h"
#include "platform/codec/Color32.h"
#include "platform/net/WebClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace sparvo::testing {

// A web server on 127.0.0.1 that answers each path with the raw bytes it was given (HTTP or
// not), and 404 otherwise, then hangs up.
class RawHttpServer {
public:
    RawHttpServer();
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    // Set before the first request.
    void Reply(const std::string& path, std::string raw) { replies_[path] = std::move(raw); }
    std::string Url(const std::string& path) const;

    // A reply of status 200 whose head promises `promisedBytes` of body.
    static std::string Ok(const std::string& body, size_t promisedBytes);

private:
    void Serve();

    int fd_ = -1;
    int port_ = 0;
    std::map<std::string, std::string> replies_;
    std::thread thread_;
};

// An address of 127.0.0.1 where nothing listens.
std::string ClosedPortUrl(const std::string& path);

// A PNG of one color, w x h.
std::string PngOf(Color32 color, int w = 4, int h = 4);

// A resource manager on a headless world, with its own preference store, data, cache and
// shipped folders, and an asset server on the loopback.
class ResMgrWorld : public ::testing::Test {
protected:
    ResMgrWorld();
    ~ResMgrWorld() override;

    ResMgr& Make(const std::string& name = "ResMgr");
    RawImage& Cell(const std::string& name);
    // Steps frames, letting real time pass, until done() or maxSeconds of wall time.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 5);
    // Steps frames for this much wall time.
    void StepWall(double seconds);
    bool Idle() const { return resMgr && resMgr->getTextureCommandList.empty(); }
    // The first pixel of what the element shows; a clear one when it shows nothing.
    static Color32 Shown(const RawImage& element);
    void WriteFile(const std::filesystem::path& file, const std::string& bytes) const;
    // Every entry of the cache folder, temporary files of unfinished writes included.
    std::vector<std::string> CacheEntries(const std::filesystem::path& under = {}) const;
    std::vector<std::string> ServerPaths() const;
    static std::string ImagesPath(const std::string& file) {
        return std::string(ResMgr::kImagesPath) + file;
    }

    PreferenceStore prefs{":memory:"};
    TempFolder data, cache, shipped;
    LoopbackServer server;
    WebClient web;
    HeadlessWorld hw;  // goes first, with the clients it made and their open connections
    ResMgr* resMgr = nullptr;
};

}  // namespace sparvo::testing
