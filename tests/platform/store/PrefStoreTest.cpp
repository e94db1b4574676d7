/*
 * Exercises a key-value store for saved progress, kept in SQLite or in memory: what reads and
 * writes mean, what survives a killed process, how a file is opened or refused, and where it lives
 * by default. The tests of meaning run once per backend and go through a simulated relaunch that
 * commits, closes and reopens a file. The tests of opening prepare files with raw SQL or raw
 * bytes, then compare folder listing and contents before and after. Where a test forks, the child
 * ends through _exit or a signal, so that it never returns into the test framework.
 */
#include "platform/store/PrefStore.h"

#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kestrel::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // afterwards this string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "prefstore-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_path = pattern;
    }
    ~TempFolder() {
        // With an error code, remove_all reports a file system error here instead of throwing it
        // out of a destructor.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return m_path; }

    // A sorted set, because the order of directory entries is unspecified and the listings are
    // compared with each other.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_path)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    fs::path m_path;
};

// Stream buffer iterators take every byte as it is, whitespace included. A file that cannot be
// read gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Writes by length, so zero bytes inside the text reach the file.
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// ASSERT macros work only in functions returning void, so a failure is recorded here and null is
// returned. The calling test keeps running and has to check the pointer itself if it wants to
// stop.
std::unique_ptr<PrefStore> OpenOrFail(const fs::path& path) {
    Result<std::unique_ptr<PrefStore>> store = PrefStore::Open(path);
    EXPECT_TRUE(store) << store.Message();
    return store ? std::move(store).Value() : nullptr;
}

// Runs SQL on a database file outside the store, for building foreign and broken files.
void ExecSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The text is copied before it is freed, and the database is closed before the final ASSERT,
    // which returns from the function on failure. SQLite leaves the message null on success.
    const std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// ---- semantics, on both the in-memory and the file-backed store ----

enum class Backend { Memory, File };

void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::Memory ? "Memory" : "File");
}

// Runs each test on both backends. The folder is created for the in-memory store too, but nothing
// is put there by the fixture.
class PrefStoreSemantics : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        m_store = GetParam() == Backend::Memory ? PrefStore::OpenInMemory() : OpenOrFail(StorePath());
        ASSERT_NE(m_store, nullptr);
    }

    fs::path StorePath() const { return m_folder.Path() / "prefs.sqlite3"; }

    // What a later launch sees: for a file, the store is closed after a frame end and opened again.
    PrefStore& NextLaunch() {
        // For the in-memory store this does nothing and returns the same object. For a file the
        // old store is destroyed, so references taken before the call must not be used afterwards.
        if (GetParam() == Backend::File) {
            const Status committed = m_store->EndFrame();
            EXPECT_TRUE(committed) << committed.Message();
            // Closing first matters: assigning directly would open the second store while the
            // first still had the file open.
            m_store.reset();
            m_store = OpenOrFail(StorePath());
        }
        return *m_store;
    }

    // Declared before the store so that it is destroyed after it: the database is closed before
    // its folder is removed.
    TempFolder m_folder;
    std::unique_ptr<PrefStore> m_store;
};

INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreSemantics, ::testing::Values(Backend::Memory, Backend::File),
                         ::testing::PrintToStringParamName());

