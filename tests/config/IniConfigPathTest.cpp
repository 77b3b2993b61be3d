#include "config/ConfigPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

// Sets or clears an environment variable for one test and puts it back after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* mName;
    std::optional<std::string> mOld;
};

class IniConfigPath : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(mProgram.isValid());
        ASSERT_TRUE(mUser.isValid());
    }

    std::string ProgramFolder() const { return mProgram.path().toStdString(); }
    std::string UserFile() const { return mUser.path().toStdString() + "/trozanti/Config.ini"; }

    QStringList ProgramEntries() const
    {
        return QDir(mProgram.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir mProgram;
    QTemporaryDir mUser;
    ScopedEnv mXdg{"XDG_CONFIG_HOME", mUser.path().toStdString()};
};

void MakeFile(const QString& path, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

TEST_F(IniConfigPath, ABuildFolderIsUsedAndLeftUntouched)
{
    MakeFile(mProgram.filePath("CMakeCache.txt"));
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), ProgramFolder() + "/Config.ini");
    EXPECT_EQ(ProgramEntries(), QStringList{"CMakeCache.txt"});

    MakeFile(mProgram.filePath("Config.ini"));
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), ProgramFolder() + "/Config.ini");
    EXPECT_EQ(ProgramEntries(), (QStringList{"CMakeCache.txt", "Config.ini"}));
}

// An installed game, by `cmake --install` or the package, whoever runs it:
// even a writable folder and a Config.ini already there are not its own.
TEST_F(IniConfigPath, AnInstalledProgramKeepsToTheUserFile)
{
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), UserFile());
    MakeFile(mProgram.filePath("Config.ini"));
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), UserFile());
    EXPECT_EQ(ProgramEntries(), QStringList{"Config.ini"});
}

// Beside the program the game must be able to read, write and lock.
TEST_F(IniConfigPath, ABuildFolderItCannotUseFallsBack)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads and lists whatever its permissions say";
    MakeFile(mProgram.filePath("CMakeCache.txt"));
    MakeFile(mProgram.filePath("Config.ini"), QFile::WriteOwner);
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), UserFile()) << "a Config.ini it can write but not read";
    ASSERT_TRUE(QFile::remove(mProgram.filePath("Config.ini")));

    ASSERT_TRUE(QFile::setPermissions(mProgram.path(), QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), UserFile()) << "a folder it cannot list";
    ASSERT_TRUE(QFile::setPermissions(mProgram.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST_F(IniConfigPath, FallsBackToTheUserFolderWithoutCreatingIt)
{
    MakeFile(mProgram.filePath("CMakeCache.txt"));
    ASSERT_TRUE(QDir(mProgram.path()).mkdir("Config.ini"));
    const std::string programFolders[] = {
        ProgramFolder() + "/missing",
        // Nobody, not even root, can create files in /proc.
        "/proc",
        // A folder in the way of the file.
        ProgramFolder(),
    };
    for (const std::string& folder : programFolders) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(ChooseConfigPath(folder), UserFile());
    }
    EXPECT_FALSE(QFileInfo::exists(mUser.filePath("trozanti")));
    EXPECT_FALSE(QFileInfo::exists(mProgram.filePath("missing")));
}

// A player who made their Config.ini read-only protects it: the game still
// plays with it (and leaves it as it is), for root as for anyone else.
TEST_F(IniConfigPath, APlayersReadOnlyFileInTheBuildFolderIsStillUsed)
{
    MakeFile(mProgram.filePath("CMakeCache.txt"));
    MakeFile(mProgram.filePath("Config.ini"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), ProgramFolder() + "/Config.ini");
}

TEST_F(IniConfigPath, UserFolderFollowsXdgRules)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::string homeFile = home.path().toStdString() + "/.config/trozanti/Config.ini";
    ScopedEnv homeEnv("HOME", home.path().toStdString());

    struct XdgCase {
        const char* name;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const XdgCase cases[] = {
        {"absolute", mUser.path().toStdString(), UserFile()},
        {"trailing slash", mUser.path().toStdString() + "/", UserFile()},
        {"unset", std::nullopt, homeFile},
        {"empty", "", homeFile},
        {"relative", "relative/config", homeFile},
    };
    for (const XdgCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(ChooseConfigPath(ProgramFolder() + "/missing"), c.expected);
    }
    EXPECT_FALSE(QFileInfo::exists(home.filePath(".config")));
}

// A HOME that is set but empty is no home at all: the user's own, from the
// user database, as when it is unset, and never the root folder.
TEST_F(IniConfigPath, AnEmptyHomeCountsAsUnset)
{
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const std::string expected = std::string(user->pw_dir) + "/.config/trozanti/Config.ini";
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    for (const std::optional<std::string>& home : {std::optional<std::string>(), std::optional<std::string>("")}) {
        SCOPED_TRACE(home ? "empty" : "unset");
        ScopedEnv homeEnv("HOME", home);
        EXPECT_EQ(ChooseConfigPath(ProgramFolder() + "/missing"), expected);
    }
}

// The folders' names are bytes, whatever the locale: one that is not UTF-8
// (Latin-1 "h\xE9") leads to itself, not to a look-alike.
TEST_F(IniConfigPath, FolderNamesStayAsTheEnvironmentGaveThem)
{
    const std::string latin1 = "/nonexistent/h\xE9";
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
        ScopedEnv home("HOME", latin1);
        EXPECT_EQ(ChooseConfigPath(ProgramFolder()), latin1 + "/.config/trozanti/Config.ini");
    }
    ScopedEnv xdg("XDG_CONFIG_HOME", latin1 + "//config/");
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), latin1 + "/config/trozanti/Config.ini");
}

} // namespace
