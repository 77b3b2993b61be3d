// Whose files the settings code may write: the running user's own, never
// another user's, never one its owner made read-only, and never through a
// symlink that another user placed. One small folder per case; every file
// in it is compared before and after a start and a save.
#include "config/IniConfigStore.h"
#include "config/IniFile.h"
#include "tests/support/IniFileValues.h"
#include "tests/support/SaidNotices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

uid_t Nobody()
{
    const passwd* user = ::getpwnam("nobody");
    return user != nullptr ? user->pw_uid : 0;
}

void Write(const fs::path& path, const std::string& bytes, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, static_cast<fs::perms>(mode));
}

// Every entry under folder: kind, owner, mode, link target and bytes.
std::map<std::string, std::string> Everything(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info = {};
        ::lstat(entry.path().c_str(), &info);
        std::ostringstream what;
        what << std::oct << info.st_mode << std::dec << ' ' << info.st_uid;
        if (S_ISLNK(info.st_mode))
            what << " -> " << fs::read_symlink(entry.path()).string();
        if (S_ISREG(info.st_mode))
            what << ' ' << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        entries[fs::relative(entry.path(), folder).string()] = what.str();
    }
    return entries;
}

const std::string kStored = "[OPTIONS]\r\nBoard= 2\r\n";

struct Case {
    const char* name;
    bool needsRoot; // to make files of another user's
    // Makes the case in folder, where the game's file is folder/game/Config.ini.
    std::function<void(const fs::path& folder)> make;
    const char* read;       // the value of Board the start reads
    IniProblemCode problem; // what the one notice says; None: a save goes through
    const char* where;      // the path it names, under folder
    bool saidAtStart;       // nothing could be read: said when the store opens
};

const Case kCases[] = {
    {"read-only file", false, [](const fs::path& f) { Write(f / "game/Config.ini", kStored, 0444); }, "2",
     IniProblemCode::ReadOnly, "game/Config.ini", false},
    {"file with no write permission for its owner, group-writable", false,
     [](const fs::path& f) { Write(f / "game/Config.ini", kStored, 0464); }, "2", IniProblemCode::ReadOnly,
     "game/Config.ini", false},
    {"own link to own file", false,
     [](const fs::path& f) {
         Write(f / "real.ini", kStored);
         fs::create_symlink("../real.ini", f / "game/Config.ini");
     },
     "2", IniProblemCode::None, nullptr, false},
    {"file with a second name", false,
     [](const fs::path& f) {
         Write(f / "game/Config.ini", kStored);
         fs::create_hard_link(f / "game/Config.ini", f / "elsewhere.ini");
     },
     "2", IniProblemCode::SeveralNames, "game/Config.ini", false},
    {"folder others may write", false,
     [](const fs::path& f) {
         Write(f / "game/Config.ini", kStored);
         fs::permissions(f / "game", static_cast<fs::perms>(0777));
     },
     "2", IniProblemCode::SharedFolder, "game/Config.ini", false},
    // As /tmp: anyone may add names, but only their own may they remove.
    {"sticky folder others may write", false,
     [](const fs::path& f) {
         Write(f / "game/Config.ini", kStored);
         fs::permissions(f / "game", static_cast<fs::perms>(01777));
     },
     "2", IniProblemCode::None, nullptr, false},
    {"another user's file", true,
     [](const fs::path& f) {
         Write(f / "game/Config.ini", kStored);
         ASSERT_EQ(::chown((f / "game/Config.ini").c_str(), Nobody(), 0), 0);
     },
     "2", IniProblemCode::OthersFile, "game/Config.ini", false},
    {"another user's link to a root-only file", true,
     [](const fs::path& f) {
         fs::create_directory(f / "secret");
         fs::permissions(f / "secret", fs::perms::owner_all);
         Write(f / "secret/shadowlike", "root:x:0:0::/root:/bin/sh\n", 0600);
         Write(f / "secret/shadowlike.bak001", "root's\n");
         fs::create_symlink(f / "secret/shadowlike", f / "game/Config.ini");
         ASSERT_EQ(::lchown((f / "game/Config.ini").c_str(), Nobody(), 0), 0);
     },
     "", IniProblemCode::ForeignLink, "game/Config.ini", true},
    {"another user's link to a missing file", true,
     [](const fs::path& f) {
         fs::create_symlink(f / "planted.ini", f / "game/Config.ini");
         ASSERT_EQ(::lchown((f / "game/Config.ini").c_str(), Nobody(), 0), 0);
     },
     "", IniProblemCode::ForeignLink, "game/Config.ini", true},
    {"another user's link to a folder on the way", true,
     [](const fs::path& f) {
         fs::create_directory(f / "theirs");
         Write(f / "theirs/Config.ini", kStored);
         fs::remove(f / "game");
         fs::create_directory_symlink(f / "theirs", f / "game");
         ASSERT_EQ(::lchown((f / "game").c_str(), Nobody(), 0), 0);
     },
     "", IniProblemCode::ForeignLink, "game", true},
    {"folder of another user's", true,
     [](const fs::path& f) {
         Write(f / "game/Config.ini", kStored);
         ASSERT_EQ(::chown((f / "game").c_str(), Nobody(), 0), 0);
     },
     "2", IniProblemCode::SharedFolder, "game/Config.ini", false},
    // Anyone may add a name to a sticky folder: the lock's, to hold up saves.
    {"another user's lock in a sticky folder", true,
     [](const fs::path& f) {
         Write(f / "game/Config.ini", kStored);
         Write(f / "game/.Config.ini.trozanti-lock", "", 0666);
         ASSERT_EQ(::chown((f / "game/.Config.ini.trozanti-lock").c_str(), Nobody(), 0), 0);
         fs::permissions(f / "game", static_cast<fs::perms>(01777));
     },
     "2", IniProblemCode::OthersFile, "game/.Config.ini.trozanti-lock", false},
    {"a link in the lock's place", false,
     [](const fs::path& f) {
         Write(f / "game/Config.ini", kStored);
         Write(f / "elsewhere", "");
         fs::create_symlink("../elsewhere", f / "game/.Config.ini.trozanti-lock");
     },
     "2", IniProblemCode::NotRegularFile, "game/.Config.ini.trozanti-lock", false},
    {"root's link", true,
     [](const fs::path& f) {
         Write(f / "real.ini", kStored);
         fs::create_symlink(f / "real.ini", f / "game/Config.ini");
     },
     "2", IniProblemCode::None, nullptr, false},
};