TEST_P(PrefStoreSemantics, ValuesOfEveryKindReadBackExactlyAtOnceAndAfterReopen) {
    // "nul\0inside" and "nul" must stay two keys. If a key were cut at its zero byte, 9 and 10
    // would land under the same name and one would be lost. The s suffix keeps that byte in the
    // literal.
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"coin", 1200},
        {"LastClaimedDay", -1},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        // Keys are data, never SQL.
        {"'; DROP TABLE kv; --", 7},
        {"", 8},
        {"nul\0inside"s, 9},
        {"nul", 10},
        {"Schlüssel 鍵", 11},
    };
    const std::vector<std::pair<std::string, float>> floats = {
        {"MasterVolume", 0.1f},
        {"negativeZero", -0.0f},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
    };
    // The binary value is five bytes with a zero in the middle and one byte that is not valid
    // UTF-8, so neither a cut at the zero nor a text conversion would go unnoticed.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"Gun0", "Unlocked"},
        {"empty", ""},
        {"binary", "a\0b\xff\n"s},
        {"text", "Ünïcødé ✓"},
    };
    for (const auto& [key, value] : ints) {
        m_store->SetInt(key, value);
    }
    for (const auto& [key, value] : floats) {
        m_store->SetFloat(key, value);
    }
    for (const auto& [key, value] : strings) {
        m_store->SetString(key, value);
    }

    // The defaults 42, 42.0f and "Locked" occur in none of the lists above, so a key that got lost
    // cannot pass for one that was read.
    const auto expectAll = [&](const PrefStore& store) {
        for (const auto& [key, value] : ints) {
            EXPECT_EQ(store.GetInt(key, 42), value) << key;
        }
        for (const auto& [key, value] : floats) {
            // Compares bits, not numbers: NaN is unequal even to itself, and -0.0f equals 0.0f, so
            // a lost sign would slip through a plain comparison.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 42.0f)), std::bit_cast<std::uint32_t>(value))
                << key;
        }
        for (const auto& [key, value] : strings) {
            EXPECT_EQ(store.GetString(key, "Locked"), value) << key;
        }
    };
    // First from the writes still waiting for a commit, then after a relaunch from what was
    // stored.
    expectAll(*m_store);
    expectAll(NextLaunch());
}

TEST_P(PrefStoreSemantics, MissingKeysGiveTheReadersDefault) {
    EXPECT_FALSE(m_store->HasKey("coin"));
    EXPECT_EQ(m_store->GetInt("coin"), 0);
    EXPECT_EQ(m_store->GetInt("CurrentDay", 1), 1);
    EXPECT_EQ(m_store->GetFloat("Volume"), 0.0f);
    EXPECT_EQ(m_store->GetFloat("MasterVolume", 0.5f), 0.5f);
    EXPECT_EQ(m_store->GetString("skin3"), "");
    EXPECT_EQ(m_store->GetString("skin3", "Locked"), "Locked");
}

TEST_P(PrefStoreSemantics, KeysAreCaseSensitive) {
    m_store->SetInt("coin", 1);
    m_store->SetInt("Coins", 2);
    m_store->SetString("skin0", "Unlocked");
    PrefStore& store = NextLaunch();
    EXPECT_EQ(store.GetInt("coin"), 1);
    EXPECT_EQ(store.GetInt("Coins"), 2);
    EXPECT_FALSE(store.HasKey("Coin"));
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetString("Skin0", "Locked"), "Locked");
}

