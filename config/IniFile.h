#pragma once

#include "config/IniProblem.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// The program's settings file on disk, in place of the Windows profile
// functions. Nothing here throws or prints.
//
// Only the running user's own files are used: a symlink on the way is
// followed only when this user or root owns it and it has one name, as the
// kernel's protected symlinks rule has it; a file is replaced only when it
// is a regular file of this user's with one name, whose mode lets its owner
// write it, or is made anew; and only in a folder where no other user can
// rename or remove names.

// A settings file holds a few hundred bytes. Up to 4 MiB of anyone's text is
// read and saved; the room above that is for the game's own keys, so that
// what a save adds still reads at the next start. One rule for both ways: a
// file read holds at most this much, and so does a file written.
inline constexpr std::size_t kIniKeysRoom = 64 * 1024;
inline constexpr std::size_t kMaxIniFileBytes = 4 * 1024 * 1024 + kIniKeysRoom;

// How long one batch of writes may wait for another copy of the game to
// finish its own: the window is frozen meanwhile.
inline constexpr std::chrono::milliseconds kIniLockWait{1000};

struct IniFileBytes {
    enum class State { Missing, Read, Unusable } State = State::Missing;
    std::string Bytes;
    IniProblem Problem; // why an unusable file cannot be used
};

// The whole file, read without ever blocking.
IniFileBytes ReadIniFile(const std::string& path);

struct IniSave {
    // Busy: the lock could not be taken in time, nothing was read or written.
    // Refused: the file is not one this program may write; Problem says why.
    // Failed: the system would not take the new file (a full disk, say).
    // Saved with a Problem: saved, without what the Problem names.
    enum class State { Saved, Busy, Failed, Refused } State = State::Saved;
    IniProblem Problem;
};

// The hidden file beside the file called name through which running copies
// take turns: the program's own, empty, and readable by its owner alone.
std::string IniLockName(std::string_view name);

// One transaction on the file: under a lock beside it in the folder that
// really holds it, shared with every other running copy of this user's and
// waited for at most lockWait, the file is read again, pEdit turns its bytes
// into the new ones, and these replace the file atomically when they differ.
IniSave UpdateIniFile(const std::string& path, const std::function<std::string(std::string_view)>& pEdit,
                      std::chrono::milliseconds lockWait = kIniLockWait);
