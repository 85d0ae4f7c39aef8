#pragma once
// Several files replaced all or none. Each is staged beside its target; then one record,
// the journal, names every rename before the first is made, so that a start after a
// crash can finish them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/unt99_XMLOpModal_File.h"

class TFileCommit {
public:
    explicit TFileCommit(std::string journalPath);
    TFileCommit(const TFileCommit&) = delete;
    TFileCommit& operator=(const TFileCommit&) = delete;
    // Drops the staged files of a commit that was not recorded.
    ~TFileCommit();

    // Stages the bytes for path; false when they cannot be written, and the commit then fails.
    bool Add(const std::string& path, std::string_view bytes);
    // Stages bytes to be appended to path where it ends now (a missing file is made). Whatever
    // a cut-short append wrote is overwritten when the next start finishes it.
    bool Append(const std::string& path, std::string_view bytes);
    // Record, then Install.
    bool Commit();
    // Writes the journal: from here on the commit is made, if need be by the next start.
    // False when a file could not be staged or the journal not be written: every target
    // then stays as it was.
    bool Record();
    // Puts every staged file of a recorded commit in its place and removes the journal.
    // False when a rename failed: the journal then stays for the next start to finish.
    bool Install();

    struct TEntry {
        TStagedFile File;
        std::uint64_t Size = 0;
        std::uint64_t Sum = 0;
        bool Append = false;
        std::uint64_t Offset = 0;  // where appended bytes go
    };

private:
    std::string JournalPath;
    std::vector<TEntry> Entries;
    bool Refused = false;
    bool Recorded = false;
    bool Journaled = false;
};

// Finishes the commit the journal records, then removes the journal. A journal that names
// a file neither staged whole nor already in place is dropped with its staged files,
// leaving every target as it was. Nothing happens without a journal.
void FinishRecordedCommit(const std::string& journalPath);
