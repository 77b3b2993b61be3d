#include "config/PathWalk.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::deque<std::string> NamesOf(std::string_view path)
{
    std::deque<std::string> names;
    for (std::size_t begin = 0; begin < path.size();) {
        std::size_t end = path.find('/', begin);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > begin)
            names.emplace_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

// The target of the link open at fd: the very link whose owner was checked.
std::string LinkTarget(int fd)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(fd, "", target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
        return {};
    return std::string(target, static_cast<std::size_t>(length));
}

std::string Joined(std::string folder, const std::string& name)
{
    if (!folder.empty() && !folder.ends_with('/'))
        folder.push_back('/');
    return folder.append(name);
}

bool OwnedByMe(int fd)
{
    struct stat info = {};
    return ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid();
}

} // namespace

// Each name is opened once, without following it, and everything is
// decided on what was opened: a name swapped meanwhile is never the one
// checked. walked names the folder reached so far, for the problem.
Place FindPlace(const std::string& path, bool makeFolders)
{
    constexpr int kMaxLinks = 40; // the kernel's own limit
    Place place;
    std::deque<std::string> names = NamesOf(path);
    const bool absolute = path.starts_with('/');
    std::string walked = absolute ? "/" : "";
    Descriptor folder(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    int links = 0;
    while (folder.Get() >= 0 && !names.empty()) {
        std::string name = std::move(names.front());
        names.pop_front();
        if (name == ".")
            continue;
        Descriptor entry(::openat(folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info = {};
        if (entry.Get() >= 0 && ::fstat(entry.Get(), &info) != 0) {
            place.Error = errno;
            return place;
        }
        if (entry.Get() < 0 && errno != ENOENT) {
            place.Error = errno;
            return place;
        }
        if (entry.Get() >= 0 && S_ISLNK(info.st_mode)) {
            if (info.st_uid != ::geteuid() && info.st_uid != 0) {
                place.Problem = {IniProblemCode::ForeignLink, Joined(walked, name), 0};
                return place;
            }
            // A second name, made by whoever can write that folder, is not
            // the owner's placing.
            if (info.st_nlink > 1) {
                place.Problem = {IniProblemCode::SeveralNames, Joined(walked, name), 0};
                return place;
            }
            const std::string target = LinkTarget(entry.Get());
            if (target.empty() || ++links > kMaxLinks) {
                place.Error = target.empty() ? ENOENT : ELOOP;
                return place;
            }
            std::deque<std::string> more = NamesOf(target);
            names.insert(names.begin(), more.begin(), more.end());
            if (target.starts_with('/')) {
                folder = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                walked.assign(1, '/');
            }
            continue;
        }
        if (names.empty()) {
            place.Name = std::move(name);
            break;
        }
        if (entry.Get() < 0) {
            if (!makeFolders) {
                place.Error = ENOENT;
                return place;
            }
            if (!OwnedByMe(folder.Get())) {
                place.Problem = {IniProblemCode::OthersFolder, Joined(walked, name), 0};
                return place;
            }
            // Private, as the XDG rule asks of a configuration folder.
            if (::mkdirat(folder.Get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
                place.Error = errno;
                return place;
            }
            entry = Descriptor(::openat(folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            if (entry.Get() < 0 || ::fstat(entry.Get(), &info) != 0) {
                place.Error = errno;
                return place;
            }
        }
        if (!S_ISDIR(info.st_mode)) {
            place.Error = ENOTDIR;
            return place;
        }
        folder = std::move(entry);
        walked = Joined(walked, name);
    }
    if (folder.Get() < 0 || place.Name.empty()) {
        place.Error = folder.Get() < 0 ? errno : EISDIR;
        return place;
    }
    place.FolderPath = walked;
    place.Folder = Descriptor(::openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (place.Folder.Get() < 0)
        place.Error = errno;
    return place;
}
