/*
 * Reads whole files and replaces files so that the old or the new content is found at the path,
 * never a mix. New bytes go to an exclusively created temporary file beside the file that any
 * symbolic links finally lead to. That file is flushed, renamed over the target, and then its
 * folder is flushed so the rename itself lasts through a crash. The steps are split so several
 * files can be written, flushed together, renamed and have their folders synced once, keeping that
 * order. The "<name>.tmp<pid>-<counter>" form is shared by CreateTemporaryBeside, TemporaryMark,
 * IsTemporaryOf and RemoveAbandonedTemporaries; WriteDurablyAt instead writes in place at an
 * offset.
 */
#include "core/store/unt99_XMLOpModal_File.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "d/a.xml" gives "d", "a.xml" gives "." and "/a.xml" gives "/", so a bare name still names an
// openable folder.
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
    // write may take fewer bytes than asked; the loop resumes after the written part. An error
    // other than EINTR returns false, possibly after some bytes are already written.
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
    // The pid keeps processes apart, and the atomic counter gives each call in this process its
    // own number, even across threads.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath =
            path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        // O_EXCL never opens an existing file; only EEXIST moves on to the next number, and any
        // other error is returned at once as -1. The mode is further cut by the umask.
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<name>.tmp<pid>-<counter>", as CreateTemporaryBeside names them; where the mark starts.
std::size_t TemporaryMark(const std::string& name)
{
    // rfind takes the last ".tmp", so "x.tmp.xml.tmp12-3" still parses; a mark at 0 would leave no
    // target name.
    const std::size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0)
        return std::string::npos;
    const std::string_view rest = std::string_view(name).substr(mark + 4);
    const std::size_t dash = rest.find('-');
    const auto allDigits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // "notes.xml.tmp4711-2" leaves "4711" and "2", both digits, giving mark 9; "notes.tmp" leaves
    // an empty rest and gives npos.
    const bool numbered =
        dash != std::string_view::npos && allDigits(rest.substr(0, dash)) && allDigits(rest.substr(dash + 1));
    return numbered ? mark : std::string::npos;
}

bool IsTemporaryName(const std::string& name) { return TemporaryMark(name) != std::string::npos; }

// Enough for any chain of links a learner sets up; more is a loop.
constexpr int cLinkHopLimit = 40;

// path, or the file its symbolic links lead to, which need not exist yet; nothing for a loop.
std::optional<std::string> FinalTarget(std::string path)
{
    // A path that cannot be lstat-ed is returned as is, so a file not yet made can still be the
    // target.
    for (int hop = 0; hop < cLinkHopLimit; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::error_code error;
        const std::string link = std::filesystem::read_symlink(path, error).string();
        if (error || link.empty())
            return std::nullopt;
        // A relative link is resolved against the link's own folder: "/d/a.xml" leading to
        // "real/a.xml" becomes "/d/real/a.xml".
        path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    return std::nullopt;
}

// Syncing the folder makes a rename or a newly made name durable; failures to open or sync are
// ignored.
void SyncFolder(const std::string& folder)
{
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
    struct stat info {};
    // The size check comes before any allocation, so an oversized file never costs memory.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > largest) {
        ::close(fd);
        return std::nullopt;
    }
    // Read straight into the string, growing it should the file have grown.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        // A file growing past the limit while being read is refused; exactly `largest` bytes still
        // pass.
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
    bytes.resize(used);
    ::close(fd);
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::optional<TStagedFile> staged = StageFile(path, bytes);
    if (!staged)
        return false;
    if (InstallStagedFile(*staged))
        return true;
    // Only the rename failed here, so the flushed temporary is removed and the target stays as it
    // was.
    DiscardStagedFile(*staged);
    return false;
}

std::optional<TStagedFile> StageFile(const std::string& path, std::string_view bytes)
{
    std::optional<TStagedFile> staged = WriteStagedFile(path, bytes);
    if (staged && !FlushStagedFile(*staged)) {
        DiscardStagedFile(*staged);
        return std::nullopt;
    }
    return staged;
}

