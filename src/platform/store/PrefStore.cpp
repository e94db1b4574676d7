#include "platform/store/PrefStore.h"

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <pwd.h>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

// Contents:
//   file layout      the table, the markers in the file header
//   opening          validation of an existing file (read-only), creation of a new one
//   reads and writes the in-memory copy and the set of dirty keys
//   commits          one transaction per EndFrame or Save

namespace kestrel::platform {

namespace {

// ---- file layout ----

// Marks the file as ours in the SQLite header (bytes 68-71, "KCTY"), so a foreign database is
// recognised from its first 100 bytes, before SQLite opens it and might add a journal next to it.
constexpr std::int32_t kApplicationId = 0x4B435459;
// The layout of the table; a file with any other number is refused rather than guessed at.
constexpr std::int32_t kLayoutVersion = 1;

// One row per key. Floats are kept as their 32-bit pattern: SQLite turns a NaN into NULL, and the
// bit pattern gives back exactly the float that was written (NaN, infinities, -0.0 included).
constexpr std::string_view kCreateTable =
    "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, v ANY NOT NULL, "
    "CHECK ((kind IN (0, 1) AND typeof(v) = 'integer' AND v BETWEEN -2147483648 AND 2147483647) "
    "OR (kind = 2 AND typeof(v) = 'text'))) STRICT, WITHOUT ROWID";

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

constexpr std::string_view kMemoryPath = ":memory:";
constexpr std::size_t kHeaderSize = 100;
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

std::string SqliteMessage(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// Why a read of the file failed, in the words of the open error.
std::string ReadFailure(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xFF;
    const bool damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    return std::string(damaged ? "it is damaged (" : "it cannot be read (") + SqliteMessage(db) + ")";
}

// Runs SQL that returns at most one value and gives its first column as text ("" when no row).
bool QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    const int rc = sqlite3_step(raw);
    result.clear();
    if (rc == SQLITE_ROW && sqlite3_column_type(raw, 0) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    }
    sqlite3_finalize(raw);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

std::int32_t ReadBigEndian32(const unsigned char* bytes) {
    return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                     (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
}

// Reads the file's first bytes without SQLite, so nothing can be written next to a foreign file.
Status CheckHeader(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Status::Error(std::string("it cannot be read (") + std::strerror(errno) + ")");
    }
    std::array<char, kHeaderSize> header{};
    file.read(header.data(), header.size());
    const auto length = static_cast<std::size_t>(file.gcount());
    if (length == 0) {
        return Status::Error("it is empty, not a SQLite database");
    }
    if (length < header.size() || std::string_view(header.data(), kSqliteMagic.size()) != kSqliteMagic) {
        return Status::Error("it is not a SQLite database");
    }
    if (ReadBigEndian32(reinterpret_cast<const unsigned char*>(header.data()) + 68) != kApplicationId) {
        return Status::Error("it is a SQLite database of another program");
    }
    return Status::Ok();
}

// A file: URI for the path; '?', '#' and '%' would otherwise end or change the file name.
std::string FileUri(const std::filesystem::path& path, std::string_view query) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        } else {
            uri += c;
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

void RemoveWithSidecars(const std::filesystem::path& path) {
    std::error_code ignored;
    for (const std::string_view suffix : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::remove(WithSuffix(path, suffix), ignored);
    }
}

// A store being created is built as "<store>.new-<pid>" (CreateFile). A process killed meanwhile
// leaves its file behind; any whose process is gone is removed when the store is next opened.
void RemoveAbandonedTemporaries(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string prefix = path.filename().string() + ".new-";
    std::vector<std::filesystem::path> abandoned;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        // The pid, up to the sidecar suffix ("-journal", "-wal", "-shm") when there is one.
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        long pid = 0;
        const auto [at, failed] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (failed != std::errc() || pid <= 0 || (at != rest.data() + rest.size() && *at != '-')) {
            continue;
        }
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            abandoned.push_back(it->path());
        }
    }
    for (const std::filesystem::path& file : abandoned) {
        std::filesystem::remove(file, ec);
    }
}

} // namespace

void PrefStore::DatabaseCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close_v2(db);
}

void PrefStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

