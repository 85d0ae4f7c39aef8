#pragma once
// Process-wide values set once during start-up, and the start-up steps that set them.
#include <array>
#include <cstdint>
#include <string>

#include "core/base/u09_Declare.h"
#include "core/test/TestKind.h"

// Folders, each ending in '/'. gAppPath is the program folder: the executable's, or the
// shared folder of an installed program. gDataPath holds the learner's and the derived files.
extern std::string gAppPath;
extern std::string gDataPath;
extern std::string gPicPath;
extern std::string gSoundPath;
// The book's folder when it is not the data folder (an installed program's); else empty.
extern std::string gBookPath;
// The folder of the program's loadable modules.
extern std::string gModulePath;

extern std::int32_t gGroupSize;
extern bool gCreateMode;
// Indexed by test type 1 to 5; entry 0 is empty.
extern std::array<std::string, cTestKinds.size() + 1> gTestTypeNames;
extern bool gExitConfirmed;

// The display name of a test type; empty for a number outside 1 to 5 (as a damaged history record may hold).
const std::string& TestTypeName(int testType);

// Where a program reads its book, pictures, sounds and help, and keeps the learner's files;
// each ends in '/'.
struct TProgramFolders {
    std::string App;
    std::string Book;
    std::string Data;
    std::string Modules;
};

// What the choice reads besides the disk: the user's folders, and where an installed
// program's shared files and modules lie from the folder of its executable.
struct TFolderPlaces {
    std::string XdgDataHome;
    std::string Home;
    std::string ShareFromBin;
    std::string ModulesFromBin;
};

// The places of this process: its environment and the install layout it was built for.
TFolderPlaces CurrentFolderPlaces();

// A program folder whose own data/ is writable (or can be made) keeps everything there: a
// portable copy, the build folder. Otherwise the learner's files go to the user's data
// folder ($XDG_DATA_HOME/vellora, else ~/.local/share/vellora), and the book is read from
// the program folder: the shared folder of an installed program, when the executable has
// no data/ of its own, else the executable's folder.
TProgramFolders ResolveProgramFolders(const std::string& executableFolder, const TFolderPlaces& places);

// Sets the folders from the executable's folder, creates the missing ones, starts the
// updater when there is one, and sets the other values above. A write past the file size
// limit fails from then on instead of ending the process.
void InitEnvironment(const std::string& executableFolder);

// The data folder of the program in executableFolder, ending in '/'.
std::string DataFolderFor(const std::string& executableFolder);

// The file whose lock tells that a copy of the program runs: in $XDG_RUNTIME_DIR, else in /tmp.
std::string InstanceLockPath(const std::string& lockName);
// Takes the lock for the rest of the process; false when another process holds it.
bool TakeInstanceLock(const std::string& lockName);

enum class TLockResult { Taken, HeldElsewhere, NoPlace };
// Takes the lock on the data folder itself, a lock file in it (the folder is made when
// missing), for the rest of the process or until this process locks another data folder.
// Copies of other logins or with other runtime folders share the data folder, not the
// runtime folder.
TLockResult TakeDataFolderLock(const std::string& dataFolder);
// Whether this process holds the lock of that data folder: only then may it tidy the folder.
bool HoldsDataFolderLock(const std::string& dataFolder);
// What a second copy tells the learner before it ends.
inline constexpr const char* cRunningCopyText = "澜橙记词已经在运行，请在任务栏中找到它的窗口。";
inline constexpr const char* cFolderInUseText =
    "澜橙记词已经在运行：另一个窗口或另一位用户正在使用数据文件夹\n";
inline constexpr const char* cFolderInUseAdvice = "\n请先在那里退出澜橙记词，再打开本软件。";
// Ends this process at once when another copy holds the lock of this login or the lock of
// the data folder of the program in executableFolder, after a notice that says which.
void CheckSingleInstance(const std::string& lockName, const std::string& executableFolder);

// The text without any carriage return or line feed.
std::string StripLineBreaks(const std::string& text);

// `name` (which may name sub-folders, with '/' or '\') under `folder`, every part matched
// without regard to ASCII letter case; an exact match wins, and a part that does not exist
// keeps the spelling given. So a write goes to an existing file's own name.
std::string ResolveCaseFolded(const std::string& folder, const std::string& name);
bool ExistsCaseFolded(const std::string& folder, const std::string& name);
// As ResolveCaseFolded, but "" when a part of `name` is "..": a name read from a data
// file must not lead out of the folder it belongs to.
std::string ResolveInside(const std::string& folder, const std::string& name);
