// Another user's side of the races in own_files.sh: a small program, fast
// enough to hit a window of a few system calls, run as that user.
//   race_helper swap DIR A B           exchanges the names A and B in DIR, over and over
//   race_helper peek DIR PREFIX OUT    opens every file in DIR whose name starts with
//                                      PREFIX, over and over; at the first it could
//                                      open, writes its name to OUT and exits 0
//   race_helper plant DIR NAME         whenever a save of NAME is under way in DIR (its
//                                      temporary is there) and NAME is missing, makes
//                                      NAME, and a second name for it, NAME.made-INODE
// Each runs until it is killed (peek until it opens one).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Swap(int folder, const char* a, const char* b)
{
    for (;;) {
        if (::renameat2(folder, a, folder, b, RENAME_EXCHANGE) != 0 && errno != ENOENT) {
            std::perror("race_helper: renameat2");
            return 1;
        }
    }
}

int Peek(int folder, std::string_view prefix, const char* out)
{
    for (;;) {
        const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY);
        DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (listing == nullptr) {
            std::perror("race_helper: opendir");
            return 1;
        }
        while (const dirent* entry = ::readdir(listing)) {
            if (!std::string_view(entry->d_name).starts_with(prefix))
                continue;
            const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
            if (fd >= 0) {
                FILE* said = std::fopen(out, "w");
                if (said != nullptr) {
                    std::fprintf(said, "%s\n", entry->d_name);
                    std::fclose(said);
                }
                return 0;
            }
        }
        ::closedir(listing);
    }
}

bool SaveUnderWay(int folder, const std::string& name)
{
    const std::string prefix = "." + name + ".trozanti-";
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY);
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    bool found = false;
    while (listing != nullptr && !found) {
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr)
            break;
        const std::string_view entryName = entry->d_name;
        found = entryName.starts_with(prefix) && entryName.size() == prefix.size() + 6 && !entryName.ends_with("-lock");
    }
    if (listing != nullptr)
        ::closedir(listing);
    return found;
}

int Plant(int folder, const std::string& name)
{
    for (;;) {
        if (!SaveUnderWay(folder, name))
            continue;
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            continue;
        struct stat info = {};
        const bool made = ::write(fd, "planted\n", 8) == 8 && ::fstat(fd, &info) == 0;
        ::close(fd);
        if (made)
            (void)!::linkat(folder, name.c_str(), folder, (name + ".made-" + std::to_string(info.st_ino)).c_str(), 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const std::string_view mode = argv[1];
    const int folder = ::open(argv[2], O_PATH | O_DIRECTORY);
    if (folder < 0) {
        std::perror("race_helper: open");
        return 1;
    }
    if (mode == "swap" && argc == 5)
        return Swap(folder, argv[3], argv[4]);
    if (mode == "peek" && argc == 5)
        return Peek(folder, argv[3], argv[4]);
    if (mode == "plant" && argc == 4)
        return Plant(folder, argv[3]);
    return 2;
}