class IniOwnership : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override
    {
        if (GetParam().needsRoot && ::geteuid() != 0)
            GTEST_SKIP() << "only root can make another user's files";
        if (GetParam().needsRoot && Nobody() == 0)
            GTEST_SKIP() << "no user 'nobody' here";
        ASSERT_TRUE(mDir.isValid());
        mFolder = mDir.path().toStdString();
        fs::create_directory(mFolder / "game");
        GetParam().make(mFolder);
    }

    QTemporaryDir mDir;
    fs::path mFolder;
};

TEST_P(IniOwnership, ReadsWhatItMayWritesOnlyItsOwnAndSaysSoOnce)
{
    const Case& c = GetParam();
    const std::string path = (mFolder / "game/Config.ini").string();
    const auto before = Everything(mFolder);
    const bool wasLink = fs::is_symlink(path);

    SaidNotices said;
    IniConfigStore store(path, said.Say());
    const std::size_t atStart = said.List().size();
    EXPECT_EQ(store.ReadIniValue("OPTIONS", "Board"), c.read);
    store.WriteBatch([](IniEdit& file) { file.WriteIniValue("OPTIONS", "Board", " 1"); });
    store.WriteBatch([](IniEdit& file) { file.WriteIniValue("BESTTIME", "Time0", "00:07"); });

    if (c.problem == IniProblemCode::None) {
        EXPECT_TRUE(said.List().empty());
        EXPECT_EQ(ReadIniValue("OPTIONS", "Board", path), "1");
        EXPECT_EQ(ReadIniValue("BESTTIME", "Time0", path), "00:07");
        EXPECT_EQ(fs::is_symlink(path), wasLink) << "a link stays a link";
        return;
    }
    ASSERT_EQ(said.List().size(), 1u);
    EXPECT_EQ(atStart, c.saidAtStart ? 1u : 0u);
    const IniNotice& notice = said.List()[0];
    EXPECT_EQ(notice.What, c.saidAtStart ? IniNotice::Kind::PlaysOnDefaults : IniNotice::Kind::SavesDropped);
    EXPECT_EQ(notice.Problem.Code, c.problem);
    EXPECT_EQ(notice.Problem.Path, (mFolder / c.where).string());
    EXPECT_EQ(Everything(mFolder), before);
    EXPECT_EQ(UpdateIniFile(path, [](std::string_view) { return std::string("[OPTIONS]\nBoard= 3\n"); }).State,
              IniSave::State::Refused);
    EXPECT_EQ(Everything(mFolder), before);
}

