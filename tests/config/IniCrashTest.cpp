// Config.ini under the worst a desktop does to it: a writer killed at any
// moment, and two copies of the game writing at once.
#include "config/APIs.h"
#include "config/IniText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace

TEST(IniCrash, AWriterKilledAtAnyMomentLeavesEachKeyOldOrNew)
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
        // Each key holds its old or its new value: the time is at most one
        // write ahead of the name, and nothing ever goes back.
        ASSERT_TRUE(lngTime == lngName || lngTime == lngName + 1) << strTime << " " << strName;
        ASSERT_GE(lngName, lngLast);
        lngLast = lngName;
        ASSERT_EQ(LookupIniValue(bytes, "OTHER", "Key"), "kept");
    }
    RecordProperty("records_stored", static_cast<int>(lngLast));
    // Whatever the last kill left behind, the next copy of the game saves.
    WriteIniValue("BESTTIME", "Name0", "Ana", path);
    EXPECT_EQ(ReadIniValue("BESTTIME", "Name0", path), "Ana");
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
    // Nothing left beside the file but the file itself.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}
