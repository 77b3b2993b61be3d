// A stand-in for a running copy of the game that saves: the crash, race and
// fault tests start it as a separate program, as a second copy would be.
// Each write is one transaction, as the game's are; one that finds the file
// locked is tried again, as the game keeps it for its next write.
//   ini_writer PATH records          time and name keys together, counting up, forever
//   ini_writer PATH keys SECTION N   keys K0..K(N-1) of SECTION, once each
//   ini_writer PATH options VALUE N  the five OPTIONS keys, all set to VALUE, N times
//   ini_writer PATH set SECTION KEY VALUE   one key, once; exits 0 only when it was saved
//                                           (and says on stderr a problem it met)
//   ini_writer PATH get SECTION KEY         prints one key's value, read as the game starts
// --without-proc before PATH runs it where /proc is not mounted, as in a
// minimal container (root only: a mount namespace of its own).
#include "config/IniFile.h"
#include "config/IniText.h"
#include "tests/support/IniFileValues.h"

#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <string>
#include <sys/mount.h>

namespace {

IniSave Save(const std::string& path, const std::function<std::string(std::string)>& edit)
{
    for (;;) {
        IniSave result = UpdateIniFile(path, [&](std::string_view bytes) { return edit(std::string(bytes)); });
        if (result.State != IniSave::State::Busy) {
            return result;
        }
    }
}

} // namespace

// An empty file system over /proc, in a mount namespace of this process's
// own: only this process sees /proc empty.
bool HideProc()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/proc", nullptr, MS_PRIVATE, nullptr) == 0 &&
           ::mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") == 0;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--without-proc") {
        if (!HideProc()) {
            std::perror("ini_writer: cannot hide /proc");
            return 3;
        }
        --argc;
        ++argv;
    }
    if (argc < 3) {
        return 2;
    }
    const std::string path = argv[1];
    const std::string mode = argv[2];
    if (mode == "records") {
        // Counts up from the last record, as a record is stored.
        for (long n = std::atol(ReadIniValue("BESTTIME", "Name0", path).c_str()) + 1;; ++n) {
            Save(path, [n](std::string bytes) {
                bytes = ReplaceIniValue(bytes, "BESTTIME", "Time0", std::to_string(n));
                return ReplaceIniValue(bytes, "BESTTIME", "Name0", std::to_string(n));
            });
        }
    }
    if (mode == "keys" && argc == 5) {
        const int intKeys = std::atoi(argv[4]);
        for (int i = 0; i < intKeys; ++i) {
            Save(path, [&](const std::string& bytes) {
                return ReplaceIniValue(bytes, argv[3], "K" + std::to_string(i), std::to_string(i * 7));
            });
        }
        return 0;
    }
    if (mode == "options" && argc == 5) {
        const std::string value = argv[3];
        for (int round = std::atoi(argv[4]); round > 0; --round) {
            Save(path, [&](std::string bytes) {
                for (const char* key : {"Board", "BoardCols", "BoardRows", "BoardMines", "CounterClock"}) {
                    bytes = ReplaceIniValue(bytes, "OPTIONS", key, value);
                }
                return bytes;
            });
        }
        return 0;
    }
    if (mode == "get" && argc == 5) {
        std::printf("%s\n", ReadIniValue(argv[3], argv[4], path).c_str());
        return 0;
    }
    if (mode == "set" && argc == 6) {
        const IniSave result =
            Save(path, [&](const std::string& bytes) { return ReplaceIniValue(bytes, argv[3], argv[4], argv[5]); });
        if (result.Problem.Code != IniProblemCode::None) {
            std::fprintf(stderr, "ini_writer: problem %d at %s\n", static_cast<int>(result.Problem.Code),
                         result.Problem.Path.c_str());
        }
        return result.State == IniSave::State::Saved ? 0 : 1;
    }
    return 2;
}
