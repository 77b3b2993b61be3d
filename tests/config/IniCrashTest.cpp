// Config.ini under the worst a desktop does to it: a writer killed at any
// moment, and two copies of the game writing at once.
#include "config/IniFile.h"
#include "config/IniText.h"
#include "tests/support/IniFileValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Other programs' sections and comments, which no write may disturb.
const std::string kNeighbours = "; hand-written comment\r\n[OTHER]\r\nKey=kept\r\n";

// Starts the writer program with these arguments; returns its pid.
pid_t StartWriter(std::vector<std::string> args)
{
    args.insert(args.begin(), TROZANTI_INI_WRITER);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawn(&pid, TROZANTI_INI_WRITER, nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// What is in folder besides the lock the copies take turns through.
QStringList Entries(const QString& folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.removeOne(QString::fromStdString(IniLockName("Config.ini")));
    return entries;
}

int WaitFor(pid_t child)
{
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(IniCrash, AWriterKilledAtAnyMomentLeavesTheRecordWholeAndNoTemporaryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Config.ini").toStdString();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = kNeighbours + "[BESTTIME]\r\nTime0=0\r\nName0=0\r\n";
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::mt19937 random(2026);
    long lngLast = 0;
    for (int round = 0; round < 1000; ++round) {
        const pid_t child = StartWriter({path, "records"});
        ASSERT_NE(child, -1);
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const std::string bytes = ReadBytes(path);
        ASSERT_EQ(bytes.compare(0, kNeighbours.size(), kNeighbours), 0) << "round " << round << ":\n" << bytes;
        const std::string strTime = LookupIniValue(bytes, "BESTTIME", "Time0");
        const std::string strName = LookupIniValue(bytes, "BESTTIME", "Name0");
        ASSERT_FALSE(strTime.empty()) << "round " << round << ":\n" << bytes;
        const long lngTime = std::stol(strTime);
        const long lngName = std::stol(strName);
        // Time and name are one write: never torn apart, never going back.
        ASSERT_EQ(lngTime, lngName) << "round " << round;
        ASSERT_GE(lngName, lngLast);
        lngLast = lngName;
        ASSERT_EQ(LookupIniValue(bytes, "OTHER", "Key"), "kept");
        // A temporary file a killed writer left is removed by the next one
        // that takes the lock, so at most the last kill's is ever there.
        const int intLeftovers = static_cast<int>(Entries(dir.path()).size()) - 1;
        ASSERT_LE(intLeftovers, 1) << "round " << round << ": " << Entries(dir.path()).join(' ').toStdString();
    }
    RecordProperty("records_stored", static_cast<int>(lngLast));
    // Whatever the last kill left behind, the next copy of the game saves,
    // and removes it.
    WriteIniValue("BESTTIME", "Name0", "Ana", path);
    EXPECT_EQ(ReadIniValue("BESTTIME", "Name0", path), "Ana");
    EXPECT_EQ(Entries(dir.path()), QStringList{"Config.ini"});
}

TEST(IniCrash, TwoCopiesWritingAtOnceLoseNoKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Config.ini").toStdString();
    constexpr int kWrites = 1000;
    const pid_t children[2] = {StartWriter({path, "keys", "COPY0", std::to_string(kWrites)}),
                               StartWriter({path, "keys", "COPY1", std::to_string(kWrites)})};
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string bytes = ReadBytes(path);
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < kWrites; ++i) {
            ASSERT_EQ(LookupIniValue(bytes, "COPY" + std::to_string(copy), "K" + std::to_string(i)),
                      std::to_string(i * 7))
                << "copy " << copy << " key " << i;
        }
    }
    // Nothing left beside the file but the file itself (and the lock).
    EXPECT_EQ(Entries(dir.path()), QStringList{"Config.ini"});
}

// Two copies closing at once: whoever saves last, the file holds one copy's
// five options, never a mix of both.
TEST(IniCrash, TwoCopiesClosingAtOnceLeaveOneWholeSetOfOptions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Config.ini").toStdString();
    const pid_t children[2] = {StartWriter({path, "options", "A", "300"}), StartWriter({path, "options", "B", "300"})};
    int intReads = 0;
    for (bool blnRunning = true; blnRunning; ++intReads) {
        blnRunning = waitpid(children[0], nullptr, WNOHANG) == 0 || waitpid(children[1], nullptr, WNOHANG) == 0;
        const std::string bytes = ReadBytes(path);
        const std::string strBoard = LookupIniValue(bytes, "OPTIONS", "Board");
        for (const char* key : {"BoardCols", "BoardRows", "BoardMines", "CounterClock"}) {
            ASSERT_EQ(LookupIniValue(bytes, "OPTIONS", key), strBoard) << key << " in read " << intReads;
        }
    }
    // Reaped above, or still to be reaped here: either way both are gone.
    for (const pid_t child : children) {
        waitpid(child, nullptr, 0);
    }
    EXPECT_GT(intReads, 1);
}

// Two program folders whose Config.ini are symlinks to one file: both take
// the lock of the folder that really holds it, so neither loses a key, and
// the links stay links.
TEST(IniCrash, TwoLinksToOneFileWrittenAtOnceLoseNoKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("real") && QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b"));
    const std::string real = dir.filePath("real/Config.ini").toStdString();
    ASSERT_TRUE(QFile(QString::fromStdString(real)).open(QIODevice::WriteOnly));
    const std::string links[2] = {dir.filePath("a/Config.ini").toStdString(),
                                  dir.filePath("b/Config.ini").toStdString()};
    ASSERT_EQ(symlink(real.c_str(), links[0].c_str()), 0);
    // The second by a relative path, with a symlinked folder on the way.
    ASSERT_EQ(symlink("../real", dir.filePath("b/via").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("via/Config.ini", links[1].c_str()), 0);

    constexpr int kWrites = 300;
    const pid_t children[2] = {StartWriter({links[0], "keys", "A", std::to_string(kWrites)}),
                               StartWriter({links[1], "keys", "B", std::to_string(kWrites)})};
    for (const pid_t child : children) {
        ASSERT_EQ(WaitFor(child), 0);
    }
    const std::string bytes = ReadBytes(real);
    int intKept = 0;
    for (const char* section : {"A", "B"}) {
        for (int i = 0; i < kWrites; ++i) {
            intKept += LookupIniValue(bytes, section, "K" + std::to_string(i)) == std::to_string(i * 7) ? 1 : 0;
        }
    }
    EXPECT_EQ(intKept, 2 * kWrites);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(links[0])).isSymLink());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(links[1])).isSymLink());
    EXPECT_EQ(Entries(dir.filePath("real")), QStringList{"Config.ini"});
}
