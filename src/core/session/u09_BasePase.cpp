#include "core/session/u09_BasePase.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/base/Launcher.h"
#include "core/base/NoticeSink.h"

namespace fs = std::filesystem;

std::string gAppPath;
std::string gDataPath;
std::string gPicPath;
std::string gSoundPath;
std::string gBookPath;
std::string gModulePath;
std::int32_t gGroupSize = 40;
bool gCreateMode = false;
std::array<std::string, cTestKinds.size() + 1> gTestTypeNames;
bool gExitConfirmed = false;

namespace {

std::string WithTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The entry of `folder` spelled like `part` but for letter case; `part` itself when none is.
std::string FoldedEntryName(const std::string& folder, const std::string& part)
{
    std::error_code error;
    if (fs::exists(fs::path(folder) / part, error))
        return part;
    const std::string wanted = LowerAscii(part);
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::string onDisk = entry->path().filename().string();
        if (LowerAscii(onDisk) == wanted)
            return onDisk;
    }
    return part;
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsWritableFolder(const std::string& path)
{
    return IsFolder(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

// `relative` from `folder`, without "..": ".../bin/" and "../share/vellora" give ".../share/vellora/".
std::string Beside(const std::string& folder, const std::string& relative)
{
    return WithTrailingSlash(fs::path(folder + relative).lexically_normal().string());
}

std::string DataFolderIn(const std::string& programFolder)
{
    return programFolder + FoldedEntryName(programFolder, "data") + '/';
}

// The user's own data folder of the program; empty for a user without a home folder.
std::string UserDataFolder(const TFolderPlaces& places)
{
    // A relative $XDG_DATA_HOME is to be ignored.
    if (!places.XdgDataHome.empty() && places.XdgDataHome.front() == '/')
        return WithTrailingSlash(places.XdgDataHome) + "vellora/";
    if (!places.Home.empty() && places.Home.front() == '/')
        return WithTrailingSlash(places.Home) + ".local/share/vellora/";
    return {};
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

void CreateFolder(const std::string& folder)
{
    std::error_code ignored;
    fs::create_directories(folder, ignored);
}

// Takes an exclusive lock on the file for the rest of the process; the descriptor is in `fd`.
// Opened read-only, which is enough for the lock, and never blocking, should something
// other than a file sit at that name.
TLockResult LockFile(const std::string& path, mode_t mode, int& fd)
{
    fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
    if (fd < 0)
        return TLockResult::NoPlace;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
        return TLockResult::Taken;
    const bool heldElsewhere = S_ISREG(info.st_mode) && errno == EWOULDBLOCK;
    close(fd);
    fd = -1;
    return heldElsewhere ? TLockResult::HeldElsewhere : TLockResult::NoPlace;
}

// The data folder lock this process holds.
struct THeldLock {
    std::string Path;
    int Fd = -1;
};

THeldLock& HeldDataFolderLock()
{
    static THeldLock held;
    return held;
}

std::string DataFolderLockPath(const std::string& dataFolder)
{
    return WithTrailingSlash(dataFolder) + cInstanceLockName + ".lock";
}

bool IsFileOf(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

void StartUpdater()
{
    if (!ExistsCaseFolded(gAppPath, "update/update.EXE"))
        return;
    if (ILauncher* launcher = GetLauncher())
        launcher->StartDetached(ResolveCaseFolded(gAppPath, "update/update.EXE"), "/SilentCheck");
}

}  // namespace

const std::string& TestTypeName(int testType)
{
    static const std::string none;
    if (!FindTestKind(testType))
        return none;
    return gTestTypeNames[static_cast<std::size_t>(testType)];
}

TFolderPlaces CurrentFolderPlaces()
{
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    return {xdgDataHome ? xdgDataHome : "", HomeFolder(), VELLORA_SHARE_FROM_BIN, VELLORA_MODULES_FROM_BIN};
}

TProgramFolders ResolveProgramFolders(const std::string& executableFolder, const TFolderPlaces& places)
{
    const std::string ownFolder = WithTrailingSlash(executableFolder);
    const std::string ownData = DataFolderIn(ownFolder);
    const std::string share = Beside(ownFolder, places.ShareFromBin);
    const bool installed = !IsFolder(ownData) && !places.ShareFromBin.empty() && IsFolder(share);
    TProgramFolders folders;
    folders.App = installed ? share : ownFolder;
    folders.Book = installed ? DataFolderIn(share) : ownData;
    folders.Modules = installed ? Beside(ownFolder, places.ModulesFromBin) : ownFolder;
    const bool portable =
        !installed && (IsFolder(ownData) ? IsWritableFolder(ownData) : IsWritableFolder(ownFolder));
    const std::string userFolder = UserDataFolder(places);
    folders.Data = portable || userFolder.empty() ? folders.Book : userFolder;
    return folders;
}

std::string DataFolderFor(const std::string& executableFolder)
{
    return ResolveProgramFolders(executableFolder, CurrentFolderPlaces()).Data;
}

void InitEnvironment(const std::string& executableFolder)
{
    // Past the file size limit a write then fails as on a full disk, and the save says so,
    // instead of the signal ending the program in the middle of a hand-in.
    signal(SIGXFSZ, SIG_IGN);
    const TProgramFolders folders = ResolveProgramFolders(executableFolder, CurrentFolderPlaces());
    gAppPath = folders.App;
    gDataPath = folders.Data;
    gBookPath = folders.Book == folders.Data ? "" : folders.Book;
    gModulePath = folders.Modules;
    gPicPath = gAppPath + FoldedEntryName(gAppPath, "Pic") + '/';
    gSoundPath = gAppPath + FoldedEntryName(gAppPath, "sound") + '/';
    CreateFolder(gDataPath);
    // An installed program's shared folder is the package's, not ours to add to.
    if (gAppPath == WithTrailingSlash(executableFolder)) {
        CreateFolder(gPicPath);
        CreateFolder(gSoundPath);
        CreateFolder(gAppPath + FoldedEntryName(gAppPath, "iniData") + '/');
    }
    gGroupSize = 40;
    StartUpdater();
    gCreateMode = ExistsCaseFolded(gAppPath, "Create.dat");
    for (const TTestKind& kind : cTestKinds)
        gTestTypeNames[static_cast<std::size_t>(kind.Number)] = kind.Name;
    gExitConfirmed = false;
}

std::string InstanceLockPath(const std::string& lockName)
{
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeFolder && *runtimeFolder)
        return WithTrailingSlash(runtimeFolder) + lockName + ".lock";
    // /tmp is shared by every user: one lock per user, as in a runtime folder.
    return "/tmp/" + lockName + "-" + std::to_string(getuid()) + ".lock";
}

bool TakeInstanceLock(const std::string& lockName)
{
    // The descriptor stays open, and the lock held, until the process ends; close-on-exec,
    // so that a program we start does not keep holding it after we end. No place for a
    // lock: running beats refusing to run.
    int fd = -1;
    return LockFile(InstanceLockPath(lockName), 0600, fd) != TLockResult::HeldElsewhere;
}

TLockResult TakeDataFolderLock(const std::string& dataFolder)
{
    if (HoldsDataFolderLock(dataFolder))
        return TLockResult::Taken;
    CreateFolder(dataFolder);
    const std::string path = DataFolderLockPath(dataFolder);
    THeldLock& held = HeldDataFolderLock();
    int fd = -1;
    // Group-readable, so that a copy of another login sharing the folder finds it held.
    const TLockResult result = LockFile(path, 0660, fd);
    if (result == TLockResult::Taken) {
        if (held.Fd >= 0)
            close(held.Fd);
        held = {path, fd};
    }
    return result;
}

bool HoldsDataFolderLock(const std::string& dataFolder)
{
    const THeldLock& held = HeldDataFolderLock();
    const std::string path = DataFolderLockPath(dataFolder);
    return held.Fd >= 0 && held.Path == path && IsFileOf(held.Fd, path);
}

void CheckSingleInstance(const std::string& lockName, const std::string& executableFolder)
{
    // A program that does not open and does not say why looks broken; the other copy may be
    // minimised, or another login's on a shared folder.
    if (!TakeInstanceLock(lockName)) {
        SendNotice("提示", cRunningCopyText);
        std::_Exit(0);
    }
    const std::string dataFolder = DataFolderFor(executableFolder);
    if (TakeDataFolderLock(dataFolder) == TLockResult::HeldElsewhere) {
        SendNotice("提示", cFolderInUseText + dataFolder + cFolderInUseAdvice);
        std::_Exit(0);
    }
}

std::string StripLineBreaks(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n')
            result += c;
    return result;
}

std::string ResolveCaseFolded(const std::string& folder, const std::string& name)
{
    std::string resolved = WithTrailingSlash(folder);
    std::string part;
    auto appendPart = [&](bool last) {
        if (part.empty())
            return;
        resolved += FoldedEntryName(resolved, part);
        if (!last)
            resolved += '/';
        part.clear();
    };
    for (char c : name) {
        if (c == '/' || c == '\\')
            appendPart(false);
        else
            part += c;
    }
    appendPart(true);
    return resolved;
}

bool ExistsCaseFolded(const std::string& folder, const std::string& name)
{
    std::error_code error;
    return fs::exists(ResolveCaseFolded(folder, name), error);
}

std::string ResolveInside(const std::string& folder, const std::string& name)
{
    std::string part;
    for (const char c : name + '/') {
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (part == "..")
            return {};
        part.clear();
    }
    return ResolveCaseFolded(folder, name);
}