PrefStore::PrefStore(std::filesystem::path path) : m_path(std::move(path)) {}

PrefStore::~PrefStore() {
    // Nobody is left to hear about a failure here; whoever needs to know calls Save first (and has
    // waited for a locked file then), so this last try waits no longer than a frame's.
    static_cast<void>(Commit(kFrameWaitMilliseconds));
}

// ---- opening ----

Result<std::unique_ptr<PrefStore>> PrefStore::Open(const std::filesystem::path& path) {
    if (path.native() == kMemoryPath) {
        return OpenInMemory();
    }
    std::string reason;
    if (path.empty()) {
        reason = "no file was given and no home folder was found";
    } else if (Result<std::unique_ptr<PrefStore>> store = OpenFile(path)) {
        return store;
    } else {
        reason = store.Message();
    }
    return Status::Error("cannot open the progress store " + path.string() + ": " + reason);
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore(std::filesystem::path(kMemoryPath)));
}

std::filesystem::path PrefStore::DefaultPrefsPath() {
    const std::filesystem::path relative = std::filesystem::path("kestrel-city") / "prefs.sqlite3";
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored, like an empty one.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr) {
        const std::filesystem::path dataPath(dataHome);
        if (dataPath.is_absolute()) {
            return dataPath / relative;
        }
    }
    std::filesystem::path home;
    if (const char* homeVariable = std::getenv("HOME"); homeVariable != nullptr && *homeVariable != '\0') {
        home = homeVariable;
    } else {
        passwd entry{};
        passwd* found = nullptr;
        std::vector<char> buffer(16384);
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && *found->pw_dir != '\0') {
            home = found->pw_dir;
        }
    }
    if (home.empty()) {
        return {};
    }
    return home / ".local" / "share" / relative;
}

Result<std::unique_ptr<PrefStore>> PrefStore::OpenFile(const std::filesystem::path& path) {
    RemoveAbandonedTemporaries(path);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        if (Status created = CreateFile(path); !created) {
            return created;
        }
    } else if (ec) {
        return Status::Error("its state cannot be read (" + ec.message() + ")");
    } else if (status.type() != std::filesystem::file_type::regular) {
        return Status::Error("it is not a regular file");
    }
    if (Status header = CheckHeader(path); !header) {
        return header;
    }

    // Validate and load through a read-only connection first: if the file turns out to be damaged,
    // nothing has been written to it. Without a WAL file there is nothing to recover, and
    // immutable=1 keeps SQLite from creating any file next to it.
    auto store = std::unique_ptr<PrefStore>(new PrefStore(path));
    {
        const bool hasWal = std::filesystem::exists(WithSuffix(path, "-wal"), ec);
        const std::string uri = FileUri(path, hasWal ? "mode=ro" : "mode=ro&immutable=1");
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Database reader(raw);
        if (rc != SQLITE_OK) {
            return Status::Error("it cannot be read (" + SqliteMessage(raw) + ")");
        }
        if (Status read = ReadValues(reader.get(), store->m_values); !read) {
            return read;
        }
    }

    // Opening for writing may make the WAL sidecars; a store refused here leaves none it made.
    const bool hadWal = std::filesystem::exists(WithSuffix(path, "-wal"), ec);
    const bool hadShm = std::filesystem::exists(WithSuffix(path, "-shm"), ec);
    const auto refuse = [&](Status reason) {
        store.reset();
        for (const auto& [suffix, had] : {std::pair{"-wal", hadWal}, std::pair{"-shm", hadShm}}) {
            if (!had) {
                std::filesystem::remove(WithSuffix(path, suffix), ec);
            }
        }
        return reason;
    };
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database writer(raw);
    if (rc != SQLITE_OK) {
        Status failed = Status::Error("it cannot be opened for writing (" + SqliteMessage(raw) + ")");
        writer.reset();
        return refuse(std::move(failed));
    }
    if (Status attached = store->Attach(std::move(writer)); !attached) {
        return refuse(std::move(attached));
    }
    return store;
}

