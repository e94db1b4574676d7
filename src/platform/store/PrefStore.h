#pragma once
// PrefStore: the persistent key-value store that holds all of the game's progress.
//
// Values are 32-bit signed integers, 32-bit floats or strings under case-sensitive keys. Every key
// holds one value of one kind; writing a key with another kind replaces the old value and its kind.
// Reading a key with a kind other than the one it holds gives the reader's default (an int key read
// as float is not converted), so a kind mix-up in game code shows up as a default, never as a
// silently reinterpreted number.
//
// Reads and writes work on an in-memory copy, so a write is visible to every later read at once and
// a read never touches the disk. Writes and deletes are remembered per key and committed to a SQLite
// file in one transaction by EndFrame (the engine calls it at the end of every frame) or at once by
// Save. A frame that wrote nothing costs a single test. The file runs in WAL mode with
// synchronous=NORMAL: a commit is in the operating system's hands when COMMIT returns, so a process
// killed after a frame ended (even by SIGKILL) loses nothing of that frame; only a power loss or an
// operating-system crash can lose the last few frames, and the file stays consistent even then.
//
// A store opened on ":memory:" (or by OpenInMemory) keeps everything in memory only; tests and
// scenario runs use it.
//
// Ownership: the engine owns the one store of the process; everything else borrows it. The store
// commits what is pending when it is destroyed. Main thread only.

#include "platform/core/Status.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace kestrel::platform {

class PrefStore {
public:
    // Opens the store file at `path`, creating it (and its folders) when it does not exist; ":memory:"
    // gives an in-memory store. On failure the error names the file. A file that exists but is not a
    // valid store is left exactly as it is: it is only read, never written, and no journal or WAL file
    // is created next to it.
    static Result<std::unique_ptr<PrefStore>> Open(const std::filesystem::path& path);

    // A store that lives in memory only; nothing is ever written to disk.
    [[nodiscard]] static std::unique_ptr<PrefStore> OpenInMemory();

    // Where the store lives when no path is chosen: $XDG_DATA_HOME/kestrel-city/prefs.sqlite3 when
    // XDG_DATA_HOME is an absolute path, else ~/.local/share/kestrel-city/prefs.sqlite3 (the home
    // folder from $HOME, else from the user database). Empty when no home folder can be found.
    [[nodiscard]] static std::filesystem::path DefaultPrefsPath();

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    ~PrefStore();

    // The stored value when `key` holds a value of this kind, else `defaultValue`.
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Visible to reads at once; committed by the next EndFrame or Save.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // True when any value, of any kind, is stored under `key`.
    [[nodiscard]] bool HasKey(std::string_view key) const;
    // Removing a missing key does nothing.
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // How long a commit waits for another connection (another game on the same file) to let go of
    // the file: a frame's commit waits briefly and tries again next frame; Save, made when it
    // matters (at exit), waits longer.
    static constexpr int kFrameWaitMilliseconds = 20;
    static constexpr int kSaveWaitMilliseconds = 2000;

    // Commits every pending write and delete at once. When the commit fails, the error says why and
    // the writes stay pending for the next attempt.
    Status Save();
    // Called by the engine at the end of every frame: commits what the frame wrote, like Save, but
    // waits at most kFrameWaitMilliseconds for a locked file.
    Status EndFrame();

    // True while writes or deletes wait for a commit.
    [[nodiscard]] bool HasPendingWrites() const noexcept { return m_clearPending || !m_dirtyKeys.empty(); }
    // The file behind the store; ":memory:" for an in-memory store.
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return m_path; }

private:
    // The variant's index is the kind number kept in the file: 0 integer, 1 float, 2 string.
    using Value = std::variant<std::int32_t, float, std::string>;

    // Lets the maps be searched with a string_view, so reads build no strings.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    struct DatabaseCloser {
        void operator()(sqlite3* db) const noexcept;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const noexcept;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    explicit PrefStore(std::filesystem::path path);

    // These answer with the reason alone ("it is damaged (...)"); Open names the file around it.
    static Result<std::unique_ptr<PrefStore>> OpenFile(const std::filesystem::path& path);
    static Status CreateFile(const std::filesystem::path& path);
    static Status ReadValues(sqlite3* db, ValueMap& values);
    Status Attach(Database db);

    void Put(std::string_view key, Value value);
    Status Commit(int waitMilliseconds);
    bool WriteValue(const std::string& key, const Value& value);

    std::filesystem::path m_path;
    ValueMap m_values;
    // Keys whose value (or absence) in m_values differs from the file.
    KeySet m_dirtyKeys;
    // DeleteAll was called since the last commit: the file's rows go before the dirty keys are written.
    bool m_clearPending = false;

    // All null for an in-memory store.
    Database m_db;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    Statement m_upsert;
    Statement m_delete;
    Statement m_deleteAll;
};

} // namespace kestrel::platform
