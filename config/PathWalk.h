#pragma once

#include "config/Descriptor.h"
#include "config/IniProblem.h"

#include <string>

// Where a path really leads: the folder that holds the file, open, and the
// file's name in it.
struct Place {
    Descriptor Folder;      // opened for reading, as listing and fsync need
    std::string FolderPath; // as walked, to name what is beside the file
    std::string Name;
    int Error = 0;      // errno of the step that failed
    IniProblem Problem; // a link this user must not follow, a folder it must not make
};

// Walks the path one name at a time, as the kernel does, but follows a
// symlink only when this user or root owns it and it has no other name: a
// link that another user placed (in a folder of theirs that this user's
// program runs in), or hard-linked there, must not lead it to a file of
// this user's. makeFolders creates the folders missing on the way, as the
// first save to the per-user file needs, but only inside folders this user
// owns: root whose HOME is another user's never leaves folders of its own
// there.
Place FindPlace(const std::string& path, bool makeFolders);