std::optional<TStagedFile> WriteStagedFile(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return std::nullopt;
    const std::optional<std::string> target = FinalTarget(path);
    if (!target)
        return std::nullopt;
    struct stat replaced {};
    const bool replacing = ::stat(target->c_str(), &replaced) == 0;
    if (replacing && S_ISDIR(replaced.st_mode))
        return std::nullopt;
    TStagedFile staged{*target, {}};
    const int fd = CreateTemporaryBeside(staged.Target, staged.Temporary);
    if (fd < 0)
        return std::nullopt;
    // The learner may have made the file private, or shared it with a group.
    bool written =
        (!replacing || !S_ISREG(replaced.st_mode) || ::fchmod(fd, replaced.st_mode & 07777) == 0) &&
        WriteAll(fd, bytes);
    // Starts the writing to disk, so that the flushes of files staged together overlap.
    if (written)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    // A failing close fails the write as well, and the temporary is then removed.
    written = (::close(fd) == 0) && written;
    if (!written) {
        DiscardStagedFile(staged);
        return std::nullopt;
    }
    return staged;
}

bool FlushStagedFile(const TStagedFile& file)
{
    // The writing descriptor is already closed, so the temporary is reopened by name; fsync on any
    // descriptor flushes the file's data.
    const int fd = ::open(file.Temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    return (::close(fd) == 0) && flushed;
}

bool InstallStagedFile(const TStagedFile& file)
{
    if (!PlaceStagedFile(file))
        return false;
    SyncFolder(FolderOf(file.Target));
    return true;
}

bool PlaceStagedFile(const TStagedFile& file)
{
    // The temporary lies in the target's folder, so both are on one file system and the rename
    // replaces the target in one step.
    return std::rename(file.Temporary.c_str(), file.Target.c_str()) == 0;
}

void SyncFoldersOf(const std::vector<std::string>& paths)
{
    // The set drops repeated folders, so each is synced once however many files it holds.
    std::set<std::string> folders;
    for (const std::string& path : paths)
        folders.insert(FolderOf(path));
    for (const std::string& folder : folders)
        SyncFolder(folder);
}

void DiscardStagedFile(const TStagedFile& file) { ::unlink(file.Temporary.c_str()); }

bool AppendStagedFile(const TStagedFile& file, std::uint64_t offset)
{
    // The staged file is removed only after the write succeeds; on failure it is left in place.
    const std::optional<std::string> bytes = ReadWholeFile(file.Temporary);
    if (!bytes || !WriteDurablyAt(file.Target, offset, *bytes))
        return false;
    DiscardStagedFile(file);
    return true;
}

bool WriteDurablyAt(const std::string& path, std::uint64_t offset, std::string_view bytes)
{
    // Opened without waiting, and only a file is written: a FIFO would hold the writer up.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat info {};
    bool written = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The offset is clamped to the current size: for a 100-byte file, offset 150 writes at 100,
    // while offset 40 truncates to 40 and writes there.
    const off_t at = std::min(info.st_size, static_cast<off_t>(offset));
    written = written && ::ftruncate(fd, at) == 0 && ::lseek(fd, at, SEEK_SET) == at && WriteAll(fd, bytes) &&
              ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    // A new file's name must reach the disk too.
    if (written && info.st_size == 0)
        SyncFolder(FolderOf(path));
    return written;
}

bool IsTemporaryOf(const std::string& temporaryPath, const std::string& target)
{
    // For "/d/a.xml.tmp5-0" and "/d/a.xml" the mark is 5, the folders match and the first five
    // characters equal "a.xml".
    const std::string name = NameOf(temporaryPath);
    const std::size_t mark = TemporaryMark(name);
    return mark != std::string::npos && FolderOf(temporaryPath) == FolderOf(target) &&
           name.compare(0, mark, NameOf(target)) == 0;
}

void RemoveAbandonedTemporaries(const std::string& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> abandoned;
    // The error-taking iterator yields nothing for a missing folder instead of throwing; names are
    // collected first so the folder is not changed while being listed, and failed removals are
    // ignored.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsTemporaryName(entry.path().filename().string()))
            abandoned.push_back(entry.path());
    }
    for (const auto& path : abandoned)
        std::filesystem::remove(path, error);
}
