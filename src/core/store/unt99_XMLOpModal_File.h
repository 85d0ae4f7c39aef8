#pragma once
// Whole-file reading and atomic writing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file's bytes, or nothing when it is missing, cannot be read, is not a regular file
// (a FIFO, a device, a folder: refused without waiting on it) or holds more than `largest`
// bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::uintmax_t largest = UINTMAX_MAX);

// Writes the bytes to a temporary file in the same folder, flushes it to disk
// and renames it over path. On any failure returns false, removes the
// temporary file and leaves an existing file at path as it was.
// A symbolic link at path stays: the file it leads to is replaced, in its own
// folder, and a replaced file keeps its mode.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// A file written beside its target, not yet in its place.
struct TStagedFile {
    std::string Target;  // path itself, or the file its symbolic links lead to
    std::string Temporary;
};

// The first half of WriteFileAtomically; nothing (and no temporary file left) on failure.
std::optional<TStagedFile> StageFile(const std::string& path, std::string_view bytes);
// StageFile up to the flush: the bytes are on their way to the disk, and FlushStagedFile
// waits for them. Files written first and flushed after reach the disk together.
std::optional<TStagedFile> WriteStagedFile(const std::string& path, std::string_view bytes);
bool FlushStagedFile(const TStagedFile& file);
// The second half: renames the staged file over its target.
bool InstallStagedFile(const TStagedFile& file);
// InstallStagedFile but for the flush of the folder, which SyncFoldersOf(targets) makes
// once for several renames.
bool PlaceStagedFile(const TStagedFile& file);
void SyncFoldersOf(const std::vector<std::string>& paths);
void DiscardStagedFile(const TStagedFile& file);
// Puts the staged bytes into the target at `offset` (WriteDurablyAt), then removes the staged file.
bool AppendStagedFile(const TStagedFile& file, std::uint64_t offset);
// Writes the bytes into path at `offset`, or at its end when it is shorter (no gap is left),
// cuts off what lay beyond them, and flushes the file to disk; a missing file is made.
bool WriteDurablyAt(const std::string& path, std::uint64_t offset, std::string_view bytes);
// Whether temporaryPath is a name StageFile gives to a temporary file of target.
bool IsTemporaryOf(const std::string& temporaryPath, const std::string& target);

// Removes the temporary files that a save cut short (a crash, a kill) left in
// folder. Only names of the form the atomic writer makes are touched.
void RemoveAbandonedTemporaries(const std::string& folder);
