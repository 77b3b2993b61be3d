#include "config/ConfigPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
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

TEST_F(IniConfigPath, WritableProgramFolderIsUsedAndLeftUntouched)
{
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), ProgramFolder() + "/Config.ini");
    EXPECT_TRUE(ProgramEntries().isEmpty());

    QFile existing(mProgram.filePath("Config.ini"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), ProgramFolder() + "/Config.ini");
    EXPECT_EQ(ProgramEntries(), QStringList{"Config.ini"});
}

TEST_F(IniConfigPath, FallsBackToTheUserFolderWithoutCreatingIt)
{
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

TEST_F(IniConfigPath, ReadOnlyFileInProgramFolderFallsBack)
{
    const QString file = mProgram.filePath("Config.ini");
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ASSERT_TRUE(existing.setPermissions(QFile::ReadOwner));
    if (access(file.toLocal8Bit().constData(), W_OK) == 0)
        GTEST_SKIP() << "this user can write any file, so a read-only one cannot be made";
    EXPECT_EQ(ChooseConfigPath(ProgramFolder()), UserFile());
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

} // namespace