// A key holds one value of one kind: read as another kind it gives the default, and a write of
// another kind replaces value and kind together.
TEST_P(PrefStoreSemantics, ReadingAKeyAsAnotherKindGivesTheDefault) {
    // All three hold some form of 3, so a store that converted between kinds would answer 3 where
    // the default of -1 is expected.
    m_store->SetInt("asInt", 3);
    m_store->SetFloat("asFloat", 3.0f);
    m_store->SetString("asString", "3");
    m_store->SetInt("replaced", 5);
    m_store->SetString("replaced", "five");

    PrefStore& store = NextLaunch();
    EXPECT_EQ(store.GetFloat("asInt", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("asInt", "default"), "default");
    EXPECT_EQ(store.GetInt("asFloat", -1), -1);
    EXPECT_EQ(store.GetString("asFloat", "default"), "default");
    EXPECT_EQ(store.GetInt("asString", -1), -1);
    EXPECT_EQ(store.GetFloat("asString", -1.0f), -1.0f);
    // HasKey asks about the key alone, whatever the kind of its value.
    for (const char* key : {"asInt", "asFloat", "asString", "replaced"}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
    }
    EXPECT_EQ(store.GetInt("replaced", -1), -1);
    EXPECT_EQ(store.GetString("replaced"), "five");
}

TEST_P(PrefStoreSemantics, DeletesAreVisibleAtOnceAndPersist) {
    for (const char* key : {"ClaimedDay_1", "ClaimedDay_2", "ClaimedDay_3", "coin"}) {
        m_store->SetInt(key, 1);
    }
    // Commits the four keys, so that the deletes below act on stored values and not just on writes
    // of the same frame.
    NextLaunch();
    ASSERT_TRUE(m_store->HasKey("ClaimedDay_1"));

    m_store->DeleteKey("ClaimedDay_1");
    m_store->DeleteKey("neverWritten");
    m_store->SetInt("ClaimedDay_2", 5);
    m_store->DeleteKey("ClaimedDay_2"); // written and deleted in one frame
    m_store->DeleteKey("ClaimedDay_3");
    m_store->SetInt("ClaimedDay_3", 6); // deleted and written again in one frame
    // Checked before the commit: a pending delete must already hide the stored value.
    EXPECT_FALSE(m_store->HasKey("ClaimedDay_1"));
    EXPECT_EQ(m_store->GetInt("ClaimedDay_1", -1), -1);

    PrefStore& store = NextLaunch();
    EXPECT_FALSE(store.HasKey("ClaimedDay_1"));
    EXPECT_FALSE(store.HasKey("ClaimedDay_2"));
    EXPECT_FALSE(store.HasKey("neverWritten"));
    EXPECT_EQ(store.GetInt("ClaimedDay_3"), 6);
    EXPECT_EQ(store.GetInt("coin"), 1);
}

TEST_P(PrefStoreSemantics, DeleteAllKeepsOnlyWhatIsWrittenAfterIt) {
    m_store->SetInt("coin", 500);
    m_store->SetString("Gun0", "Unlocked");
    NextLaunch();
    // Now 500 is stored and 900 is waiting. DeleteAll has to drop both, or one of them would come
    // back at the next launch.
    m_store->SetInt("coin", 900);
    m_store->DeleteAll();
    EXPECT_FALSE(m_store->HasKey("coin"));
    m_store->SetInt("CurrentDay", 1);

    PrefStore& store = NextLaunch();
    EXPECT_FALSE(store.HasKey("coin"));
    EXPECT_FALSE(store.HasKey("Gun0"));
    EXPECT_EQ(store.GetInt("CurrentDay"), 1);
}

// A write of the value a key already holds costs no commit; a real change always does, even one
// that compares equal as a number.
TEST_P(PrefStoreSemantics, OnlyRealChangesWaitForACommit) {
    m_store->SetInt("CarEnter", 0);
    m_store->SetFloat("Volume", 0.0f);
    m_store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    m_store->SetString("Gun0", "Unlocked");
    EXPECT_TRUE(m_store->HasPendingWrites());
    // Clears the pending state, so that the repeated writes below are measured against committed
    // values.
    EXPECT_TRUE(m_store->EndFrame());
    EXPECT_FALSE(m_store->HasPendingWrites());

    m_store->SetInt("CarEnter", 0);
    m_store->SetFloat("Volume", 0.0f);
    // The same NaN again is no change, although NaN != NaN. Comparing as numbers would ask for a
    // commit every time.
    m_store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    m_store->SetString("Gun0", "Unlocked");
    m_store->DeleteKey("missing");
    EXPECT_FALSE(m_store->HasPendingWrites());

    // The opposite case: 0.0f == -0.0f as numbers, but the sign bit differs, so this has to be
    // stored.
    m_store->SetFloat("Volume", -0.0f);
    EXPECT_TRUE(m_store->HasPendingWrites());
    EXPECT_TRUE(m_store->EndFrame());
    m_store->SetString("CarEnter", "0"); // same text, other kind
    EXPECT_TRUE(m_store->HasPendingWrites());
}

// ---- durability ----

enum class CommitBy { EndFrame, Save };

void PrintTo(CommitBy commit, std::ostream* os) {
    *os << (commit == CommitBy::EndFrame ? "EndFrame" : "Save");
}

// The parameter picks the call that commits; both calls have to give the same guarantee.
class PrefStoreDurability : public ::testing::TestWithParam<CommitBy> {};

INSTANTIATE_TEST_SUITE_P(Commits, PrefStoreDurability, ::testing::Values(CommitBy::EndFrame, CommitBy::Save),
                         ::testing::PrintToStringParamName());

// The child writes, commits and reports; the parent then kills it with SIGKILL, so no destructor,
// close or checkpoint runs. What was committed must be in the file on the next open.
TEST_P(PrefStoreDurability, CommittedWritesSurviveSigkill) {
    TempFolder folder;
    const fs::path path = folder.Path() / "prefs.sqlite3";
    {
        // Start values that differ from what the child writes later, so old data is recognised.
        // The block closes the store before the fork, since an SQLite connection must not be
        // carried into a child process.
        auto store = OpenOrFail(path);
        store->SetInt("coin", 5);
        store->SetInt("ClaimedDay_1", 1);
        store->SetString("Gun1", "Locked");
    }

    // The pipe lets the parent wait until the child's commit has returned, without guessing at a
    // delay.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        Result<std::unique_ptr<PrefStore>> opened = PrefStore::Open(path);
        if (!opened) {
            // Exit codes 2, 3 and 4 tell apart a failed open, commit and report; the parent prints
            // the code. _exit also skips the cleanup handlers inherited from the parent.
            _exit(2);
        }
        std::unique_ptr<PrefStore> store = std::move(opened).Value();
        store->SetInt("coin", 1200);
        store->DeleteKey("ClaimedDay_1");
        store->SetString("Gun1", "Unlocked");
        store->SetFloat("MasterVolume", 0.25f);
        const Status committed = GetParam() == CommitBy::EndFrame ? store->EndFrame() : store->Save();
        if (!committed) {
            _exit(3);
        }
        // Sent only after the commit reported success, so the parent cannot kill the child too
        // early.
        const char done = 'x';
        if (write(ready[1], &done, 1) != 1) {
            _exit(4);
        }
        // Stays here with the store still open until killed. Leaving this block would run the
        // destructor, which the test has to avoid.
        for (;;) {
            pause();
        }
    }
    // Without this the parent would hold a write end itself, and read would block for good if the
    // child exited early. With it closed, read returns 0 in that case.
    close(ready[1]);
    char done = 0;
    const ssize_t got = read(ready[0], &done, 1);
    close(ready[0]);
    // Killing and reaping come before the checks on the result, so a failed check leaves no child
    // behind. A child that has already exited keeps its process number until waitpid, so the
    // signal cannot hit another process.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child exited early with status " << WEXITSTATUS(status);
    // Confirms that the signal ended the child, not an exit of its own.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coin"), 1200);
    EXPECT_FALSE(store->HasKey("ClaimedDay_1"));
    EXPECT_EQ(store->GetString("Gun1"), "Unlocked");
    EXPECT_EQ(store->GetFloat("MasterVolume"), 0.25f);
}

