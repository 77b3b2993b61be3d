#include "config/IniConfigStore.h"
#include "config/IniFile.h"
#include "tests/support/IniFileValues.h"
#include "tests/support/SaidNotices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <latch>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll().toStdString();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

ino_t InodeOf(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class IniFile : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(mDir.isValid()); }

    std::string PathOf(const char* name) const { return mDir.filePath(QString::fromUtf8(name)).toStdString(); }

    QStringList Entries() const
    {
        return QDir(mDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir mDir;
};

TEST_F(IniFile, ReadsAWindowsFile)
{
    const std::string path = PathOf("Config.ini");
    WriteBytes(path, "[OPTIONS]\r\nBoard= 2\r\n[BESTTIME]\r\nTime0=01:23\r\nName0=Mu\xF1oz\r\n");
    EXPECT_EQ(ReadIniValue("OPTIONS", "Board", path), "2");
    EXPECT_EQ(ReadIniValue("besttime", "NAME0", path), "Mu\xC3\xB1oz");
    EXPECT_EQ(ReadIniValue("BESTTIME", "Name1", path), "");
}

TEST_F(IniFile, UnreadablePlacesReadAsEmpty)
{
    WriteBytes(PathOf("plain"), "[S]\nK=1\n");
    ASSERT_TRUE(QDir(mDir.path()).mkdir("folder"));
    const std::string paths[] = {PathOf("missing.ini"), PathOf("plain/Config.ini"), PathOf("folder"), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ReadIniValue("S", "K", path), "");
    }
}

TEST_F(IniFile, WriteKeepsEveryOtherByte)
{
    const std::string path = PathOf("Config.ini");
    const std::string before = "\xEF\xBB\xBF; hand edited\r\n[OPTIONS]\r\nBoard= 1\r\nBoardCols= 9\r\n\r\n"
                               "[Other]\r\nName=Mu\xF1oz\r\n";
    WriteBytes(path, before);
    WriteIniValue("OPTIONS", "Board", " 2", path);
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF; hand edited\r\n[OPTIONS]\r\nBoard= 2\r\nBoardCols= 9\r\n\r\n"
                               "[Other]\r\nName=Mu\xF1oz\r\n");
    WriteIniValue("OPTIONS", "BoardRows", " 16", path);
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF; hand edited\r\n[OPTIONS]\r\nBoard= 2\r\nBoardCols= 9\r\nBoardRows= 16\r\n"
                               "\r\n[Other]\r\nName=Mu\xF1oz\r\n");
}

TEST_F(IniFile, FirstWriteCreatesMissingFolders)
{
    const std::string path = PathOf("a/b/trozanti/Config.ini");
    WriteIniValue("OPTIONS", "Board", " 2", path);
    EXPECT_EQ(ReadBytes(path), "[OPTIONS]\nBoard= 2\n");
}

TEST_F(IniFile, RoundTripThroughTheStore)
{
    SaidNotices said;
    IniConfigStore store(PathOf("Config.ini"), said.Say());
    EXPECT_EQ(store.Path(), PathOf("Config.ini"));
    EXPECT_EQ(store.ReadIniValue("OPTIONS", "Board"), "");

    struct Setting {
        const char* section;
        const char* key;
        std::string value;
        std::string readBack;
    };
    const Setting settings[] = {
        {"OPTIONS", "Board", " 2", "2"},
        {"OPTIONS", "BoardCols", " 30", "30"},
        {"OPTIONS", "CounterClock", "F", "F"},
        {"BESTTIME", "Time0", "01:23", "01:23"},
        {"BESTTIME", "Name0", "Mu\xC3\xB1oz", "Mu\xC3\xB1oz"},
        {"BESTTIME", "Name1", "two\r\nlines", "twolines"},
        {"OPTIONS", "Board", " 3", "3"},
    };
    for (const Setting& s : settings)
        store.WriteBatch([&s](IniEdit& file) { file.WriteIniValue(s.section, s.key, s.value); });
    // Read after all writes, as the next start does, so each write must have
    // kept the others.
    const IniConfigStore nextStart(PathOf("Config.ini"), said.Say());
    for (std::size_t i = 1; i < std::size(settings); ++i) {
        const Setting& s = settings[i];
        SCOPED_TRACE(s.key);
        EXPECT_EQ(nextStart.ReadIniValue(s.section, s.key), s.readBack);
    }
    EXPECT_TRUE(said.List().empty());
}

