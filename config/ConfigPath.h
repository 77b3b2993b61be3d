#pragma once

#include <string>

// Where Config.ini lives, decided once at start-up: beside the program only
// when it runs in its build folder (one that CMake configured) and can keep a
// Config.ini there, as the Windows game did; anywhere else, installed by
// `cmake --install` or by the package and whoever runs it, in the user's
// configuration folder, $XDG_CONFIG_HOME/trozanti/Config.ini. Nothing is
// created here; the first write makes the per-user folder.
std::string ChooseConfigPath(const std::string& programFolder);
