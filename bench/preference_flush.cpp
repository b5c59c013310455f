// The preference store's flush: one changed key in a store of 10,000 keys against one raw SQLite
// upsert transaction of the same row; and the save of one painted sequin as the painting screen
// makes it (the painting order's text through PaintingProgress, the chest's int, one flush) at the
// 1st and the 5,000th sequin, against raw SQLite upserts of the same growing text and int in one
// transaction, and against the order joined afresh for every sequin.
#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "RatioReporter.h"
#include "board/painting/PaintingOrder.h"
#include "board/painting/PaintingProgress.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"

namespace sparvo {

namespace {

constexpr int kKeys = 10000;
constexpr int kLastSequin = 5000;
constexpr const char* kPicName = "rose";
constexpr const char* kCountKey = "CurrentSequinCount";

using bench::FreshFile;
using Clock = std::chrono::steady_clock;

void FillStore(PreferenceStore& store) {
    for (int i = 0; i < kKeys; ++i) store.SetInt("key" + std::to_string(i), i);
    store.Flush();
}

void BM_StoreFlushOneKey(benchmark::State& state) {
    PreferenceStore store(FreshFile("sparvo-bench-store.db"));
    FillStore(store);
    int value = 0;
    for (auto _ : state) {
        store.SetInt("key5000", ++value);
        store.Flush();
    }
}
BENCHMARK(BM_StoreFlushOneKey);

// A database laid out as the preference store's, with 10,000 int keys.
class RawStore {
public:
    explicit RawStore(const char* file) {
        sqlite3_open(FreshFile(file).c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "value) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "BEGIN;", nullptr, nullptr, nullptr);
        for (int i = 0; i < kKeys; ++i) {
            std::string sql = "INSERT INTO prefs VALUES('key" + std::to_string(i) + "', 0, " +
                              std::to_string(i) + ");";
            sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
                           "type = excluded.type, value = excluded.value;",
                           -1, &upsert_, nullptr);
    }
    ~RawStore() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    void Begin() { sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr); }
    void Commit() { sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr); }
    void UpsertInt(const char* key, int value) {
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, 0);
        sqlite3_bind_int(upsert_, 3, value);
        Step();
    }
    void UpsertText(const char* key, const std::string& value) {
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, 2);
        sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        Step();
    }

private:
    void Step() {
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void BM_RawSqliteUpsert(benchmark::State& state) {
    RawStore raw("sparvo-bench-raw.db");
    int value = 0;
    for (auto _ : state) {
        raw.Begin();
        raw.UpsertInt("key5000", ++value);
        raw.Commit();
    }
}
BENCHMARK(BM_RawSqliteUpsert);

// The painting screen's save of sequin number state.range(0): the order as painted up to it is in
// place (untimed), then that sequin is added, kept and flushed with the chest's count (timed). The
// store skips a value that did not change, so every other run paints another last index and
// counts one more.
template <bool kJoinAfresh>
void GameSave(benchmark::State& state) {
    const int sequin = static_cast<int>(state.range(0));
    PreferenceStore store(FreshFile("sparvo-bench-session.db"));
    FillStore(store);
    PlayerPrefs::Use(&store);
    const PaintingProgress progress(std::filesystem::temp_directory_path());
    std::vector<int> order;
    order.reserve(static_cast<size_t>(sequin));
    PaintingProgress::KeptOrder kept;
    int other = 0;
    for (auto _ : state) {
        other ^= 1;
        order.resize(static_cast<size_t>(sequin - 1));
        for (int i = 0; i < sequin - 1; ++i) order[static_cast<size_t>(i)] = i;
        PaintingProgress::StartKeeping(order, kept);
        const auto start = Clock::now();
        order.push_back(sequin - 1 + other);
        if (kJoinAfresh) {
            progress.KeepOrder(kPicName, order);
        } else {
            progress.KeepOrder(kPicName, order, kept);
        }
        PlayerPrefs::SetInt(kCountKey, sequin + other);
        PlayerPrefs::Save();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    PlayerPrefs::Use(nullptr);
}

void BM_GameSave(benchmark::State& state) {
    GameSave<false>(state);
}
BENCHMARK(BM_GameSave)->Arg(1)->Arg(kLastSequin)->UseManualTime();

void BM_GameSaveJoiningTheWholeOrder(benchmark::State& state) {
    GameSave<true>(state);
}
BENCHMARK(BM_GameSaveJoiningTheWholeOrder)->Arg(1)->Arg(kLastSequin)->UseManualTime();

// The same save straight to SQLite: the text grown by one appended index, two upserts, one
// transaction.
void BM_RawSave(benchmark::State& state) {
    const int sequin = static_cast<int>(state.range(0));
    RawStore raw("sparvo-bench-raw-session.db");
    std::string text;
    for (int i = 0; i < sequin - 1; ++i) PaintingOrder::Append(text, i);
    const size_t before = text.size();
    char digits[16];
    int other = 0;
    for (auto _ : state) {
        other ^= 1;
        text.resize(before);
        const auto start = Clock::now();
        if (!text.empty()) text.push_back(',');
        text.append(digits, std::to_chars(digits, digits + sizeof digits, sequin - 1 + other).ptr);
        raw.Begin();
        raw.UpsertText(kPicName, text);
        raw.UpsertInt(kCountKey, sequin + other);
        raw.Commit();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_RawSave)->Arg(1)->Arg(kLastSequin)->UseManualTime();

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    const std::string first = "/1/manual_time";
    const std::string last = "/" + std::to_string(sparvo::kLastSequin) + "/manual_time";
    return sparvo::bench::RunWithRatios(
        argc, argv,
        {{"flush of one changed key in 10,000", "BM_StoreFlushOneKey", "BM_RawSqliteUpsert"},
         {"save of the 1st sequin against a raw upsert", "BM_GameSave" + first,
          "BM_RawSave" + first, 1, 1, 1.5},
         {"save of the 5,000th sequin against a raw upsert", "BM_GameSave" + last,
          "BM_RawSave" + last, 1, 1, 1.5},
         {"save growth, 5,000th against 1st sequin", "BM_GameSave" + last, "BM_GameSave" + first, 1,
          1, 1.5},
         {"raw upsert growth, 5,000th against 1st sequin", "BM_RawSave" + last,
          "BM_RawSave" + first},
         {"save of the 5,000th sequin joining the whole order, against a raw upsert",
          "BM_GameSaveJoiningTheWholeOrder" + last, "BM_RawSave" + last},
         {"save growth joining the whole order, 5,000th against 1st sequin",
          "BM_GameSaveJoiningTheWholeOrder" + last, "BM_GameSaveJoiningTheWholeOrder" + first}});
}