// Beside the file, only the lock the copies take turns through: empty, and
// the player's alone, so that no other user can hold it.
TEST_F(IniFile, NothingLeftBesideTheFileButItsPrivateLock)
{
    const std::string path = PathOf("Config.ini");
    const mode_t umask = ::umask(0);
    WriteIniValue("OPTIONS", "Board", " 2", path);
    ::umask(umask);
    WriteIniValue("OPTIONS", "Board", " 3", path);
    const std::string lock = IniLockName("Config.ini");
    EXPECT_EQ(Entries(), (QStringList{QString::fromStdString(lock), "Config.ini"}));
    struct stat info = {};
    ASSERT_EQ(::lstat(PathOf(lock.c_str()).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_size, 0);
}

// Only a cut-short save of the program's own (its hidden name, a regular
// file of this user's) is removed; a person's or another program's file
// beside Config.ini is never touched, however like one it looks.
TEST_F(IniFile, OnlyTheProgramsOwnLeftoversAreRemoved)
{
    const std::string path = PathOf("Config.ini");
    WriteBytes(path, "[OPTIONS]\nBoard= 1\n");
    const char* kept[] = {
        "Config.ini.backup",           "Config.ini.BACKUP",           "Config.ini.before",
        "Config.ini.orig01",
        "Config.ini.Ab12Cd", // an editor's own temporary file, about to be renamed
        "Config.ini.trozanti-Ab12Cd",  ".Config.ini.trozanti-Ab12C",  ".Config.ini.trozanti-Ab12Cde",
        ".Config.ini.trozanti-Ab12C_", ".config.ini.trozanti-Ab12Cd", ".Other.ini.trozanti-Ab12Cd",
    };
    for (const char* name : kept)
        WriteBytes(PathOf(name), name);
    WriteBytes(PathOf(".Config.ini.trozanti-Ab12Cd"), "half a save");
    // The player's own things that bear the name but are no file: kept.
    ASSERT_TRUE(QDir(mDir.path()).mkdir(".Config.ini.trozanti-Folder"));
    ASSERT_EQ(::symlink("Config.ini.backup", PathOf(".Config.ini.trozanti-Linked").c_str()), 0);
    ASSERT_EQ(::mkfifo(PathOf(".Config.ini.trozanti-Fifo00").c_str(), 0644), 0);

    WriteIniValue("OPTIONS", "Board", " 2", path);
    EXPECT_EQ(ReadBytes(path), "[OPTIONS]\nBoard= 2\n");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(PathOf(".Config.ini.trozanti-Linked"))).isSymLink());
    QStringList expected{"Config.ini", ".Config.ini.trozanti-Folder", ".Config.ini.trozanti-Linked",
                         ".Config.ini.trozanti-Fifo00", QString::fromStdString(IniLockName("Config.ini"))};
    for (const char* name : kept) {
        EXPECT_EQ(ReadBytes(PathOf(name)), name);
        expected << name;
    }
    expected.sort();
    QStringList entries = Entries();
    entries.sort();
    EXPECT_EQ(entries, expected);
}