// A commit that fails (here: another process holds the write lock) loses nothing: the writes stay
// readable and pending, and the next frame commits them.
TEST(PrefStoreCommit, AFailedCommitKeepsItsWritesForTheNextFrame) {
    TempFolder folder;
    const fs::path path = folder.Path() / "prefs.sqlite3";
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without having to change anything. SQLite locks out
    // other connections even within one process, so a second handle here is enough.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("coin", 700);
    const Status failed = store->EndFrame();
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.Message().find("cannot save the progress store " + path.string() + ": "), std::string::npos)
        << failed.Message();
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("coin"), 700);

    // Ends the empty transaction and so releases the lock; the store's retry needs nothing else.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const Status retried = store->EndFrame();
    EXPECT_TRUE(retried) << retried.Message();
    // Closed before the next open, so the 700 read below comes from the file and not from this
    // object's memory.
    store.reset();
    EXPECT_EQ(OpenOrFail(path)->GetInt("coin"), 700);
}

// ---- opening ----

TEST(PrefStoreOpen, AMissingStoreIsCreatedWithItsFolders) {
    TempFolder folder;
    // Neither of the two inner folders exists yet.
    const fs::path path = folder.Path() / "data" / "kestrel-city" / "prefs.sqlite3";
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), path);
    store->SetInt("coin", 3);
    // The explicit close comes before the listing, as an open database may have sidecar files next
    // to it.
    store.reset();
    // No half-made or temporary file is left behind.
    EXPECT_EQ(fs::directory_iterator(path.parent_path())->path(), path);
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
    EXPECT_EQ(OpenOrFail(path)->GetInt("coin"), 3);
}

