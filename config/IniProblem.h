#pragma once

#include <string>

// Why the settings file cannot be read or saved. config/ says what went
// wrong and where; the interface words it, in the player's language.
enum class IniProblemCode {
    None,
    ForeignLink,     // Path is a symlink of another user's on the way
    SeveralNames,    // Path, a file or a link, has other names (hard links)
    OthersFolder,    // Path, a folder to make, would be in another user's folder
    SharedFolder,    // another user can rename or remove what is in the file's folder
    CannotOpen,      // Error says why
    CannotRead,      // Error says why
    NotRegularFile,  // a FIFO, a device, a folder...
    TooLarge,        // more than the file may hold
    WouldBeTooLarge, // the save would make it so
    OthersFile,      // another user's file: read, never replaced
    ReadOnly,        // its owner took away the write permission
    Locked,          // another copy of the game held the lock to the end
    ModesNotKept,    // saved, but the file system keeps no permissions
};

struct IniProblem {
    IniProblemCode Code = IniProblemCode::None;
    std::string Path; // the file, or the link on the way where the walk stopped
    int Error = 0;    // errno, where the system said why
};
