#pragma once

#include <string>

// Where Config.ini lives, decided once at start-up: beside the program when
// that folder lets us write it (as the Windows game did), else in the user's
// configuration folder, $XDG_CONFIG_HOME/trozanti/Config.ini. Nothing is
// created here; the first write makes the per-user folder.
std::string ChooseConfigPath(const std::string& programFolder);
