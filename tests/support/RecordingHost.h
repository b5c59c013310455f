/*
 * Stands in for the platform host and turns each call into one line of text in a shared list, in
 * the order the calls came. Methods that return something record the call first and then hand back
 * a public field, or a constant for the package name. A test sets those fields beforehand, runs
 * the game code, and then checks the list through Called and Count.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/host/Host.h"

namespace sparvo::testing {

// A host for tests: writes down every call and answers as the test says.
class RecordingHost : public Host {
public:
    // One entry per call, as name or name(arguments). LoadSplash(true) becomes "loadSplash(true)"
    // and ShowBanner(false) becomes "showBanner(false)". The list is public, so a test can clear
    // it between steps.
    std::vector<std::string> calls;
    // This and the fields below are read at the moment of each call, so a test may change an
    // answer midway.
    std::string initResult = "INIT_SUCCEED";
    bool interstitialReady = true;
    bool rewardReady = true;
    std::string channel = "test";
    std::string version = "9.9.9";
    int versionCode = 99;
    std::string distinctId = "0123456789abcdef0123456789abcdef";

    bool Called(const std::string& call) const;
    int Count(const std::string& prefix) const;

    // The comma operator runs Note first and then yields the field as the result; the other
    // getters do the same.
    std::string InitAds() override { return Note("initAds"), initResult; }
    void LoadSplash(bool preload) override { Note("loadSplash", preload ? "true" : "false"); }
    void ShowSplash() override { Note("showSplash"); }
    void ShowBanner(bool top) override { Note("showBanner", top ? "true" : "false"); }
    void HideBanner() override { Note("hideBanner"); }
    bool HasInterstitial() override { return Note("hasInterstitial"), interstitialReady; }
    bool HasRewardVideo() override { return Note("hasRewardVideo"), rewardReady; }
    void ShowInterstitial(const std::string& placement) override {
        Note("showInterstitial", placement);
    }
    void ShowRewardVideo(const std::string& placement) override {
        Note("showRewardVideo", placement);
    }
    void ShowAppDialog(bool on) override { Note("showAppDialog", on ? "true" : "false"); }
    void OnPermissionGranted() override { Note("onPermissionGranted"); }
    void CheckStoreVersion() override { Note("checkStoreVersion"); }
    void CheckDownloadVersion() override { Note("checkDownloadVersion"); }
    void StartAppShop() override { Note("startAppShop"); }
    // Returns the same field as GetVerName but is recorded under its own name, so a test can tell
    // which of the two was called.
    std::string VersionName() override { return Note("VersionName"), version; }
    std::string PackageName() override { return Note("getPackageName"), "com.sparvo.test"; }
    void SaveToAlbum(const std::string& object, const std::string& method, const std::string& path,
                     MediaKind kind) override {
        // The kind is written as its enum number, so an expected entry ends in a digit and not in
        // a name.
        Note("saveToAlbum",
             object + "," + method + "," + path + "," + std::to_string(static_cast<int>(kind)));
    }
    void InitReyun(const std::string& key, const std::string& ch) override {
        Note("initReyun", key + "," + ch);
    }
    void SetTrackingEvent(const std::string& token) override { Note("setTrackingEvent", token); }
    void LogThinkingDataEvent(const std::string& name, const std::string& json) override {
        Note("logThinkingDataEvent", name + "," + json);
    }
    void SetThinkingDataUserProperty(const std::string& json) override {
        Note("setThinkingDataUserProperty", json);
    }
    std::string GetThinkingDataDistinctId() override {
        return Note("getThinkingDataDistinctId"), distinctId;
    }
    void LogTaskEventWithPage(const std::string& page, const std::string& container,
                              const std::string& action, bool status,
                              const std::string& json) override {
        // The five arguments are joined in declaration order. Page "a", container "b", action "c",
        // status true and json "{}" give "logTaskEventWithPage(a,b,c,true,{})".
        Note("logTaskEventWithPage", page + "," + container + "," + action + "," +
                                         (status ? "true" : "false") + "," + json);
    }
    std::string GetChannelName() override { return Note("getChannelName"), channel; }
    std::string GetVerName() override { return Note("getVerName"), version; }
    int GetVersionCode() override { return Note("getVersionCode"), versionCode; }
    void ShowToast(const std::string& text) override { Note("showToast", text); }
    void ShareNative(const std::string& object, const std::string& method, const std::string& path,
                     const std::string& title) override {
        Note("shareNative", object + "," + method + "," + path + "," + title);
    }

private:
    // Empty arguments leave out the parentheses, so ShowToast with an empty text is recorded as
    // plain "showToast". Commas inside an argument are not escaped.
    void Note(const std::string& call, const std::string& args = {}) {
        calls.push_back(args.empty() ? call : call + "(" + args + ")");
    }
};

}  // namespace sparvo::testing
