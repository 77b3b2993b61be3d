// What a desktop can leave where Config.ini should be, and another copy of the
// game holding the lock: the settings code never blocks on it, never writes
// through it, and says so once.
#include "config/IniConfigStore.h"
#include "config/IniFile.h"
#include "tests/support/IniFileValues.h"
#include "tests/support/SaidNotices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Generous for a loaded machine, far below what blocking would take.
constexpr auto kPromptly = std::chrono::seconds(2);

// What this process has read so far, in bytes, from any file: a read of the
// thing itself (a device gives without end) shows here, whatever the load.
std::uint64_t BytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t bytes = 0;
    while (io >> key >> bytes) {
        if (key == "rchar:")
            return bytes;
    }
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

struct Thing {
    const char* name;
    // Makes the thing at path; false when this machine cannot.
    std::function<bool(const std::string& path)> make;
    IniProblemCode problem;
};

bool MakeSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // The socket file stays after the descriptor is closed.
    const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return made;
}

bool MakeSparse(const std::string& path, off_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool made = fd >= 0 && ::ftruncate(fd, size) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}

const Thing kThings[] = {
    {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, IniProblemCode::NotRegularFile},
    {"link to a fifo",
     [](const std::string& p) {
         return ::mkfifo((p + ".fifo").c_str(), 0644) == 0 && ::symlink((p + ".fifo").c_str(), p.c_str()) == 0;
     },
     IniProblemCode::NotRegularFile},
    {"link to /dev/zero", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
     IniProblemCode::NotRegularFile},
    {"link to /dev/urandom", [](const std::string& p) { return ::symlink("/dev/urandom", p.c_str()) == 0; },
     IniProblemCode::NotRegularFile},
    {"directory", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }, IniProblemCode::NotRegularFile},
    // A socket cannot be opened at all.
    {"socket", MakeSocket, IniProblemCode::CannotOpen},
    {"2 GB sparse file", [](const std::string& p) { return MakeSparse(p, off_t{2} << 30); }, IniProblemCode::TooLarge},
    {"one byte over the limit",
     [](const std::string& p) { return MakeSparse(p, static_cast<off_t>(kMaxIniFileBytes) + 1); },
     IniProblemCode::TooLarge},
};

struct Snapshot {
    mode_t type = 0;
    off_t size = 0;
    blkcnt_t blocks = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Look(const std::string& path)
{
    struct stat info = {};
    ::lstat(path.c_str(), &info);
    return {info.st_mode & S_IFMT, info.st_size, info.st_blocks};
}

class IniHostileFile : public testing::TestWithParam<Thing> {
  protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }
    QTemporaryDir mDir;
};

TEST_P(IniHostileFile, StartsOnDefaultsAtOnceSaysSoOnceAndWritesNothingThroughIt)
{
    const std::string path = mDir.filePath("Config.ini").toStdString();
    if (!GetParam().make(path))
        GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    const Snapshot before = Look(path);
    const QStringList entries = QDir(mDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    // Blocking on it would end in ctest's timeout; reading it shows in the
    // bytes read, which only the folder's lock adds to.
    const std::uint64_t readBefore = BytesRead();
    SaidNotices said;
    IniConfigStore store(path, said.Say());
    EXPECT_EQ(said.List().size(), 1u) << "said at once";
    EXPECT_EQ(store.ReadIniValue("OPTIONS", "Board"), "");
    store.WriteBatch([](IniEdit& file) { file.WriteIniValue("OPTIONS", "Board", " 2"); });
    EXPECT_EQ(ReadIniValue("OPTIONS", "Board", path), "");
    WriteIniValue("OPTIONS", "Board", " 2", path);
    EXPECT_LT(BytesRead() - readBefore, 64u * 1024) << "the thing was read";

    ASSERT_EQ(said.List().size(), 1u);
    EXPECT_EQ(said.List()[0].What, IniNotice::Kind::PlaysOnDefaults);
    EXPECT_EQ(said.List()[0].Problem.Code, GetParam().problem);
    EXPECT_EQ(said.List()[0].Problem.Path, path);
    EXPECT_TRUE(Look(path) == before) << "the thing itself was changed";
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entries);
    EXPECT_FALSE(store.GiveUpUnsaved()) << "nothing is kept to be written later";
}

std::string ThingName(const testing::TestParamInfo<Thing>& param)
{
    std::string name = param.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Things, IniHostileFile, testing::ValuesIn(kThings), ThingName);

