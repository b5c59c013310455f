#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace sparvo {

namespace {
enum ValueType { kInt = 0, kFloat = 1, kString = 2 };
}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& file) : file_(file) {
    Files::EnsureFolder(file.parent_path());
    if (Open(file) && Load()) {
        persistent_ = true;
        return;
    }
    MoveAside(db_ ? sqlite3_errmsg(db_) : "it cannot be opened");
    Close();
    values_.clear();
    if (Open(file) && Load()) {
        persistent_ = true;
        return;
    }
    Log::Error("the preference store cannot be kept in ", file.string(),
               "; this run keeps settings in memory only");
    Close();
    values_.clear();
    Open(":memory:");
}

PreferenceStore::~PreferenceStore() {
    Flush();
    Close();
}

bool PreferenceStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::Open(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    return Exec("PRAGMA journal_mode=WAL;") && Exec("PRAGMA synchronous=NORMAL;") &&
           Exec(
               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
               "NULL, value) "
               "WITHOUT ROWID;") &&
           sqlite3_prepare_v2(
               db_,
               "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
               -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &remove_, nullptr) ==
               SQLITE_OK;
}

bool PreferenceStore::Load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs;", -1, &select, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key) continue;
        switch (sqlite3_column_int(select, 1)) {
            case kInt:
                values_[key] = sqlite3_column_int(select, 2);
                break;
            case kFloat:
                values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
                break;
            case kString: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                values_[key] = std::string(text ? text : "",
                                           static_cast<size_t>(sqlite3_column_bytes(select, 2)));
                break;
            }
            default:
                break;  // a type this version does not know: left alone
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

void PreferenceStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::MoveAside(const std::string& reason) {
    Close();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string aside = file_.string() + ".broken-" + std::to_string(stamp);
    std::filesystem::rename(file_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::rename(file_.string() + suffix, aside + suffix, ec);
    }
    Log::Warning("the preference store ", file_.string(), " could not be read (", reason,
                 "); moved aside to ", aside, " and started afresh");
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                        : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return;
    } else {
        it->second = std::move(value);
    }
    dirty_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool PreferenceStore::Flush() {
    if (!db_ || (dirty_.empty() && !clearAll_)) return true;
    if (!Exec("BEGIN IMMEDIATE;")) {
        Log::Warning("the preference store could not begin a write: ", sqlite3_errmsg(db_));
        return false;
    }
    bool ok = !clearAll_ || Exec("DELETE FROM prefs;");
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        const Value* v = Find(key);
        sqlite3_stmt* statement = v ? upsert_ : remove_;
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (v) {
            sqlite3_bind_int(statement, 2, static_cast<int>(v->index()));
            if (auto* i = std::get_if<int>(v)) sqlite3_bind_int(statement, 3, *i);
            if (auto* f = std::get_if<float>(v)) sqlite3_bind_double(statement, 3, *f);
            if (auto* s = std::get_if<std::string>(v)) {
                sqlite3_bind_text(statement, 3, s->data(), static_cast<int>(s->size()),
                                  SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (ok && Exec("COMMIT;")) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    Log::Warning("the preference store could not save (", sqlite3_errmsg(db_),
                 "); the changes are kept for the next try");
    Exec("ROLLBACK;");
    return false;
}

}  // namespace sparvo
