/*
 * Lists the answer files in a class folder and reads each one on from a saved cursor.
 * ReadClassFile loads the whole file and checks that the fingerprint of the bytes before the
 * cursor still matches. If it does, only the bytes after the cursor go to ReadLogLines. If it does
 * not, the file is read again from its start. Either way it returns a new cursor: the bytes taken
 * so far and the fingerprint before them.
 */
#include "core/store/ClassFiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/base/ContentHash.h"
#include "core/store/unt99_XMLOpModal_File.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view cClassFileExtension = ".answers";
// Years of a learner's answers take a few megabytes; a file far beyond is not read at all.
constexpr std::uintmax_t cLargestClassFile = 256u << 20;
// The fingerprint covers this many bytes before the cursor.
constexpr std::size_t cTailLength = 64;

// Hashes at most the 64 bytes that end at `end`. For example, end 100 covers bytes 36 to 99, and
// end 0 hashes nothing.
std::string TailBefore(std::string_view bytes, std::size_t end)
{
    const std::size_t start = end > cTailLength ? end - cTailLength : 0;
    return HexOf(ContentHash(bytes.substr(start, end - start)));
}

}  // namespace

std::vector<std::string> ClassFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The first error ends the listing, so a missing folder gives an empty list.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.ends_with(cClassFileExtension) && entry->is_regular_file(error))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TFileCursor ReadClassFile(const std::string& path, const TFileCursor& cursor, const TLogReader& reader)
{
    const std::optional<std::string> bytes = ReadWholeFile(path, cLargestClassFile);
    if (!bytes)
        return cursor;
    const std::string_view text = *bytes;
    // A file shorter than the cursor, or one whose bytes before the cursor changed, was written
    // again and is read whole.
    const bool goesOn = cursor.Consumed <= text.size() && TailBefore(text, cursor.Consumed) == cursor.Tail;
    const std::size_t from = goesOn ? cursor.Consumed : 0;
    // This stops at the end of the last whole line, so a line still being written is read on the
    // next pass.
    const std::size_t consumed = from + ReadLogLines(text.substr(from), reader);
    return {consumed, TailBefore(text, consumed)};
}