// A file of size bytes that sets Board to 2 and is comments for the rest.
std::string StoredLevelPaddedTo(std::size_t size)
{
    std::string bytes = "[OPTIONS]\nBoard= 2\n";
    while (bytes.size() < size)
        bytes += "; " + std::string(std::min<std::size_t>(97, size - bytes.size()), 'x') + "\n";
    bytes.resize(size);
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// One rule both ways: a file that is read can be saved, and what a save
// makes reads again; a save that would pass the cap is dropped, and said.
TEST(IniFileSize, ReadingAndSavingAgreeAtTheCap)
{
    struct SizeCase {
        const char* name;
        std::size_t size;
        const char* read;
        bool saved;
        IniProblemCode problem; // when not saved
    };
    const SizeCase cases[] = {
        {"4 MiB", 4 * 1024 * 1024, "2", true, IniProblemCode::None},
        {"at the cap", kMaxIniFileBytes, "2", false, IniProblemCode::WouldBeTooLarge},
        {"one byte over the cap", kMaxIniFileBytes + 1, "", false, IniProblemCode::TooLarge},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string path = dir.filePath("Config.ini").toStdString();
        const std::string before = StoredLevelPaddedTo(c.size);
        WriteFile(path, before);

        SaidNotices said;
        {
            IniConfigStore store(path, said.Say());
            EXPECT_EQ(store.ReadIniValue("OPTIONS", "Board"), c.read);
            for (const char* key : {"Board", "BoardCols", "BoardRows", "BoardMines", "CounterClock"})
                store.WriteBatch([key](IniEdit& file) { file.WriteIniValue("OPTIONS", key, " 30"); });
        }
        if (c.saved) {
            EXPECT_TRUE(said.List().empty());
            const IniConfigStore nextStart(path, said.Say());
            EXPECT_EQ(nextStart.ReadIniValue("OPTIONS", "CounterClock"), "30");
            EXPECT_EQ(ReadIniValue("OPTIONS", "Board", path), "30") << "what a save made reads again";
        } else {
            ASSERT_EQ(said.List().size(), 1u);
            EXPECT_EQ(said.List()[0].Problem.Code, c.problem);
            EXPECT_EQ(Look(path).size, static_cast<off_t>(before.size()));
            EXPECT_EQ(ReadIniFile(path).Bytes == before, c.read[0] != '\0');
        }
    }
}

// The cap holds for what a save makes, to the byte: a file of exactly the
// cap is written, one byte more is refused and leaves the old file.
TEST(IniFileSize, ASaveOfExactlyTheCapIsWrittenAndOneByteMoreIsNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Config.ini").toStdString();
    const std::string old = "[OPTIONS]\nBoard= 1\n";
    WriteFile(path, old);
    const auto SaveOf = [&](std::size_t size) {
        return UpdateIniFile(path, [&](std::string_view) { return StoredLevelPaddedTo(size); });
    };

    const IniSave over = SaveOf(kMaxIniFileBytes + 1);
    EXPECT_EQ(over.State, IniSave::State::Refused);
    EXPECT_EQ(over.Problem.Code, IniProblemCode::WouldBeTooLarge);
    EXPECT_EQ(ReadIniFile(path).Bytes, old);

    const IniSave at = SaveOf(kMaxIniFileBytes);
    EXPECT_EQ(at.State, IniSave::State::Saved);
    EXPECT_EQ(at.Problem.Code, IniProblemCode::None);
    EXPECT_EQ(Look(path).size, static_cast<off_t>(kMaxIniFileBytes));
    EXPECT_EQ(ReadIniValue("OPTIONS", "Board", path), "2") << "what was saved at the cap reads again";
}

// Another copy of the game, stuck in the middle of a save: a child process
// that holds the folder's lock until it is killed.
class HeldLock : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        mHolder = ::fork();
        ASSERT_NE(mHolder, -1);
        if (mHolder == 0) {
            const int fd =
                ::open(mDir.filePath(QString::fromStdString(IniLockName("Config.ini"))).toLocal8Bit().constData(),
                       O_RDONLY | O_CREAT, 0600);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            ::pause();
            _exit(0);
        }
        ::close(ready[1]);
        char ok = '0';
        ASSERT_EQ(::read(ready[0], &ok, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(ok, '1');
    }
    void TearDown() override { Release(); }

    void Release()
    {
        if (mHolder > 0) {
            ::kill(mHolder, SIGKILL);
            ::waitpid(mHolder, nullptr, 0);
            mHolder = -1;
        }
    }

    std::string Path() const { return mDir.filePath("Config.ini").toStdString(); }

    QTemporaryDir mDir;
    pid_t mHolder = -1;
};

TEST_F(HeldLock, EachBatchWaitsAboutASecondAndIsKeptForTheNextWrite)
{
    ASSERT_TRUE(QFile(QString::fromStdString(Path())).open(QIODevice::WriteOnly));
    SaidNotices said;
    IniConfigStore store(Path(), said.Say());
    const auto Write = [&store](const char* key, const char* value) {
        const auto start = Clock::now();
        store.WriteBatch([=](IniEdit& file) { file.WriteIniValue("BESTTIME", key, value); });
        return Clock::now() - start;
    };
    // A batch of several writes waits once, not once per write.
    const auto waited = Write("Time0", "00:20");
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, kPromptly);
    EXPECT_LT(Write("Name0", "Ana"), kPromptly);
    EXPECT_EQ(ReadIniValue("BESTTIME", "Time0", Path()), "");

    // Once the other copy lets go, the next write takes all, in order.
    Release();
    Write("Time1", "00:40");
    EXPECT_EQ(ReadIniValue("BESTTIME", "Time0", Path()), "00:20");
    EXPECT_EQ(ReadIniValue("BESTTIME", "Name0", Path()), "Ana");
    EXPECT_EQ(ReadIniValue("BESTTIME", "Time1", Path()), "00:40");
    EXPECT_FALSE(store.GiveUpUnsaved());
    EXPECT_TRUE(said.List().empty());
}

TEST_F(HeldLock, AtTheEndWhatIsStillLockedIsGivenUpWithOneLine)
{
    SaidNotices said;
    IniConfigStore store(Path(), said.Say());
    store.WriteBatch([](IniEdit& file) { file.WriteIniValue("OPTIONS", "Board", " 1"); });
    EXPECT_TRUE(said.List().empty()) << "a batch waiting for the lock is not given up yet";
    EXPECT_TRUE(store.GiveUpUnsaved());
    EXPECT_FALSE(store.GiveUpUnsaved());
    ASSERT_EQ(said.List().size(), 1u);
    EXPECT_EQ(said.List()[0].What, IniNotice::Kind::UnsavedGivenUp);
    EXPECT_EQ(said.List()[0].Problem.Code, IniProblemCode::Locked);
    EXPECT_EQ(said.List()[0].Problem.Path, Path());
    Release();
    store.WriteBatch([](IniEdit&) {});
    EXPECT_EQ(ReadIniValue("OPTIONS", "Board", Path()), "") << "a batch given up is never written";
}

} // namespace