// Builds the new store under a temporary name and links it into place only when it is complete, so
// the store's own path never holds a half-made file (which the next start would then refuse).
Status PrefStore::CreateFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return Status::Error("its folder cannot be created (" + ec.message() + ")");
        }
    }
    const std::filesystem::path temporary = WithSuffix(path, ".new-" + std::to_string(getpid()));
    RemoveWithSidecars(temporary);
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Database db(raw);
        const std::string sql =
            "BEGIN; " + std::string(kCreateTable) + "; PRAGMA application_id = " + std::to_string(kApplicationId) +
            "; PRAGMA user_version = " + std::to_string(kLayoutVersion) + "; COMMIT; PRAGMA journal_mode = WAL;";
        if (rc != SQLITE_OK || sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            Status failed = Status::Error("it cannot be created (" + SqliteMessage(db.get()) + ")");
            db.reset();
            RemoveWithSidecars(temporary);
            return failed;
        }
        // Closing the only connection folds the WAL back into the file and removes it.
    }
    // link() never replaces an existing file; a store created meanwhile by someone else wins.
    int failure = link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    if (failure == EEXIST) {
        failure = 0;
    } else if ((failure == EPERM || failure == EOPNOTSUPP) && !std::filesystem::exists(path, ec)) {
        // Some file systems have no hard links.
        failure = std::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    }
    RemoveWithSidecars(temporary);
    if (failure != 0) {
        return Status::Error(std::string("it cannot be created (") + std::strerror(failure) + ")");
    }
    return Status::Ok();
}

Status PrefStore::ReadValues(sqlite3* db, ValueMap& values) {
    std::string text;
    if (!QueryText(db, "PRAGMA user_version", text)) {
        return Status::Error(ReadFailure(db));
    }
    if (text != std::to_string(kLayoutVersion)) {
        return Status::Error("its layout version is " + text + ", this game reads version " +
                             std::to_string(kLayoutVersion));
    }
    if (!QueryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", text)) {
        return Status::Error(ReadFailure(db));
    }
    if (text != kCreateTable) {
        return Status::Error("its table of values is missing or has another layout");
    }
    if (!QueryText(db, "PRAGMA quick_check(1)", text)) {
        return Status::Error(ReadFailure(db));
    }
    if (text != "ok") {
        return Status::Error("it is damaged (" + text + ")");
    }

    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT k, kind, v FROM kv", -1, &raw, nullptr) != SQLITE_OK) {
        return Status::Error(ReadFailure(db));
    }
    const Statement select(raw);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string key(keyText != nullptr ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        const int kind = sqlite3_column_int(raw, 1);
        const int type = sqlite3_column_type(raw, 2);
        const sqlite3_int64 number = sqlite3_column_int64(raw, 2);
        const bool fitsInt = type == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
                             number <= std::numeric_limits<std::int32_t>::max();
        // The table's CHECK keeps bad rows out; a row that still breaks it means the file was damaged.
        if ((kind == kKindInt || kind == kKindFloat) && fitsInt) {
            const auto bits = static_cast<std::int32_t>(number);
            values.emplace(std::move(key), kind == kKindInt ? Value(bits) : Value(std::bit_cast<float>(bits)));
        } else if (kind == kKindString && type == SQLITE_TEXT) {
            const auto* valueText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            values.emplace(std::move(key),
                           Value(std::string(valueText, static_cast<std::size_t>(sqlite3_column_bytes(raw, 2)))));
        } else {
            return Status::Error("the value under the key \"" + key + "\" is damaged");
        }
    }
    if (rc != SQLITE_DONE) {
        return Status::Error(ReadFailure(db));
    }
    return Status::Ok();
}

