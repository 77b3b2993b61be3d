// Drives the game's own Config.ini code as an installed program would, with a
// given program folder, so a script can check where records go and that they
// come back:
//   config_probe path  FOLDER                    the Config.ini chosen
//   config_probe store FOLDER LEVEL TIME NAME    takes a best-time record
//   config_probe read  FOLDER                    the settings start-up reads
#include "config/ConfigPath.h"
#include "config/IniConfigStore.h"
#include "core/BestTimes.h"
#include "core/Globals.h"
#include "core/Startup.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

namespace {

int Usage()
{
    std::cerr << "usage: config_probe path FOLDER | store FOLDER LEVEL TIME NAME | read FOLDER\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return Usage();
    }
    const std::string_view command = argv[1];
    IniConfigStore store(ChooseConfigPath(argv[2]), [](const IniNotice& notice) {
        std::cerr << "config_probe: notice " << static_cast<int>(notice.What) << " problem "
                  << static_cast<int>(notice.Problem.Code) << ' ' << notice.Problem.Path << '\n';
    });
    if (command == "path" && argc == 3) {
        std::cout << store.Path() << '\n';
        return 0;
    }
    if (command == "store" && argc == 6) {
        const int level = std::stoi(argv[3]);
        if (level < kLevelBeginner || level > kLevelExpert) {
            std::cerr << "no record is kept for level " << level << '\n';
            return 2;
        }
        StoreBestTime(store, static_cast<std::int16_t>(level), {argv[4], argv[5]});
        std::cout << store.Path() << '\n';
        return 0;
    }
    if (command == "read" && argc == 3) {
        ReadSettings(store);
        std::cout << "Board=" << gintBoard << '\n';
        for (std::size_t k = 0; k < gstrBestTimes.size(); ++k) {
            std::cout << "Best" << k << '=' << gstrBestTimes[k] << ' ' << gstrBestNames[k] << '\n';
        }
        return 0;
    }
    return Usage();
}
