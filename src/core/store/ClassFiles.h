#pragma once
// Reading a class folder: every learner machine's copy of its answer log, read on from where
// the last merge stopped.
#include <cstdint>
#include <string>
#include <vector>

#include "core/store/AnswerLog.h"

// How far a class file has been read: the bytes taken and a fingerprint of their end, so
// that a file written again from its start is read again whole.
struct TFileCursor {
    std::uint64_t Consumed = 0;
    std::string Tail;

    bool operator==(const TFileCursor&) const = default;
};

// The names of the class files in the folder, sorted.
std::vector<std::string> ClassFiles(const std::string& folder);
// Hands the whole lines of the file beyond the cursor to the reader (all of them when the file
// does not go on from what the cursor saw) and returns the cursor after them. A file that
// cannot be read, or holds more than 256 MB, keeps its cursor.
TFileCursor ReadClassFile(const std::string& path, const TFileCursor& cursor, const TLogReader& reader);
