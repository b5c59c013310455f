/*
 * Drives the certification form from typed text to stored verdict: a test types a name and number,
 * submits, steps the headless world until the exchange with the loopback service has ended, then
 * reads the outcome from the preferences, the visible parts and the recorded analytics calls. The
 * preferences and the host bridge are process-wide hooks, so the fixture installs them before
 * building the panel and takes them back in TearDown. A test that moves the clock restores it
 * itself. The last test needs no world and checks how answers are read, how the signature is
 * formed and which names pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "CertificationService.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Clock.h"
#include "platform/host/HostBridge.h"
#include "platform/net/WebClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "services/AddictionData.h"
#include "services/CertificationRequest.h"
#include "services/CertifictionPanel.h"
#include "services/PlayTimeWindow.h"
#include "services/ServicePanels.h"
#include "services/TrackThinkEvent.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::CertificationService;
using testing::HeadlessWorld;
using testing::RecordingHost;
using testing::TempFolder;
using Answer = CertificationService::Answer;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kPackage = "com.sparvo.sequins";
constexpr const char* kName = "张三";
constexpr const char* kNumber = "11010520100101123X";

// The certification form as the game lays it out, posting to the test service; the analytics
// go to a recording host, the preferences to a file.
class Certification : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        HostBridge::Set(&host);
        client.Attach(w.world());
        w.Spawn<TrackThinkEvent>("TrackThinkEvent");
        GameObject& canvas = w->CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        panel = &ServicePanels::Certification(w.world(), canvas.transform(),
                                              {.serviceUrl = service.BaseUrl(),
                                               .signingKey = kKey,
                                               .packageName = kPackage,
                                               .bypassName = "",
                                               .policyUrl = ""},
                                              PlayTimeWindow::From(nullptr));
        panel->webClient = &client;
        // Half a second is well below the three seconds or more that Submit's loop can wait, so a
        // stalled request ends by the panel's own timeout and not because the loop gave up.
        panel->requestTimeoutSeconds = 0.5;
        w.Step();
        panel->Init(false);
        panel->ShowPanel();
    }
    // Runs while the members still exist: the client leaves the world first, then the hooks are
    // cleared so that none points at a host or store about to be destroyed.
    void TearDown() override {
        client.Detach();
        HostBridge::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }

    void Type(const std::string& name, const std::string& number) {
        panel->nameInput->SetText(name);
        panel->idInput->SetText(number);
    }
    void Submit() {
        panel->submit();
        // The panel is tested before its request because a successful answer destroys it and the
        // Ref then reads as null. The sleep gives the service real time to answer. Input refused
        // before sending leaves no request running, so the loop ends at once.
        for (int i = 0; i < 3000 && panel && panel->requestRunning(); ++i) {
            w.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // World time for the panel to slide away and be destroyed; the tests compare it with
        // nullptr right after this.
        w.StepFor(0.5);
    }
    // A part under a hidden parent counts as hidden, and an unset or destroyed part as not shown.
    static bool Shown(const Ref<GameObject>& part) { return part && part->activeInHierarchy(); }

    // Declared first and so destroyed last: the preference file inside it is closed before the
    // folder goes.
    TempFolder folder;
    PreferenceStore prefs{folder / "prefs.db"};
    // Must precede the service, whose construction reads distinctId from it.
    RecordingHost host;
    // The service outlives the client, which closes its connections first.
    CertificationService service{kKey, kPackage, host.distinctId};
    HeadlessWorld w;
    WebClient client;
    Ref<CertifictionPanel> panel;
};

// One panel serves all the cases in turn, so their order matters: the adult answer destroys the
// panel and has to come last.
TEST_F(Certification, TheServicesAnswersDecideWhatIsStored) {
    struct Case {
        Answer answer;
        int adult;  // stored after the answer
        bool formGone;
        const char* tip;  // the part shown after the attempt
    };
    const Case cases[] = {
        {Answer::Invalid, AddictionData::kNotCertified, false, "FirstTip"},
        {Answer::Garbage, AddictionData::kNotCertified, false, "SecondTip"},
        {Answer::Minor, AddictionData::kMinor, false, "NonAdultTip"},
        {Answer::Adult, AddictionData::kAdult, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Sets how many failures came before. Invalid starts from 0 and shows the first tip;
        // Garbage starts from 1, so its failure is the second and shows the second tip.
        PlayerPrefs::SetInt("verifyTime", c.answer == Answer::Garbage ? 1 : 0);
        service.AnswerWith(c.answer);
        panel->FirstConfirm();
        panel->SecondConfirm();
        Type(kName, kNumber);
        Submit();
        EXPECT_EQ(AddictionData::getAdult(), c.adult);
        if (c.formGone) {
            EXPECT_EQ(panel, nullptr) << "the panel slid away and went";
            break;
        }
        EXPECT_FALSE(Shown(panel->loading));
        Transform* tip = panel->transform().Find("AllWin");
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->Find(c.tip) && tip->Find(c.tip)->gameObject().activeSelf());
        if (c.answer == Answer::Minor) {
            // The stored minor verdict would carry over into the adult case, so it is cleared and
            // the panel set up again.
            PlayerPrefs::SetInt("Adult", AddictionData::kNotCertified);  // certify again
            panel->Init(false);
        }
    }
    // Four cases, four bodies: a failed answer is not sent again by itself.
    EXPECT_EQ(service.bodies().size(), 4u);
    // A wrong signature would also be answered as invalid, so this count tells a real refusal from
    // the one the first case asked for.
    EXPECT_EQ(service.refusedSignatures(), 0) << "each request is signed with the key";
    EXPECT_TRUE(host.Called("logThinkingDataEvent(fcm_smrz_finish_adult,null)"));
    EXPECT_TRUE(host.Called("setThinkingDataUserProperty({\"fcm_chengnian\":1})"));

    // Nothing the analytics were told names the player.
    for (const std::string& call : host.calls) {
        EXPECT_EQ(call.find(kNumber), std::string::npos) << call;
        EXPECT_EQ(call.find(kName), std::string::npos) << call;
    }
}

// The service holds its answer, so the request timeout has to end the attempt. It counts as a
// failure like any other: the stored count goes from 0 to 1 and the first tip appears.
TEST_F(Certification, AStalledServiceEndsInTheFailurePath) {
    service.AnswerWith(Answer::Stall);
    Type(kName, kNumber);
    const auto started = std::chrono::steady_clock::now();
    Submit();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(Shown(panel->loading));
    EXPECT_TRUE(Shown(panel->firstTip));
    EXPECT_EQ(AddictionData::getAdult(), AddictionData::kNotCertified);
    EXPECT_EQ(AddictionData::getVerifyTime(), 1);
}

TEST_F(Certification, WhatIsTypedIsCheckedBeforeAnythingIsSignedAndNeverKept) {
    const char* refused[][2] = {
        {kName, "11010520100101123"},   // 17 characters
        {kName, "1101052010010112ab"},  // letters are not digits
        {"", kNumber},                  // no name
        {"张三<script>", kNumber},      // not a name
        {"张三3", kNumber},
        {"张··三", kNumber},
    };
    for (const auto& [name, number] : refused) {
        Type(name, number);
        Submit();
        EXPECT_TRUE(panel->shortTip->gameObject().activeSelf()) << name << " " << number;
    }
    // Six submits and no body: the input check comes before the request is sent.
    EXPECT_TRUE(service.bodies().empty());

    // An empty bypass name never matches: an empty name and number are refused too.
    Type("", "");
    Submit();
    EXPECT_TRUE(service.bodies().empty());
    // With a bypass name set, that name and no number close the form, yet nothing is stored and
    // the player still counts as not certified.
    panel->bypassName = "tester";
    Type("tester", "");
    Submit();
    EXPECT_TRUE(service.bodies().empty());
    EXPECT_EQ(panel, nullptr) << "the bypass closes the form without a request";
    EXPECT_EQ(AddictionData::getAdult(), AddictionData::kNotCertified);
}

// Attempts one and two reach the service, the third is stopped by the day's count, and one more
// passes the next day: 2 + 1 = 3 bodies.
TEST_F(Certification, TwoFailuresADayThenOnlyTheSecondTipUntilTheNextDay) {
    service.AnswerWith(Answer::Invalid);
    for (int attempt = 0; attempt < 3; ++attempt) {
        Type(kName, kNumber);
        Submit();
    }
    EXPECT_EQ(service.bodies().size(), 2u);
    EXPECT_TRUE(Shown(panel->SecondTip));
    // Taken before the hook is installed and captured by value; a hook that asked Clock::Now
    // itself would call itself.
    const DateTime tomorrow = Clock::Now().AddDays(1);
    Clock::SetNowForTesting([tomorrow] { return tomorrow; });
    Type(kName, kNumber);
    Submit();
    // The fixture's TearDown does not clear the clock, so leaving this out would move later tests
    // to tomorrow.
    Clock::SetNowForTesting(nullptr);
    EXPECT_EQ(service.bodies().size(), 3u);

    // Closing the form empties it; the number is in no file the game wrote, nor in its log.
    panel->Hide();
    EXPECT_EQ(panel->idInput->text(), "");
    // Brings pending preference writes to disk before the files are searched.
    prefs.Flush();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The search text leaves out the number's last character, so a copy stored without it is
        // found too.
        EXPECT_EQ(bytes.find("11010520100101123"), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(kName), std::string::npos) << entry.path();
    }
    EXPECT_FALSE(w.log().Contains("11010520100101123"));
}

// The code is read first, then valid, then adult: valid 0 is Invalid even with adult 1, and
// another code is Invalid without any records. Missing records, an adult given as text or as 7,
// and text that is no JSON object are Unreadable, which keeps a malformed answer from passing as a
// verdict.
TEST(CertificationAnswer, OnlyACertifyingAnswerNamesAVerdict) {
    using Verdict = CertificationRequest::Verdict;
    const struct {
        const char* text;
        Verdict verdict;
    } cases[] = {
        {R"({"code":"6000","records":{"valid":1,"adult":1}})", Verdict::Adult},
        {R"({"code":"6000","records":{"valid":1,"adult":0}})", Verdict::Minor},
        {R"({"code":"6000","records":{"valid":0,"adult":1}})", Verdict::Invalid},
        {R"({"code":"4001","msg":"sign"})", Verdict::Invalid},
        {R"({"code":"6000"})", Verdict::Unreadable},
        {R"({"code":"6000","records":{"valid":1,"adult":"1"}})", Verdict::Unreadable},
        {R"({"code":"6000","records":{"valid":1,"adult":7}})", Verdict::Unreadable},
        {"[]", Verdict::Unreadable},
        {"<html>", Verdict::Unreadable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CertificationRequest::ReadAnswer(c.text), c.verdict) << c.text;
    CertificationRequest request{kPackage, kName, kNumber, "id"};
    // The signature is the digest of key, package, name, number and id joined in this order
    // without separators; changing the order breaks the match.
    EXPECT_EQ(request.Sign(kKey), CertificationRequest::CommonMD5(std::string(kKey) + kPackage +
                                                                  kName + kNumber + "id"));
    // Both sides above use CommonMD5, so this known digest ties the function itself to standard
    // MD5 in lower-case hex.
    EXPECT_EQ(CertificationRequest::CommonMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(CertificationRequest::NameAcceptable("阿依古丽·买买提"));
    EXPECT_TRUE(CertificationRequest::NameAcceptable("Anna Li"));
    // 31 * 3 gives 93 letters of an accepted kind, so the length alone refuses it.
    EXPECT_FALSE(CertificationRequest::NameAcceptable(std::string(31 * 3, 'a')));
    EXPECT_FALSE(CertificationRequest::NameAcceptable("\xE5\xBC"));  // cut UTF-8
}

}  // namespace
}  // namespace sparvo
