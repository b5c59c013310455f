/*
 * Holds preferences in memory, in values_, and writes changes to an SQLite table in batches. The
 * constructor loads the rows; getters then read only memory, setters and deletes change memory and
 * note the key in dirty_, and Flush writes those keys in one transaction. If the file cannot be
 * opened for writing, the store starts a new file in place of a damaged one, or shows the old
 * values without saving, or else keeps everything in memory. The connection and its two statements
 * stay open just in the saving mode, so Flush must check mode_ before using them.
 */
#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace sparvo {

namespace {

// Stored in the type column. Flush writes the index of the value's variant alternative there, so
// these numbers must follow the order of the alternatives, and changing them would misread stores
// already saved.
enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// Only these say that the file itself is bad; every other failure (a full disk, a folder or file
// system that cannot be written, a lock) passes, and the file is left as it is.
bool IsDamaged(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff = 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An I/O error carries the system's reason (a full disk); after a failed open, the last system
// error may come from a later fallback and would mislead.
bool CarriesTheSystemReason(int code) {
    return (code & 0xff) == SQLITE_IOERR;
}

std::string UriOf(const std::filesystem::path& file, std::string_view query) {
    std::string uri = file.is_absolute() ? "file://" : "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

// Frames in the write-ahead log (after its 32-byte header) are values the database file alone
// may not hold yet.
bool LogHasFrames(const std::filesystem::path& file) {
    constexpr std::uintmax_t kLogHeaderBytes = 32;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file.string() + "-wal", ec);
    return !ec && size > kLogHeaderBytes;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& file) : file_(file) {
    Files::EnsureFolder(file.parent_path());
    const int code = OpenForWriting();
    if (code == SQLITE_OK) return;
    const std::string failure = FailureText(code);
    if (IsDamaged(code)) {
        StartAfresh(failure);
    } else if (OpenForReading()) {
        KeepReadOnly(file_.string() + " cannot be written: " + failure);
    } else {
        KeepInMemory(file_.string() + " cannot be opened: " + failure);
    }
}

PreferenceStore::~PreferenceStore() {
    Flush();
    Close();
}

bool PreferenceStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLite's code for the first step that failed; SQLITE_OK when the store is open and loaded.
int PreferenceStore::OpenForWriting() {
    int code = sqlite3_open_v2(file_.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                               nullptr);
    // Each step runs only if the last one worked, so the code returned is the first failure. The
    // handle is not closed here even then, so that FailureText can read its message.
    if (code == SQLITE_OK) code = PrepareForWriting();
    if (code == SQLITE_OK) code = Load();
    // SQLite opens a file it may not write for reading only, without an error.
    if (code == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) code = SQLITE_READONLY;
    return code;
}

int PreferenceStore::PrepareForWriting() {
    // Waits up to 2000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    for (const char* sql :
         {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;",
          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
          "value) WITHOUT ROWID;"}) {
        if (const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); code != SQLITE_OK)
            return code;
    }
    const int code = sqlite3_prepare_v2(
        db_,
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
        -1, &upsert_, nullptr);
    if (code != SQLITE_OK) return code;
    return sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &remove_, nullptr);
}

bool PreferenceStore::OpenForReading() {
    if (ReadFrom(UriOf(file_, "mode=ro"))) return true;
    // With its shared memory file opened for reading only, SQLite reads the write-ahead log into
    // its own memory: nothing has to grow on the disk.
    if (ReadFrom(UriOf(file_, "mode=ro&readonly_shm=1"))) return true;
    // Read as immutable (no locks, no shared memory, no log), the file needs nothing beside it,
    // and it is exact while the log holds no frames.
    return !LogHasFrames(file_) && ReadFrom(UriOf(file_, "immutable=1"));
}

// Uses a connection just long enough to fill values_. It clears them before the try and after a
// failed one, so part of a broken load is never left behind.
bool PreferenceStore::ReadFrom(const std::string& uri) {
    Close();
    values_.clear();
    const bool read = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                      nullptr) == SQLITE_OK &&
                      Load() == SQLITE_OK;
    Close();
    if (!read) values_.clear();
    return read;
}