// A save cut short on a file system that will not rename over a file can
// leave the last complete file under its set-aside name, with or without the
// new Config.ini beside it. The set-aside file is read in Config.ini's
// absence and put back by the next save, or goes once Config.ini is there;
// but only the program's own: anything else of that name is neither read
// nor touched.
TEST_F(IniFile, ASetAsideFileIsReadAndPutBackOnlyWhenItIsTheProgramsOwn)
{
    const std::string kOld = "; kept\n[BESTTIME]\nTime0=00:07\nName0=Ana\n";
    const std::string kNew = "; kept\n[BESTTIME]\nTime0=00:05\nName0=Eva\n";
    struct Case {
        const char* name;
        bool withConfig; // the new Config.ini took its place
        std::function<void(const std::string& aside)> make;
        const char* read; // Name0 at the next start
        bool asideStays;  // left as it was by the next save
    };
    const Case cases[] = {
        {"set aside alone", false, [&](const std::string& aside) { WriteBytes(aside, kOld); }, "Ana", false},
        {"set aside beside the new file", true, [&](const std::string& aside) { WriteBytes(aside, kOld); }, "Eva",
         false},
        {"a second name", false,
         [&](const std::string& aside) {
             WriteBytes(aside, kOld);
             ASSERT_EQ(::link(aside.c_str(), PathOf("elsewhere.ini").c_str()), 0);
         },
         "", true},
        {"a link", false,
         [&](const std::string& aside) {
             WriteBytes(PathOf("elsewhere.ini"), kOld);
             ASSERT_EQ(::symlink("elsewhere.ini", aside.c_str()), 0);
         },
         "", true},
        {"a link beside the new file", true,
         [&](const std::string& aside) {
             WriteBytes(PathOf("elsewhere.ini"), kOld);
             ASSERT_EQ(::symlink("elsewhere.ini", aside.c_str()), 0);
         },
         "Eva", true},
        {"a FIFO", false, [](const std::string& aside) { ASSERT_EQ(::mkfifo(aside.c_str(), 0600), 0); }, "", true},
    };
    const std::string path = PathOf("Config.ini");
    const std::string aside = PathOf(".Config.ini.trozanti-old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& entry : Entries())
            ASSERT_TRUE(QFile::remove(mDir.filePath(entry)));
        c.make(aside);
        if (c.withConfig)
            WriteBytes(path, kNew);
        const bool wasLink = QFileInfo(QString::fromStdString(aside)).isSymLink();
        const ino_t asideInode = InodeOf(aside);

        EXPECT_EQ(ReadIniValue("BESTTIME", "Name0", path), c.read);
        EXPECT_EQ(WriteIniValue("OPTIONS", "Board", " 2", path).State, IniSave::State::Saved);
        EXPECT_EQ(ReadIniValue("BESTTIME", "Name0", path), c.read);
        EXPECT_EQ(ReadIniValue("OPTIONS", "Board", path), "2");
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(aside)) ||
                      QFileInfo(QString::fromStdString(aside)).isSymLink(),
                  c.asideStays);
        if (c.asideStays) {
            EXPECT_EQ(QFileInfo(QString::fromStdString(aside)).isSymLink(), wasLink);
            EXPECT_EQ(InodeOf(aside), asideInode);
        } else {
            EXPECT_EQ(Entries(), (QStringList{QString::fromStdString(IniLockName("Config.ini")), "Config.ini"}));
        }
    }
}

TEST_F(IniFile, ReplacesTheFileRatherThanRewritingIt)
{
    const std::string path = PathOf("Config.ini");
    WriteBytes(path, "[OPTIONS]\nBoard= 1\n");
    const ino_t original = InodeOf(path);
    ASSERT_NE(original, 0u);

    WriteIniValue("OPTIONS", "Board", " 1", path);
    EXPECT_EQ(InodeOf(path), original) << "an unchanged file must not be written";

    WriteIniValue("OPTIONS", "Board", " 2", path);
    EXPECT_EQ(ReadBytes(path), "[OPTIONS]\nBoard= 2\n");
    EXPECT_NE(InodeOf(path), original) << "the new file must be renamed over the old one";
}