// A process killed while it created the store left "prefs.sqlite3.new-<pid>" files that nothing
// ever removed. Those of processes that are gone are removed at the next open; one of a live
// process (pid 1 is always alive) may still be at work and is kept.
TEST(PrefStoreOpen, TemporariesOfAKilledCreationAreRemovedAtTheNextOpen) {
    TempFolder folder;
    const fs::path path = folder.Path() / "prefs.sqlite3";
    // 999999999 is above any process number Linux hands out, so its two files, the "-wal" one
    // included, must go. The other three stay: process 1 is alive, "other" belongs to a different
    // store, and "x" is no process number.
    for (const char* name : {"prefs.sqlite3.new-999999999", "prefs.sqlite3.new-999999999-wal", "prefs.sqlite3.new-1",
                             "other.sqlite3.new-999999999", "prefs.sqlite3.new-x"}) {
        std::ofstream(folder.Path() / name) << "half made";
    }
    ASSERT_NE(OpenOrFail(path), nullptr);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"prefs.sqlite3", "prefs.sqlite3.new-1",
                                                     "other.sqlite3.new-999999999", "prefs.sqlite3.new-x"}));
}

// A write-protected store in a writable folder used to leave the "-wal" and "-shm" files its refused
// open had made. Root may write any file, so as root the open runs in a child that has dropped to
// the unprivileged "nobody" user.
TEST(PrefStoreOpen, AReadOnlyStoreIsRefusedAndLeavesNoSidecars) {
    TempFolder folder;
    const fs::path path = folder.Path() / "prefs.sqlite3";
    // The temporary store is destroyed at the end of this statement, so the file is complete and
    // closed before its permissions change.
    OpenOrFail(path)->SetInt("coin", 3);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder is opened to everyone so that the unprivileged user could create sidecar files
    // there. Otherwise their absence would prove nothing.
    fs::permissions(folder.Path(), fs::perms::all);
    const auto names = folder.Names();
    const std::string bytes = ReadBytes(path);

    // 0: refused for being read-only; 1: refused for another reason; 2: opened.
    const auto open = [&path] {
        const auto opened = PrefStore::Open(path);
        if (opened) {
            return 2;
        }
        return opened.Message().find("it cannot be opened for writing") != std::string::npos ? 0 : 1;
    };
    int outcome = 0;
    if (geteuid() != 0) {
        outcome = open();
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            constexpr uid_t kNobody = 65534;
            // The group has to go first: once the process has given up root as its user, it may no
            // longer change its group. The outcome travels back as the exit status, with 3 meaning
            // that the change of user failed.
            _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 ? open() : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        outcome = WEXITSTATUS(status);
        if (outcome == 3) {
            GTEST_SKIP() << "cannot drop to an unprivileged user";
        }
    }
    EXPECT_EQ(outcome, 0) << "1: refused for another reason, 2: opened";
    EXPECT_EQ(folder.Names(), names);
    // Written as a plain comparison so that a failure prints the short message and not two whole
    // binary files.
    EXPECT_TRUE(ReadBytes(path) == bytes) << "the file was changed";
}