int PreferenceStore::Load() {
    sqlite3_stmt* select = nullptr;
    if (const int code =
            sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs;", -1, &select, nullptr);
        code != SQLITE_OK)
        return code;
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
                // The text is fetched before its byte count, because the fetch may convert the
                // value and change its size. The count keeps zero bytes inside the string.
                values_[key] = std::string(text ? text : "",
                                           static_cast<size_t>(sqlite3_column_bytes(select, 2)));
                break;
            }
            default:
                break;  // a type this version does not know: left alone
        }
    }
    sqlite3_finalize(select);
    // A loop ended by anything but SQLITE_DONE stopped early, so its code is returned and the
    // callers treat the load as failed.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Finalizing null does nothing, so this can be called repeatedly and after a partly failed open.
void PreferenceStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string PreferenceStore::FailureText(int code) const {
    // The connection's message is the more exact one; when it holds no error, as when
    // OpenForWriting itself chose SQLITE_READONLY, the general text of the code is used.
    std::string text =
        db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    const int systemError = db_ ? sqlite3_system_errno(db_) : 0;
    if (CarriesTheSystemReason(code) && systemError != 0)
        text += std::string(" (") + std::strerror(systemError) + ")";
    return text;
}

// OpenForWriting is tried once more, on the name that the rename has freed. If that fails too the
// store falls back to memory, whatever the code, so there is no loop.
void PreferenceStore::StartAfresh(const std::string& damage) {
    Close();
    values_.clear();
    std::string aside;
    std::error_code failure;
    if (!MoveAside(aside, failure)) {
        KeepInMemory(file_.string() + " is damaged (" + damage + ") and cannot be renamed (" +
                     failure.message() + "); it is left as it is");
        return;
    }
    Log::Warning("the preference store ", file_.string(), " is damaged (", damage,
                 "); moved aside to ", aside, " and started afresh");
    if (const int code = OpenForWriting(); code != SQLITE_OK)
        KeepInMemory(file_.string() + " cannot be created: " + FailureText(code));
}

bool PreferenceStore::MoveAside(std::string& aside, std::error_code& failure) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    aside = file_.string() + ".broken-" + std::to_string(stamp);
    std::filesystem::rename(file_, aside, failure);
    if (failure) return false;
    std::error_code ignored;
    // The log and shared memory files follow the main file, because an old log must not lie beside
    // a new database. Either may be absent, so their errors are ignored.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::rename(file_.string() + suffix, aside + suffix, ignored);
    }
    return true;
}

void PreferenceStore::KeepReadOnly(const std::string& reason) {
    mode_ = Mode::ReadOnly;
    notSavingReason_ = reason;
    Log::Error("the preference store ", reason, "; this run shows its values but saves no changes");
}

void PreferenceStore::KeepInMemory(const std::string& reason) {
    Close();
    values_.clear();
    mode_ = Mode::MemoryOnly;
    notSavingReason_ = reason;
    Log::Error("the preference store ", reason, "; this run keeps settings in memory only");
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    // A key held under another type counts as absent: GetInt on a float 3 returns the default,
    // with no conversion.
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
    // The key is marked though its value is gone; Flush finds no value for it and deletes the row.
    dirty_.emplace(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Earlier changes are pointless once the table is emptied; keys set after this are marked
    // again and written after the delete.
    dirty_.clear();
    clearAll_ = true;
}

bool PreferenceStore::Flush() {
    if (dirty_.empty() && !clearAll_) return true;
    if (mode_ == Mode::ReadOnly) return false;  // said once, when the store was opened
    if (mode_ == Mode::MemoryOnly) {
        // Marks have no use without a file, so they are dropped; the values stay, and true does
        // not mean they are on disk.
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    // IMMEDIATE takes the write lock at the start, so another writer is met here and not halfway
    // through the keys.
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
        // SQLITE_STATIC lets SQLite use the bytes without a copy; key and value stay unchanged
        // until the step is done and the bindings are cleared.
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
    // The message is read before ROLLBACK, which would replace it. dirty_ and clearAll_ stay as
    // they are, so the next Flush repeats the whole batch.
    Log::Warning("the preference store could not save (", sqlite3_errmsg(db_),
                 "); the changes are kept for the next try");
    Exec("ROLLBACK;");
    return false;
}

}  // namespace sparvo
