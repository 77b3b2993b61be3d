// A stand-in for a running copy of the game that saves: the crash and race
// tests start it as a separate program, as a second copy would be.
//   ini_writer PATH records      time key then name key, counting up, forever
//   ini_writer PATH keys SECTION N   keys K0..K(N-1) of SECTION, once each
#include "config/APIs.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 2;
    }
    const std::string path = argv[1];
    const std::string mode = argv[2];
    if (mode == "records") {
        // Counts up from the last whole record, as a record is stored.
        for (long n = std::atol(ReadIniValue("BESTTIME", "Name0", path).c_str()) + 1;; ++n) {
            WriteIniValue("BESTTIME", "Time0", std::to_string(n), path);
            WriteIniValue("BESTTIME", "Name0", std::to_string(n), path);
        }
    }
    if (mode == "keys" && argc == 5) {
        const int intKeys = std::atoi(argv[4]);
        for (int i = 0; i < intKeys; ++i) {
            WriteIniValue(argv[3], "K" + std::to_string(i), std::to_string(i * 7), path);
        }
        return 0;
    }
    return 2;
}
