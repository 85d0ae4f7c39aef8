/*
 * Reads and writes whole files with POSIX calls. ReadWholeFile accepts only a regular file no
 * larger than a given cap and returns nothing on any failure. WriteFileAtomically writes to a new
 * temporary file beside the target, syncs it, renames it over the target and then syncs the
 * folder, so the target holds either its old or its new bytes. If writing fails, the temporary
 * file is removed and the target is left alone. Temporary files left behind by an interrupted run
 * keep a recognisable name, and RemoveAbandonedTemporaries deletes them from a folder.
 */
#include "store/unt99_XMLOpModal_File.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the folder part of a path: "a/b.dat" gives "a", "b.dat" gives "." and "/b.dat" gives
// "/".
std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes)
{
    // write may accept only part of the bytes, so the loop keeps writing the rest. A call
    // interrupted by a signal is retried; any other error gives false.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new temporary file beside path, created exclusively; -1 when none can be made.
int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath)
{
    // The process id keeps names from different processes apart, and the counter keeps names apart
    // within one process. For example "word.dat.tmp4711-0", then "word.dat.tmp4711-1".
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = path + ".tmp" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter.fetch_add(1));
        // O_EXCL makes open fail rather than reuse a file that already exists, even one another
        // writer has just created.
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash leads to another try; any other error returns -1 at once with errno
        // left set.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// "<name>.tmp<pid>-<counter>", as CreateTemporaryBeside names them.
bool IsTemporaryName(const std::string& name)
{
    // "word.dat.tmp12-3" passes, with digits on both sides of the dash after the last ".tmp". A
    // name that starts with ".tmp" is refused, because a temporary always has the target's name
    // before the mark.
    const std::size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0)
        return false;
    const std::string_view rest = std::string_view(name).substr(mark + 4);
    const std::size_t dash = rest.find('-');
    const auto allDigits = [](std::string_view text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && allDigits(rest.substr(0, dash)) && allDigits(rest.substr(dash + 1));
}

void SyncFolder(const std::string& folder)
{
    // Syncing the folder makes the rename itself last. A folder that cannot be opened is skipped,
    // and the sync result is not checked.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::uintmax_t largest)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; what is
    // opened is then judged by its descriptor, so a swap after a check cannot slip through.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > largest) {
        ::close(fd);
        return std::nullopt;
    }
    // Read straight into the string, growing it should the file have grown.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        // A file that grows past the cap while it is being read is refused, just like one that was
        // already too large.
        if (used > largest) {
            ::close(fd);
            return std::nullopt;
        }
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    // Cuts the buffer down to the bytes actually read.
    bytes.resize(used);
    ::close(fd);
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return false;
    std::string temporaryPath;
    const int fd = CreateTemporaryBeside(path, temporaryPath);
    if (fd < 0)
        return false;
    // fsync runs only when every byte was written, and the data must reach the disk before the
    // rename makes it visible.
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs in every case; a failed close also counts as a failed write.
    written = (::close(fd) == 0) && written;
    // On failure the temporary file is removed, so the target keeps its old content.
    if (!written || std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

void RemoveAbandonedTemporaries(const std::string& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> abandoned;
    // With the error_code overloads no exception is thrown; an unreadable folder yields no
    // entries.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsTemporaryName(entry.path().filename().string()))
            abandoned.push_back(entry.path());
    }
    // Names are gathered before anything is removed, so the removals do not change the folder
    // while it is being iterated. Failures to remove are ignored.
    for (const auto& path : abandoned)
        std::filesystem::remove(path, error);
}