// A player who is not root follows root's links on the way (as a system's
// /home -> var/home), and not another user's, nor takes turns through
// another user's lock: as nobody, in a child process.
TEST(IniOwnershipAsPlayer, FollowsRootsLinksAndNoOtherUsers)
{
    if (::geteuid() != 0 || Nobody() == 0)
        GTEST_SKIP() << "needs root and a user 'nobody' to play as";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path folder = dir.path().toStdString();
    fs::permissions(folder, static_cast<fs::perms>(0755));
    fs::create_directories(folder / "var/home");
    ASSERT_EQ(::chown((folder / "var/home").c_str(), Nobody(), 0), 0);
    fs::create_directory_symlink("var/home", folder / "home"); // root's
    // Another user's link, here one of user 12345's.
    fs::create_directory_symlink(folder / "var/home", folder / "other");
    ASSERT_EQ(::lchown((folder / "other").c_str(), 12345, 12345), 0);
    // A sticky folder that all may write, where user 12345 took the lock's
    // name first, with a file the player cannot even open.
    fs::create_directory(folder / "shared");
    fs::permissions(folder / "shared", static_cast<fs::perms>(01777));
    Write(folder / "shared/Config.ini", "[OPTIONS]\nBoard= 1\n");
    ASSERT_EQ(::chown((folder / "shared/Config.ini").c_str(), Nobody(), 0), 0);
    Write(folder / "shared/.Config.ini.trozanti-lock", "", 0600);
    ASSERT_EQ(::chown((folder / "shared/.Config.ini.trozanti-lock").c_str(), 12345, 12345), 0);

    struct Walk {
        fs::path path;
        enum IniSave::State state;
        IniProblemCode problem;
    };
    const Walk walks[] = {
        {folder / "home/trozanti/Config.ini", IniSave::State::Saved, IniProblemCode::None},
        {folder / "other/trozanti/Config.ini", IniSave::State::Refused, IniProblemCode::ForeignLink},
        {folder / "shared/Config.ini", IniSave::State::Refused, IniProblemCode::OthersFile},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.path.string());
        int result[2];
        ASSERT_EQ(::pipe(result), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const IniSave save = ::setgid(65534) == 0 && ::setuid(Nobody()) == 0
                                     ? WriteIniValue("OPTIONS", "Board", " 2", walk.path.string())
                                     : IniSave{IniSave::State::Failed, {}};
            const int said[2] = {static_cast<int>(save.State), static_cast<int>(save.Problem.Code)};
            _exit(::write(result[1], said, sizeof said) == sizeof said ? 0 : 1);
        }
        ::close(result[1]);
        int said[2] = {-1, -1};
        EXPECT_EQ(::read(result[0], said, sizeof said), static_cast<ssize_t>(sizeof said));
        ::close(result[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(said[0], static_cast<int>(walk.state));
        EXPECT_EQ(said[1], static_cast<int>(walk.problem));
    }
    EXPECT_EQ(ReadIniValue("OPTIONS", "Board", (folder / "var/home/trozanti/Config.ini").string()), "2");
    EXPECT_EQ(ReadIniValue("OPTIONS", "Board", (folder / "shared/Config.ini").string()), "1") << "left as it was";
    struct stat info = {};
    ASSERT_EQ(::stat((folder / "var/home/trozanti").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, Nobody()) << "the player's own folder";
}

std::string CaseName(const testing::TestParamInfo<Case>& param)
{
    std::string name = param.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Folders, IniOwnership, testing::ValuesIn(kCases), CaseName);

} // namespace
