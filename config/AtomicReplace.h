#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

// Replacing a file at once: a reader sees the old file or the new, never
// half of one, and a writer killed midway leaves the old file as it was.

// Removes what a save cut short left beside name in folder: only regular
// files of this user's that bear the program's hidden temporary name.
// Meant to run under the lock that keeps other copies from saving.
void RemoveLeftovers(int folder, const std::string& name);

// Puts bytes in place of name in folder, on the disk, with the old file's
// permissions (old is what fstat said of it, or nullptr when there is no
// file yet: then a file made meanwhile is not replaced).
bool ReplaceFile(int folder, const std::string& name, std::string_view bytes, const struct stat* old);
