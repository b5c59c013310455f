/*
 * Checks which addresses Browser accepts, and that opening something neither blocks the caller nor
 * leaves a dead process behind. The fixture puts a shell script named xdg-open first on the PATH,
 * where it is found in place of the real one. The script writes down its process id and sleeps,
 * and the test follows those ids through /proc.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/backend/desktop/Browser.h"
#include "platform/storage/Files.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::TempFolder;

TEST(Browser, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(Browser::IsWebAddress("https://example.com/privacy"));
    EXPECT_FALSE(Browser::IsWebAddress("file:///etc/passwd"));
    // A good beginning is not enough: a line break further on spoils the address.
    EXPECT_FALSE(Browser::IsWebAddress("https://a.com/\n--help"));
    EXPECT_FALSE(Browser::IsWebAddress("/home/user/app.desktop"));
    EXPECT_FALSE(Browser::OpenUrl("javascript:alert(1)"));
}

// An opener on the PATH that takes a while and notes the process it ran as.
class BrowserWithASlowOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // In the script, $$ is its own process id, and the file "started" lies next to the script.
        // Without the execute permission set below, the search along the PATH would pass it over.
        Files::WriteAtomic(bin / "xdg-open",
                           std::string("#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/started\"\n"
                                       "sleep 1\n"));
        ::chmod((bin / "xdg-open").c_str(), 0755);
        // The old PATH stays behind the new folder because the script itself needs dirname and
        // sleep.
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    // The processes the opener ran as, once `count` have started.
    std::vector<int> Started(size_t count) {
        // Looks every 10 ms, for about five seconds at most, and reads the whole file anew each
        // time, so no id is counted twice. On a timeout the list comes back short, which the
        // caller has to check.
        std::vector<int> pids;
        for (int tries = 0; tries < 500 && pids.size() < count; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            pids.clear();
            std::istringstream lines(Files::ReadText(bin / "started").value_or(""));
            for (int pid; lines >> pid;) pids.push_back(pid);
        }
        return pids;
    }

    // A process that has ended keeps its entry in /proc until its parent has waited for it, so the
    // entry's disappearance shows that it was reaped.
    static bool Gone(int pid) {
        for (int tries = 0; tries < 500; ++tries) {
            if (!std::filesystem::exists("/proc/" + std::to_string(pid))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;  // still running, or a zombie nobody reaped
    }

    TempFolder bin;
    std::string oldPath;
};

TEST_F(BrowserWithASlowOpener, NeitherCallWaitsForItAndBothAreReaped) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Browser::OpenUrl("https://example.com/store"));
    EXPECT_TRUE(Browser::OpenFile((bin / "picture.png").string()));
    // Each opener sleeps for a full second, so waiting for even one of them would break this
    // limit.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
    const std::vector<int> pids = Started(2);
    ASSERT_EQ(pids.size(), 2u);
    for (int pid : pids) EXPECT_TRUE(Gone(pid)) << "opener " << pid;
}

}  // namespace
}  // namespace sparvo
