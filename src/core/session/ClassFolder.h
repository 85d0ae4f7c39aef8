#pragma once
// Handing the answer log in to a class folder: any folder the learner names (a share, a
// stick, a synced folder). Each program copies its own new lines into its own file there,
// so no two writers ever share a file and nothing on the shared disk is locked.
#include <string>

struct TClassSettings {
    std::string Folder;  // empty: no class folder
    std::string Name;    // the learner's display name
};

// From class.cfg in the data folder; empty when there is none.
TClassSettings LoadClassSettings();
// Writes class.cfg; false when it cannot be written. A new display name also goes into the
// answer log, saved as the other learner's files are (kept in memory when that fails).
bool SaveClassSettings(const TClassSettings& settings);

// This machine's file in a class folder: the learner's id, then this machine's, so that two
// machines of one learner never write one file.
std::string ClassFileName(const std::string& learnerId);

enum class TClassCopy { NoFolder, Copied, Failed };
// Brings this machine's file in the class folder level with the local answer log: appends
// what is new, or writes it again whole when it is not a beginning of the log. A folder that
// is missing or cannot be written is named in a notice ("提示"), once until a copy succeeds
// unless the copy was `requested`; the next copy tries again, and the local log keeps
// everything meanwhile.
TClassCopy CopyToClassFolder(bool requested = false);
