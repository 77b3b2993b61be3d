#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// The program's settings file on disk, in place of the Windows profile
// functions. Nothing here throws or prints.

// Only a regular file of at most this size is ever read or replaced: a FIFO,
// a device or a huge file would block or swamp the game.
inline constexpr std::size_t kMaxIniFileBytes = 4 * 1024 * 1024;

// How long one batch of writes may wait for another copy of the game to
// finish its own: the window is frozen meanwhile.
inline constexpr std::chrono::milliseconds kIniLockWait{1000};

struct IniFileBytes {
    enum class State { Missing, Read, Unusable } State = State::Missing;
    std::string Bytes;
    std::string Problem; // why an unusable file cannot be used, in Spanish
};

// The whole file, read without ever blocking.
IniFileBytes ReadIniFile(const std::string& path);

enum class IniWrite { Saved, Busy, Failed };

// One transaction on the file: under a lock on the folder that really holds
// it (symlinks followed), shared with every other running copy and waited
// for at most lockWait, the file is read again, pEdit turns its bytes into
// the new ones, and these replace the file atomically when they differ.
// Busy: the lock could not be taken in time, nothing was read or written.
IniWrite UpdateIniFile(const std::string& path, const std::function<std::string(std::string_view)>& pEdit,
                       std::chrono::milliseconds lockWait = kIniLockWait);

// The value of key in section of the INI file at path, or "" when the file,
// the section or the key is missing or the file cannot be used.
std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& path);

// Sets key in section of the INI file at path, as a transaction of its own,
// leaving every other byte of the file as it was.
void WriteIniValue(std::string_view section, std::string_view key, std::string_view value, const std::string& path);
