#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace sparvo {

// Ints, floats and texts by key, kept in SQLite (WAL, synchronous NORMAL). Reads come from memory;
// writes mark their keys, and Flush writes only the marked keys in one transaction, so a flush of
// one key costs the same however many keys the store holds. A flushed value survives the process
// being killed. Only a database that SQLite finds damaged is moved aside and started afresh; a
// file that cannot be written this run (a full disk, a read-only folder, a lock) is left as it is
// and read if it can be, and the store says that it is not saving.
class PreferenceStore {
public:
    // How this run keeps the values.
    enum class Mode {
        ReadWrite,   // read from the file, and every flush writes to it
        ReadOnly,    // read from the file, which cannot be written: changes stay pending
        MemoryOnly,  // the file cannot be used: empty at the start, changes last for this run
    };

    // Opens (or creates) the store in this file; never fails: at worst the store lives in memory.
    explicit PreferenceStore(const std::filesystem::path& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key that is missing, or was written as another type, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last flush. False (the changes stay pending for the next
    // flush) when the disk refuses them, and always in ReadOnly mode while changes are pending.
    bool Flush();

    Mode mode() const { return mode_; }
    // False when this run's changes will not be there at the next start (ReadOnly, MemoryOnly).
    bool saving() const { return mode_ == Mode::ReadWrite; }
    // Why the store is not saving, in one line naming the file; empty while it saves.
    const std::string& notSavingReason() const { return notSavingReason_; }
    // True while the values are those of the file (ReadWrite or ReadOnly).
    bool persistent() const { return mode_ != Mode::MemoryOnly; }

    size_t size() const { return values_.size(); }
    const std::filesystem::path& file() const { return file_; }
    size_t pendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }

private:
    using Value = std::variant<int, float, std::string>;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

    int OpenForWriting();
    int PrepareForWriting();
    bool OpenForReading();
    bool ReadFrom(const std::string& uri);
    int Load();
    void Close();
    void StartAfresh(const std::string& damage);
    bool MoveAside(std::string& aside, std::error_code& failure);
    void KeepReadOnly(const std::string& reason);
    void KeepInMemory(const std::string& reason);
    std::string FailureText(int code) const;
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool Exec(const char* sql);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    Map values_;
    std::unordered_set<std::string, Hash, std::equal_to<>> dirty_;
    bool clearAll_ = false;
    Mode mode_ = Mode::ReadWrite;
    std::string notSavingReason_;
};

}  // namespace sparvo