TEST(PrefStoreOpen, MemoryPathGivesAStoreWithoutAFile) {
    Result<std::unique_ptr<PrefStore>> opened = PrefStore::Open(":memory:");
    ASSERT_TRUE(opened) << opened.Message();
    const std::unique_ptr<PrefStore> store = std::move(opened).Value();
    EXPECT_EQ(store->Path(), ":memory:");
    store->SetInt("coin", 1);
    EXPECT_TRUE(store->Save());
    // ":memory:" is SQLite's own name for a database without a file; taken as a path, it would
    // leave a file of that name in the working directory.
    EXPECT_FALSE(fs::exists(":memory:"));
}

TEST(PrefStoreOpen, AnEmptyPathIsAnError) {
    const auto opened = PrefStore::Open("");
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.Message(), "cannot open the progress store : no file was given and no home folder was found");
}

// One way to spoil a store. The reason is the text expected in the refusal directly after the
// path, so rewording a message in the store means changing it here too.
struct BadStoreCase {
    const char* name;
    // Puts something at the path that is not a valid store.
    std::function<void(const fs::path&)> make;
    const char* reason;
};

void PrintTo(const BadStoreCase& badStore, std::ostream* out) {
    *out << badStore.name;
}

// 200 values of 40 bytes plus their keys are more than 9000 bytes, so the file is certain to
// exceed the 8192 bytes that the damaged-page case needs. The writes are saved when the store is
// destroyed on return.
void MakeOurStore(const fs::path& path) {
    auto store = OpenOrFail(path);
    for (int i = 0; i < 200; ++i) {
        store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
}

// The cases run from files that are no database, through databases with the wrong owner, layout or
// version, to stores of the right kind with damaged contents. Each should be refused for its own
// reason, not by an earlier and more general check.
const BadStoreCase kBadStores[] = {
    {"TextFile", [](const fs::path& path) { WriteBytes(path, "coin=1200\n"); }, "it is not a SQLite database"},
    {"EmptyFile", [](const fs::path& path) { WriteBytes(path, ""); }, "it is empty, not a SQLite database"},
    {"BareSqliteMagic", [](const fs::path& path) { WriteBytes(path, "SQLite format 3\0"s); },
     "it is not a SQLite database"},
    {"OtherProgramsDatabase",
     [](const fs::path& path) {
         // WAL mode is recorded in the database file itself, so merely reading it in the usual way
         // can create "-wal" and "-shm" files. The listing compared later would show them.
         ExecSql(path, "PRAGMA journal_mode = WAL; CREATE TABLE kv(k TEXT PRIMARY KEY, v); "
                       "INSERT INTO kv VALUES('coin', 5);");
     },
     "it is a SQLite database of another program"},
    {"OurMarkOtherTable",
     [](const fs::path& path) {
         // The application id and version pass here, so it is the table that must give the file
         // away: it has two columns, where the store's own rows have three.
         ExecSql(path, "PRAGMA application_id = 1262703705; PRAGMA user_version = 1; "
                       "CREATE TABLE kv(k TEXT PRIMARY KEY, v);");
     },
     "its table of values is missing or has another layout"},
    {"NewerLayout",
     [](const fs::path& path) {
         MakeOurStore(path);
         // Only the version number changes; the contents stay those of a valid store.
         ExecSql(path, "PRAGMA user_version = 2;");
     },
     "its layout version is 2, this game reads version 1"},
    {"ValueOfUnknownKind",
     [](const fs::path& path) {
         MakeOurStore(path);
         // Check constraints are switched off for this connection so that the table cannot turn
         // the bad row away.
         ExecSql(path, "PRAGMA ignore_check_constraints = ON; INSERT INTO kv VALUES('coin', 7, 1);");
     },
     "the value under the key \"coin\" is damaged"},
    {"DamagedPage",
     [](const fs::path& path) {
         MakeOurStore(path);
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 8192u);
         // Replaces bytes 4096 to 8191 with the same number of others. The start of the file with
         // SQLite's header stays intact and the length is unchanged, so only a look at the
         // contents can find the damage.
         bytes.replace(4096, 4096, std::string(4096, '\x5a'));
         WriteBytes(path, bytes);
     },
     "it is damaged"},
    {"Truncated",
     [](const fs::path& path) {
         MakeOurStore(path);
         // Keeps the first 4096 bytes: the header is still readable, but the data it refers to is
         // cut off.
         fs::resize_file(path, 4096);
     },
     "it is damaged"},
    {"Folder", [](const fs::path& path) { fs::create_directory(path); }, "it is not a regular file"},
};