TEST_F(IniFile, FailedWritesLeaveThingsAsTheyWereAndThrowNothing)
{
    const std::string plain = PathOf("plain");
    const std::string plainBytes = "[S]\r\nK=1\r\n";
    WriteBytes(plain, plainBytes);
    const std::string folder = PathOf("Config.ini");
    ASSERT_TRUE(QDir(mDir.path()).mkdir("Config.ini"));
    WriteBytes(folder + "/inside", "keep");

    EXPECT_NO_THROW(WriteIniValue("S", "K", "2", plain + "/Config.ini"));
    EXPECT_NO_THROW(WriteIniValue("S", "K", "2", folder));
    EXPECT_NO_THROW(WriteIniValue("S", "K", "2", ""));

    EXPECT_EQ(ReadBytes(plain), plainBytes);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
    EXPECT_EQ(ReadBytes(folder + "/inside"), "keep");
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"inside"});
    EXPECT_EQ(Entries(), (QStringList{"Config.ini", "plain"}));
}

TEST_F(IniFile, NeverReplacesAFileItCouldNotRead)
{
    // A socket exists but cannot be opened, even by root.
    const std::string path = PathOf("Config.ini");
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    EXPECT_NO_THROW(WriteIniValue("OPTIONS", "Board", " 2", path));
    struct stat info = {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    close(fd);
}

// Another copy of the game in the middle of its write holds the lock.
int HoldLock(const std::string& lock)
{
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CREAT, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    return fd;
}

TEST_F(IniFile, WriteSkippedWhileAnotherCopyHoldsTheLock)
{
    const std::string path = PathOf("Config.ini");
    const std::string before = "[OPTIONS]\nBoard= 1\n";
    WriteBytes(path, before);
    const int otherCopy = HoldLock(PathOf(IniLockName("Config.ini").c_str()));

    EXPECT_NO_THROW(WriteIniValue("OPTIONS", "Board", " 2", path));
    EXPECT_EQ(ReadBytes(path), before);

    ::close(otherCopy);
    WriteIniValue("OPTIONS", "Board", " 2", path);
    EXPECT_EQ(ReadBytes(path), "[OPTIONS]\nBoard= 2\n");
}

TEST_F(IniFile, ALockHolderThatDiesLetsGoAtOnce)
{
    const std::string path = PathOf("Config.ini");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        HoldLock(PathOf(IniLockName("Config.ini").c_str()));
        ::pause(); // holds the lock until it is killed
        _exit(0);
    }
    usleep(50000);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    // Had the dead copy kept its lock, the write would be skipped.
    WriteIniValue("OPTIONS", "Board", " 2", path);
    EXPECT_EQ(ReadBytes(path), "[OPTIONS]\nBoard= 2\n");
}

TEST_F(IniFile, WritersAtTheSameTimeKeepEachOthersKeys)
{
    const std::string path = PathOf("Config.ini");
    constexpr int kWriters = 2;
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        std::latch start(kWriters);
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                start.arrive_and_wait();
                WriteIniValue("S", "R" + std::to_string(round) + "W" + std::to_string(w), "x", path);
            });
        }
        for (std::thread& t : writers)
            t.join();
    }
    for (int round = 0; round < kRounds; ++round) {
        for (int w = 0; w < kWriters; ++w) {
            const std::string key = "R" + std::to_string(round) + "W" + std::to_string(w);
            EXPECT_EQ(ReadIniValue("S", key, path), "x") << key;
        }
    }
}

TEST_F(IniFile, StoreOnAnUnusablePathStaysSilent)
{
    WriteBytes(PathOf("plain"), "x");
    SaidNotices said;
    IniConfigStore store(PathOf("plain/Config.ini"), said.Say());
    EXPECT_NO_THROW(store.WriteBatch([](IniEdit& file) { file.WriteIniValue("OPTIONS", "Board", " 2"); }));
    EXPECT_EQ(store.ReadIniValue("OPTIONS", "Board"), "");
    EXPECT_EQ(ReadBytes(PathOf("plain")), "x");
    EXPECT_TRUE(said.List().empty());
}

} // namespace