Status PrefStore::Attach(Database db) {
    // journal_mode answers with the mode in force; anything but "wal" means the file could not be
    // switched (for instance a read-only folder) and commits would not be what this class promises.
    std::string mode;
    if (!QueryText(db.get(), "PRAGMA journal_mode = WAL", mode) || mode != "wal" ||
        sqlite3_exec(db.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string detail = mode.empty() || mode == "wal" ? SqliteMessage(db.get()) : "journal mode " + mode;
        return Status::Error("it cannot be opened for writing (" + detail + ")");
    }
    // SQLite quietly opens a write-protected file read-only; every commit would then fail.
    if (sqlite3_db_readonly(db.get(), "main") != 0) {
        return Status::Error("it cannot be opened for writing (it is read-only)");
    }
    const std::pair<Statement*, const char*> statements[] = {
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
        {&m_upsert, "INSERT INTO kv(k, kind, v) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(k) DO UPDATE SET kind = excluded.kind, v = excluded.v"},
        {&m_delete, "DELETE FROM kv WHERE k = ?1"},
        {&m_deleteAll, "DELETE FROM kv"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            return Status::Error("it cannot be opened for writing (" + SqliteMessage(db.get()) + ")");
        }
        statement->reset(raw);
    }
    m_db = std::move(db);
    return Status::Ok();
}

// ---- reads and writes ----

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = m_values.find(key);
    const auto* value = found != m_values.end() ? std::get_if<std::int32_t>(&found->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = m_values.find(key);
    const auto* value = found != m_values.end() ? std::get_if<float>(&found->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = m_values.find(key);
    const auto* value = found != m_values.end() ? std::get_if<std::string>(&found->second) : nullptr;
    return value != nullptr ? *value : std::string(defaultValue);
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, Value(value));
}

void PrefStore::SetFloat(std::string_view key, float value) {
    Put(key, Value(value));
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

bool PrefStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void PrefStore::DeleteKey(std::string_view key) {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return;
    }
    m_dirtyKeys.insert(found->first);
    m_values.erase(found);
}

void PrefStore::DeleteAll() {
    m_values.clear();
    m_dirtyKeys.clear();
    m_clearPending = true;
}

// Components write some keys every frame with the value they already hold; such a write changes
// nothing and must not cost a commit. Floats compare by bit pattern so that -0.0 and NaN are kept.
void PrefStore::Put(std::string_view key, Value value) {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        m_dirtyKeys.emplace(key);
        m_values.emplace(std::string(key), std::move(value));
        return;
    }
    const auto* oldFloat = std::get_if<float>(&found->second);
    const auto* newFloat = std::get_if<float>(&value);
    const bool same = oldFloat != nullptr && newFloat != nullptr
                          ? std::bit_cast<std::uint32_t>(*oldFloat) == std::bit_cast<std::uint32_t>(*newFloat)
                          : found->second == value;
    if (same) {
        return;
    }
    found->second = std::move(value);
    m_dirtyKeys.insert(found->first);
}

// ---- commits ----

Status PrefStore::Save() {
    return Commit(kSaveWaitMilliseconds);
}

Status PrefStore::EndFrame() {
    return Commit(kFrameWaitMilliseconds);
}

namespace {

// Steps a prepared statement to its end and makes it ready for the next use.
bool Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

} // namespace

bool PrefStore::WriteValue(const std::string& key, const Value& value) {
    sqlite3_stmt* upsert = m_upsert.get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert, 3, std::bit_cast<std::int32_t>(*real));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Run(upsert);
}

Status PrefStore::Commit(int waitMilliseconds) {
    if (!HasPendingWrites()) {
        return Status::Ok();
    }
    if (m_db == nullptr) {
        m_dirtyKeys.clear();
        m_clearPending = false;
        return Status::Ok();
    }
    sqlite3_busy_timeout(m_db.get(), waitMilliseconds);
    bool ok = Run(m_begin.get());
    if (ok && m_clearPending) {
        ok = Run(m_deleteAll.get());
    }
    for (auto key = m_dirtyKeys.begin(); ok && key != m_dirtyKeys.end(); ++key) {
        const auto found = m_values.find(*key);
        if (found != m_values.end()) {
            ok = WriteValue(*key, found->second);
        } else {
            sqlite3_bind_text(m_delete.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            ok = Run(m_delete.get());
        }
    }
    ok = ok && Run(m_commit.get());
    if (!ok) {
        // Keep every pending write: the next frame tries again with the then current values.
        Status failed =
            Status::Error("cannot save the progress store " + m_path.string() + ": " + SqliteMessage(m_db.get()));
        if (sqlite3_get_autocommit(m_db.get()) == 0) {
            Run(m_rollback.get());
        }
        return failed;
    }
    m_dirtyKeys.clear();
    m_clearPending = false;
    return Status::Ok();
}

} // namespace kestrel::platform