class PrefStoreBadFile : public ::testing::TestWithParam<BadStoreCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreBadFile, ::testing::ValuesIn(kBadStores),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The store is refused with a message naming the file, and the file is left byte for byte as it
// was, with no journal or WAL created next to it.
TEST_P(PrefStoreBadFile, IsReportedAndLeftUntouched) {
    TempFolder folder;
    const fs::path path = folder.Path() / "prefs.sqlite3";
    GetParam().make(path);
    // Taken after the bad file was made, so that whatever its making left behind is not blamed on
    // the store.
    const auto names = folder.Names();
    // In the folder case there are no bytes to compare, and only the listing is checked.
    const bool isFile = fs::is_regular_file(path);
    const std::string bytes = isFile ? ReadBytes(path) : "";

    const auto opened = PrefStore::Open(path);
    EXPECT_FALSE(opened);
    // rfind with position 0 matches only at the very start, so the message must begin with this
    // text but may go on with details.
    EXPECT_EQ(opened.Message().rfind("cannot open the progress store " + path.string() + ": " + GetParam().reason, 0),
              0u)
        << opened.Message();

    EXPECT_EQ(folder.Names(), names);
    if (isFile) {
        EXPECT_TRUE(ReadBytes(path) == bytes) << "the file was changed";
    }
}

// ---- default location ----

// Sets or clears environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    void Set(const char* name, std::optional<std::string> value) {
        // Only the first Set of a name records the old value. A second one would otherwise save
        // the test's own value and restore that.
        if (m_saved.find(name) == m_saved.end()) {
            const char* old = std::getenv(name);
            // An empty optional remembers that the variable was unset, which is not the same as
            // set to an empty text; the destructor then unsets it again.
            m_saved.emplace(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        }
        Apply(name, value);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_saved) {
            Apply(name.c_str(), value);
        }
    }

private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value) {
            // The last argument makes setenv replace a value that is already there.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(PrefStoreDefaultPath, FollowsTheXdgDataFolder) {
    struct Case {
        std::optional<std::string> dataHome;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to
    // .local/share under HOME, as the XDG rules ask.
    const Case cases[] = {
        {"/data/me", "/data/me/kestrel-city/prefs.sqlite3"},
        {std::nullopt, "/home/tester/.local/share/kestrel-city/prefs.sqlite3"},
        {"", "/home/tester/.local/share/kestrel-city/prefs.sqlite3"},
        {"relative/data", "/home/tester/.local/share/kestrel-city/prefs.sqlite3"},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so each case puts the real environment back before the next one
        // begins.
        ScopedEnvironment environment;
        environment.Set("HOME", "/home/tester");
        environment.Set("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(PrefStore::DefaultPrefsPath(), fs::path(c.expected)) << c.dataHome.value_or("(unset)");
    }
}

} // namespace
} // namespace kestrel::platform
