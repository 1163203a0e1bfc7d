// The setup store under hostile conditions: two processes changing it at
// once, a lock held by another process, a full disk, stores whose making
// was cut short, and files that are not regular files.
#include "setup_store.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "core_test_support.h"
#include "file_lock.h"

namespace diag {
namespace {

using testing_support::ReadBytes;
using testing_support::SmallTmpfs;
using testing_support::TempFolder;
using testing_support::WriteBytes;

SetupRecord Marked(int mark)
{
    SetupRecord s{};
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = mark * 1000 + static_cast<int>(i);
    return s;
}

std::string RecordBytes(const SetupRecord& s)
{
    const auto bytes = EncodeRecord(s);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos ? std::string() : "\"" + text + "\" lacks \"" + part + "\"";
}

// Runs `work` in a child process; its exit status is 0 when it returned.
pid_t InChild(const std::function<void()>& work)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            work();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    return pid;
}

int ExitStatusOf(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Each writer saves entries marked with its own numbers into one new store
// and notes the index of every save that succeeded. Afterwards each noted
// entry is in the store under its own name with its own registers, and
// nothing else is.
TEST(TwoWritersTest, EverySaveThatSucceededIsThereWithItsOwnRegisters)
{
    constexpr int kRounds = 4;
    constexpr int kSaves = 40;
    for (int round = 0; round < kRounds; ++round) {
        const TempFolder folder;
        const auto storeFolder = folder / "store";
        std::vector<pid_t> writers;
        for (int w = 1; w <= 2; ++w) {
            writers.push_back(InChild([&, w] {
                std::ofstream noted(folder / ("saved-" + std::to_string(w)));
                SetupStore store(storeFolder);
                store.CreateIfAbsent(FactoryDefaults());
                for (int i = 0; i < kSaves; ++i) {
                    const int mark = w * 100 + i;
                    const int index = store.Save("writer " + std::to_string(mark), Marked(mark));
                    noted << index << ' ' << mark << std::endl;
                }
            }));
        }
        for (const pid_t writer : writers) ASSERT_EQ(ExitStatusOf(writer), 0) << "round " << round;

        const SetupStore store(storeFolder);
        const std::vector<std::string> names = store.ReadNames();
        ASSERT_EQ(names.size(), 1U + 2 * kSaves) << "round " << round;
        EXPECT_EQ(store.RecordCount(), 1 + 2 * kSaves);
        EXPECT_EQ(names[0], kDefaultEntryName);
        EXPECT_EQ(store.ReadRecord(0), FactoryDefaults());
        for (int w = 1; w <= 2; ++w) {
            std::ifstream noted(folder / ("saved-" + std::to_string(w)));
            int index = 0;
            int mark = 0;
            int count = 0;
            while (noted >> index >> mark) {
                ++count;
                ASSERT_LT(static_cast<std::size_t>(index), names.size());
                EXPECT_EQ(names[static_cast<std::size_t>(index)], "writer " + std::to_string(mark));
                EXPECT_EQ(store.ReadRecord(index), Marked(mark)) << "entry " << index;
            }
            EXPECT_EQ(count, kSaves);
        }
    }
}

// A pipe whose read end waits for the other process.
class Signal {
public:
    Signal()
    {
        if (::pipe(fds_) != 0) std::abort();
    }
    ~Signal()
    {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    void Give() const { [[maybe_unused]] const ssize_t n = ::write(fds_[1], "x", 1); }
    bool Wait() const
    {
        char c = 0;
        return ::read(fds_[0], &c, 1) == 1;
    }

private:
    int fds_[2] = {-1, -1};
};

class HeldLockTest : public ::testing::Test {
protected:
    HeldLockTest() : store(folder.path())
    {
        store.CreateIfAbsent(FactoryDefaults());
        store.Save("one", Marked(1));
        store.SetLockWait(std::chrono::milliseconds(200));
    }

    // Another process holds the store's lock until it is killed.
    pid_t HoldElsewhere()
    {
        const pid_t holder = InChild([this] {
            const fileio::FileLock lock(store.LockPath(), fileio::FileLock::Kind::kExclusive,
                                        std::chrono::milliseconds(0));
            locked.Give();
            release.Wait();  // never given: the process is killed
        });
        EXPECT_TRUE(locked.Wait());
        return holder;
    }

    TempFolder folder;
    SetupStore store;
    Signal locked;
    Signal release;
};

// A change that cannot have the lock says who holds it and changes nothing;
// a reader does not read while the store is being changed; once the holder
// is gone (killed, so its lock was never released by it), the lock is taken
// over.
TEST_F(HeldLockTest, WaiterSaysWhoHoldsItAndALockLeftByAKilledProcessIsTakenOver)
{
    const std::string names = ReadBytes(folder / "setup.txt");
    const std::string records = ReadBytes(folder / "setup.rnd");
    const pid_t holder = HoldElsewhere();
    const std::string who = std::string(program_invocation_short_name) + " (process " + std::to_string(holder) + ")";
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"nothing was saved", [&] { store.Save("two", Marked(2)); }},
        {"nothing was deleted", [&] { store.Delete(1); }},
        {"cannot be read now", [&] { store.ReadNames(); }},
        {"cannot be read now", [&] { store.ReadRecord(1); }},
    };
    for (const auto& [said, attempt] : attempts) {
        try {
            attempt();
            ADD_FAILURE() << "not refused: " << said;
        } catch (const StoreError& e) {
            EXPECT_EQ(Contains(e.what(), who), "");
            EXPECT_EQ(Contains(e.what(), said), "");
        }
    }
    EXPECT_EQ(ReadBytes(folder / "setup.txt"), names);
    EXPECT_EQ(ReadBytes(folder / "setup.rnd"), records);

    ::kill(holder, SIGKILL);
    EXPECT_EQ(ExitStatusOf(holder), 128 + SIGKILL);
    EXPECT_EQ(store.Save("two", Marked(2)), 2);
    EXPECT_EQ(store.ReadNames(), (std::vector<std::string>{kDefaultEntryName, "one", "two"}));
}

// Stores left half-made (by an interrupted or failed making of older
// versions): recognised, said to be incomplete, and never given a new
// entry in the place of record 0.
struct HalfMadeCase {
    const char* name;
    int records;          // whole records of Marked(k) in setup.rnd
    const char* names;    // setup.txt, or nullptr for none
    bool cutShortAdvice;  // the message says how to have it made anew
};

void PrintTo(const HalfMadeCase& c, std::ostream* out) { *out << c.name; }

class HalfMadeStoreTest : public ::testing::TestWithParam<HalfMadeCase> {};

TEST_P(HalfMadeStoreTest, RecognisedAndRecordZeroKept)
{
    const HalfMadeCase& c = GetParam();
    const TempFolder folder;
    std::string records;
    for (int k = 0; k < c.records; ++k) records += RecordBytes(Marked(k));
    WriteBytes(folder / "setup.rnd", records);
    if (c.names != nullptr) WriteBytes(folder / "setup.txt", c.names);
    SetupStore store(folder.path());
    store.CreateIfAbsent(FactoryDefaults());
    for (const auto& attempt : std::initializer_list<std::function<void()>>{
             [&] { store.ReadNames(); },
             [&] { store.Save("A", Marked(9)); },
             [&] { store.Delete(1); },
         }) {
        try {
            attempt();
            ADD_FAILURE() << "half-made store taken for whole";
        } catch (const StoreError& e) {
            EXPECT_EQ(Contains(e.what(), folder.path().string() + " is incomplete"), "");
            EXPECT_EQ(Contains(e.what(), "it is left as it is"), "");
            EXPECT_EQ(Contains(e.what(), "make it anew").empty(), c.cutShortAdvice) << e.what();
        }
    }
    EXPECT_EQ(ReadBytes(folder / "setup.rnd"), records);
    EXPECT_EQ(std::filesystem::exists(folder / "setup.txt"), c.names != nullptr);
    if (c.names != nullptr) {
        EXPECT_EQ(ReadBytes(folder / "setup.txt"), c.names);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HalfMadeStoreTest,
                         ::testing::Values(HalfMadeCase{"StoppedBeforeTheNames", 1, "", true},
                                           HalfMadeCase{"DiskFullAtTheRecord", 0, nullptr, true},
                                           HalfMadeCase{"RecordWithoutNames", 1, nullptr, true},
                                           HalfMadeCase{"NamesLost", 3, nullptr, false},
                                           HalfMadeCase{"NamesEmptied", 3, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a real full disk a new store does not appear at all, and once there
// is room again it is made whole; a save on a full disk leaves the store as
// it was.
TEST(FullDiskStoreTest, NoHalfMadeStoreAndNoChangedStore)
{
    const SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const auto folder = disk / "store";
    std::filesystem::create_directory(folder);
    SetupStore store(folder);
    ASSERT_TRUE(disk.Fill());
    try {
        store.CreateIfAbsent(FactoryDefaults());
        ADD_FAILURE() << "a store made on a full disk";
    } catch (const StoreError& e) {
        EXPECT_EQ(Contains(e.what(), "No space left on device"), "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "setup.rnd"));
    EXPECT_FALSE(std::filesystem::exists(folder / "setup.txt"));
    disk.Free();

    store.CreateIfAbsent(FactoryDefaults());
    EXPECT_EQ(ReadBytes(folder / "setup.txt"), "Default values\r\n");
    // 32 records fill setup.rnd's first page: the next one needs a new page.
    for (int k = 1; k < 32; ++k) EXPECT_EQ(store.Save("A", Marked(k)), k);
    const std::string names = ReadBytes(folder / "setup.txt");
    const std::string records = ReadBytes(folder / "setup.rnd");
    ASSERT_EQ(records.size(), 4096U);
    ASSERT_TRUE(disk.Fill());
    EXPECT_THROW(store.Save("B", Marked(2)), StoreError);
    EXPECT_EQ(ReadBytes(folder / "setup.txt"), names);
    EXPECT_EQ(ReadBytes(folder / "setup.rnd"), records);
}

// When setup.txt cannot take its place after setup.rnd has (a folder of
// that name stands there), the new setup.rnd goes again: no half-made store
// is left, and the message names setup.txt.
TEST(StoreCreationTest, NamesThatCannotBePutInPlaceLeaveNoStore)
{
    const TempFolder folder;
    std::filesystem::create_directories(folder / "setup.txt" / "inside");
    SetupStore store(folder.path());
    try {
        store.CreateIfAbsent(FactoryDefaults());
        ADD_FAILURE() << "a store without its names";
    } catch (const StoreError& e) {
        EXPECT_EQ(Contains(e.what(), "Cannot replace " + (folder / "setup.txt").string()), "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "setup.rnd"));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        files += entry.path().filename() != "setup.txt" && entry.path().filename() != "setup.lock";
    }
    EXPECT_EQ(files, 0U);  // no temporary file left either
}

// setup.txt or setup.rnd replaced by something that is not a regular file:
// every reader and writer of it refuses at once, naming the file, instead
// of waiting on a FIFO or reading a device without end.
TEST(NotARegularStoreFileTest, RefusedAtOnceNamingTheFile)
{
    for (const char* which : {"setup.txt", "setup.rnd"}) {
        for (const char* kind : {"fifo", "zero"}) {
            const TempFolder folder;
            SetupStore store(folder.path());
            store.CreateIfAbsent(FactoryDefaults());
            const auto file = folder / which;
            std::filesystem::remove(file);
            if (std::string(kind) == "fifo") {
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            } else {
                std::filesystem::create_symlink("/dev/zero", file);
            }
            const bool records = std::string(which) == "setup.rnd";
            // The names are listed without setup.rnd; each record is not.
            if (records) {
                EXPECT_EQ(store.ReadNames(), std::vector<std::string>{kDefaultEntryName});
                EXPECT_THROW(store.ReadRecord(0), StoreError);
            }
            for (const auto& attempt : std::initializer_list<std::function<void()>>{
                     [&] { records ? (void)store.RecordCount() : (void)store.ReadNames(); },
                     [&] { store.Save("A", Marked(1)); },
                     [&] { store.Delete(1); },
                     [&] { store.ReadEntry(0); },
                 }) {
                try {
                    attempt();
                    ADD_FAILURE() << which << " as " << kind << " accepted";
                } catch (const StoreError& e) {
                    EXPECT_EQ(Contains(e.what(), file.string() + ": it is not a regular file"), "");
                }
            }
        }
    }
}

// A setup.txt far larger than the names of its records can be is refused
// without being read, however large (a sparse gigabyte here).
TEST(HugeNamesFileTest, RefusedUnread)
{
    const TempFolder folder;
    SetupStore store(folder.path());
    store.CreateIfAbsent(FactoryDefaults());
    std::filesystem::resize_file(folder / "setup.txt", std::uint64_t{1} << 30);
    const std::uint64_t before = testing_support::BytesReadByThisProcess();
    try {
        store.ReadNames();
        ADD_FAILURE() << "a gigabyte of names read";
    } catch (const StoreError& e) {
        EXPECT_EQ(Contains(e.what(), "setup.txt: it is larger (1073741824 bytes) than the names of 1 records"), "");
    }
    EXPECT_THROW(store.Save("A", Marked(1)), StoreError);
    if (before != 0) {
        EXPECT_LT(testing_support::BytesReadByThisProcess() - before, 4096U);
    }
}

}  // namespace
}  // namespace diag
