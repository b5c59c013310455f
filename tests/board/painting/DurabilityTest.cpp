// Painted sequins survive a killed process and a full disk: a child process paints and reports
// how many sequins its last flush covered; the parent kills it or lets the disk fill, then reads
// the store as the next start would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "board/SequinDocument.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingOrder.h"
#include "catalog/screens/PromptUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempFolder.h"
#include "support/game/PaintingFixture.h"

namespace sparvo::testing {
namespace {

constexpr int kSequins = 3000;

std::string Picture() {
    SequinDocument document;
    document.sequinSize = 0.05f;
    for (int i = 0; i < kSequins; ++i)
        document.sequins.push_back(
            {{static_cast<float>(i % 60) * 0.07f - 2, static_cast<float>(i / 60) * 0.07f - 2},
             i % 3 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1),
             0});
    return document.Write(false);
}

void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) < 0) _exit(3);
}

// The child: opens the picture with what is saved, then paints the rest one sequin per frame,
// saying after each how many sequins are on disk for sure: all of them, the newest too.
[[noreturn]] void PaintInChild(const std::filesystem::path& folder, int fd) {
    Log::SetMinimumLevel(LogLevel::Error);  // quiet but for errors
    PreferenceStore store(folder / "prefs.db");
    PlayerPrefs::Use(&store);
    World world;
    world.Service<LaunchOptions>().folders.data = folder;
    GameScenes::Register(world);
    world.LoadScene(GameScenes::kGame);
    world.Step(0.02);
    LoadEnglishTexts(world);
    GamingUI& screen = *GamingUI::Instance();
    screen.curItemData.picName = "pic";
    screen.Show(Picture(), "pic");
    while (screen.routine.IsRunning()) world.Step(0.35);
    Report(fd, "opened " + std::to_string(screen.paintedCount()));
    for (const Ref<Sequin>& sequin : screen.sequins) {
        if (sequin->isPainted) continue;
        screen.PaintSequin(*sequin);
        world.Step(1.0 / 60);
        const PromptUI* prompt = PromptUI::Instance();
        if (prompt && const_cast<PromptUI*>(prompt)->MCanvasGroup()->alpha == 1) {
            Report(fd, "failed " + prompt->ptompt_Text->text);
            _exit(0);
        }
        Report(fd, "flushed " + std::to_string(screen.paintedCount()));
    }
    Report(fd, "done");
    _exit(0);
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string heard;
    // The last number that followed "flushed ".
    int Flushed() const {
        const size_t at = heard.rfind("flushed ");
        return at == std::string::npos ? 0 : std::stoi(heard.substr(at + 8));
    }
};

Child Start(const std::filesystem::path& folder, bool fullDisk) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        if (fullDisk) {
            // Files may grow only a little beyond what they are: the disk is as good as full.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{256 * 1024, 256 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        PaintInChild(folder, pipeFds[1]);
    }
    close(pipeFds[1]);
    return {pid, pipeFds[0], {}};
}

void Hear(Child& child, bool untilLine) {
    char buffer[4096];
    while (true) {
        const ssize_t n = read(child.fd, buffer, sizeof buffer);
        if (n <= 0) return;
        child.heard.append(buffer, static_cast<size_t>(n));
        if (untilLine && child.heard.find('\n') != std::string::npos) return;
    }
}

// What the next start reads: the saved order, which must parse and fit the picture.
std::vector<int> SavedOrder(const std::filesystem::path& folder) {
    PreferenceStore store(folder / "prefs.db");
    const std::string text = store.GetString("pic");
    if (text.empty()) return {};
    auto order = PaintingOrder::Parse(text, kSequins);
    EXPECT_TRUE(order) << "an unreadable saved order: " << text.substr(0, 80);
    return order.value_or(std::vector<int>{});
}

TEST(Durability, EveryFlushedSequinSurvivesAKill) {
    TempFolder folder;
    std::mt19937 random(20261223);
    int kills = 0;
    int flushedSoFar = 0;
    for (int round = 0; round < 30 && kills < 25; ++round) {
        Child child = Start(folder.path(), false);
        ASSERT_GT(child.pid, 0);
        Hear(child, true);  // opened: it paints from now on
        ASSERT_NE(child.heard.find("opened "), std::string::npos) << child.heard;
        EXPECT_GE(std::stoi(child.heard.substr(7)), flushedSoFar);  // what was saved came back
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        Hear(child, false);
        close(child.fd);
        const bool killed = WIFSIGNALED(status);
        kills += killed;
        const std::vector<int> saved = SavedOrder(folder.path());
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_GE(static_cast<int>(saved.size()), child.Flushed());
        std::vector<bool> seen(kSequins, false);
        for (int index : saved) {
            EXPECT_FALSE(seen[static_cast<size_t>(index)]) << "painted twice: " << index;
            seen[static_cast<size_t>(index)] = true;
        }
        flushedSoFar = static_cast<int>(saved.size());
        if (child.heard.find("done") != std::string::npos) break;
    }
    EXPECT_GE(kills, 20);
    EXPECT_GT(flushedSoFar, 0);
}

TEST(Durability, AFullDiskKeepsTheOldStateAndTellsThePlayer) {
    TempFolder folder;
    Child child = Start(folder.path(), true);
    ASSERT_GT(child.pid, 0);
    Hear(child, false);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.fd);
    ASSERT_NE(child.heard.find("failed "), std::string::npos) << child.heard.substr(0, 200);
    EXPECT_NE(child.heard.find("Saving failed"), std::string::npos);
    const int flushed = child.Flushed();
    EXPECT_GT(flushed, 0);
    EXPECT_GE(static_cast<int>(SavedOrder(folder.path()).size()), flushed);
}

}  // namespace
}  // namespace sparvo::testing
