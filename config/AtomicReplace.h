#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

// Replacing a file at once: a reader sees the old file or the new, never
// half of one, and a writer killed midway leaves the old file as it was.
// Files are replaced and removed by name, which is safe only where names
// stay put: folder must be one that NamesStayPut accepts.

// Whether no user but this one (and root) can rename or remove what is in
// folder: it is this user's or root's, and no group or other user may
// write it, unless its sticky bit keeps them to their own files.
bool NamesStayPut(int folder);

// Removes what a save cut short left beside name in folder: only regular
// files of this user's that bear the program's hidden temporary name.
// Meant to run under the lock that keeps other copies from saving.
void RemoveLeftovers(int folder, const std::string& name);

// Where the file system will not rename over a file, the old file is moved
// out of the way, under this hidden name of its own, for the instant before
// the new one takes its place. A save cut short in that instant leaves the
// last complete file there alone, so it is read in the file's place.
std::string SetAsideName(const std::string& name);

// The set-aside file open for reading, when it is one this program left: a
// regular file of this user's with one name, in a folder that NamesStayPut
// accepts (where it may have been made). Else -1.
int OpenSetAside(int folder, const std::string& name);

// Under the lock, in a folder that NamesStayPut accepts, before anything is
// removed: a set-aside file of this user's with one name and no file
// called name beside it is put back in its place; beside a file of this
// user's, it is what a save cut short after the new file took its place
// left behind, and goes.
void RecoverSetAside(int folder, const std::string& name);

enum class Replaced {
    Yes,
    WithoutModes, // the file system keeps no permissions: the new file has its own
    No,
};

// Puts bytes in place of name in folder, on the disk, with the old file's
// permissions and group (old is what fstat said of it), or, when old is
// nullptr, as a new file, which a file made meanwhile keeps out. Never more
// readable on the way than the old file was.
Replaced ReplaceFile(int folder, const std::string& name, std::string_view bytes, const struct stat* old);
