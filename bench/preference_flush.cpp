// The preference store's flush: one changed key in a store of 10,000 keys against one raw SQLite
// upsert transaction of the same row, and a painting session (a growing painted-order list under
// one key plus one int key, flushed after every sequin) as time per painted sequin.
#include <sqlite3.h>

#include <string>

#include "BenchFiles.h"
#include "RatioReporter.h"
#include "platform/storage/PreferenceStore.h"

namespace sparvo {

namespace {

constexpr int kKeys = 10000;
constexpr int kSessionSequins = 5000;

using bench::FreshFile;

void BM_StoreFlushOneKey(benchmark::State& state) {
    PreferenceStore store(FreshFile("sparvo-bench-store.db"));
    for (int i = 0; i < kKeys; ++i) store.SetInt("key" + std::to_string(i), i);
    store.Flush();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("key5000", ++value);
        store.Flush();
    }
}
BENCHMARK(BM_StoreFlushOneKey);

void BM_RawSqliteUpsert(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(FreshFile("sparvo-bench-raw.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    for (int i = 0; i < kKeys; ++i) {
        std::string sql = "INSERT INTO prefs VALUES('key" + std::to_string(i) + "', 0, " +
                          std::to_string(i) + ");";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs VALUES(?1, 0, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value;",
                       -1, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, "key5000", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsert);

void BM_PaintingSession(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PreferenceStore store(FreshFile("sparvo-bench-session.db"));
        for (int i = 0; i < kKeys; ++i) store.SetInt("key" + std::to_string(i), i);
        store.Flush();
        std::string order;
        state.ResumeTiming();
        for (int i = 0; i < kSessionSequins; ++i) {
            if (i) order += ',';
            order += std::to_string(i);
            store.SetString("rose", order);
            store.SetInt("Itemrose", i);
            store.Flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * kSessionSequins);
}
BENCHMARK(BM_PaintingSession)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    return sparvo::bench::RunWithRatios(
        argc, argv,
        {{"flush of one changed key in 10,000", "BM_StoreFlushOneKey", "BM_RawSqliteUpsert"},
         {"painting session, per painted sequin", "BM_PaintingSession", "BM_RawSqliteUpsert",
          sparvo::kSessionSequins}});
}
