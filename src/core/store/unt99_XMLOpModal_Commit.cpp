#include "core/store/unt99_XMLOpModal_Commit.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "core/base/ContentHash.h"

namespace {

using TEntry = TFileCommit::TEntry;

// Every field ends in a NUL byte, so that any path fits. A journal of the first kind holds
// renames only, summed byte by byte; the third kind holds renames and appends, summed by
// ContentSum.
constexpr std::string_view cRenamesMark = "commit1";
constexpr std::string_view cJournalMark = "commit3";
constexpr std::string_view cRename = "rename";
constexpr std::string_view cAppend = "append";

// Tells a whole staged file from a cut or changed one. FNV-1a taken eight bytes a step, its high
// bits folded back each time: a hand-in sums megabytes.
std::uint64_t ContentSum(std::string_view bytes)
{
    constexpr std::uint64_t cPrime = 1099511628211ull;
    std::uint64_t sum = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        sum = (sum ^ word) * cPrime;
        sum ^= sum >> 32;
    }
    for (; i < bytes.size(); ++i)
        sum = (sum ^ static_cast<unsigned char>(bytes[i])) * cPrime;
    return sum;
}

using TSum = std::uint64_t (*)(std::string_view);

std::string JournalText(const std::vector<TEntry>& entries)
{
    std::string text(cJournalMark);
    text += '\0';
    for (const TEntry& entry : entries) {
        for (const std::string& field : {std::string(entry.Append ? cAppend : cRename),
                 std::to_string(entry.Offset), std::to_string(entry.Size), std::to_string(entry.Sum),
                 entry.File.Target, entry.File.Temporary}) {
            text += field;
            text += '\0';
        }
    }
    return text;
}

std::optional<std::uint64_t> ParseNumber(const std::string& text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The entries of a journal; nothing when it is not one.
std::optional<std::vector<TEntry>> ParseJournal(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(text.substr(start, end - start));
    const bool renamesOnly = !fields.empty() && fields.front() == cRenamesMark;
    const std::size_t width = renamesOnly ? 4 : 6;
    if (start != text.size() || fields.empty() || (!renamesOnly && fields.front() != cJournalMark) ||
        fields.size() % width != 1)
        return std::nullopt;
    std::vector<TEntry> entries;
    for (std::size_t i = 1; i < fields.size(); i += width) {
        const std::size_t kind = renamesOnly ? 0 : i;
        const std::size_t first = renamesOnly ? i : i + 2;
        const bool append = kind > 0 && fields[kind] == cAppend;
        const std::optional<std::uint64_t> offset = kind > 0 ? ParseNumber(fields[kind + 1]) : 0;
        const std::optional<std::uint64_t> size = ParseNumber(fields[first]);
        const std::optional<std::uint64_t> sum = ParseNumber(fields[first + 1]);
        // Only a staged file of the target may be put in its place.
        if ((kind > 0 && !append && fields[kind] != cRename) || !offset || !size || !sum ||
            !IsTemporaryOf(fields[first + 3], fields[first + 2]))
            return std::nullopt;
        entries.push_back({{fields[first + 2], fields[first + 3]}, *size, *sum, append, *offset});
    }
    return entries;
}

bool HoldsContent(const std::string& path, const TEntry& entry, TSum sum)
{
    const std::optional<std::string> bytes = ReadWholeFile(path);
    return bytes && bytes->size() == entry.Size && sum(*bytes) == entry.Sum;
}

// Whether the target holds the appended bytes where they were to go.
bool HoldsAppended(const TEntry& entry, TSum sum)
{
    const std::optional<std::string> bytes = ReadWholeFile(entry.File.Target);
    return bytes && bytes->size() >= entry.Offset + entry.Size &&
           sum(std::string_view(*bytes).substr(entry.Offset, entry.Size)) == entry.Sum;
}

bool InstallEntry(const TEntry& entry)
{
    return entry.Append ? AppendStagedFile(entry.File, entry.Offset) : InstallStagedFile(entry.File);
}

// A file that does not exist yet is appended to from its start.
std::uint64_t SizeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// Runs the steps at once, each but the last on a thread of its own, so that their waits for
// the disk overlap: the disk commits several flushes together. Whether every step succeeded.
bool AllAtOnce(const std::vector<std::function<bool()>>& steps)
{
    bool all = true;
    std::vector<std::future<bool>> others;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        try {
            others.push_back(std::async(std::launch::async, steps[i]));
        } catch (const std::system_error&) {
            all = steps[i]() && all;
        }
    }
    if (!steps.empty())
        all = steps.back()() && all;
    for (std::future<bool>& other : others)
        all = other.get() && all;
    return all;
}

}  // namespace

TFileCommit::TFileCommit(std::string journalPath)
    : JournalPath(std::move(journalPath))
{
}

TFileCommit::~TFileCommit()
{
    if (Recorded)
        return;
    for (const TEntry& entry : Entries)
        DiscardStagedFile(entry.File);
}

bool TFileCommit::Add(const std::string& path, std::string_view bytes)
{
    std::optional<TStagedFile> staged;
    if (!Refused)
        staged = WriteStagedFile(path, bytes);
    if (!staged) {
        Refused = true;
        return false;
    }
    Entries.push_back({std::move(*staged), bytes.size(), ContentSum(bytes)});
    return true;
}

bool TFileCommit::Append(const std::string& path, std::string_view bytes)
{
    if (!Add(path, bytes))
        return false;
    TEntry& entry = Entries.back();
    entry.Append = true;
    entry.Offset = SizeOf(entry.File.Target);
    return true;
}

bool TFileCommit::Commit() { return Record() && Install(); }

bool TFileCommit::Record()
{
    if (Refused)
        return false;
    // One rename is whole by itself; an append cut short is not. The journal is written beside the
    // files and flushed with them.
    Journaled = Entries.size() > 1 || (Entries.size() == 1 && Entries.front().Append);
    std::optional<TStagedFile> journal;
    if (Journaled) {
        journal = WriteStagedFile(JournalPath, JournalText(Entries));
        if (!journal)
            return false;
    }
    std::vector<std::function<bool()>> flushes;
    for (const TEntry& entry : Entries)
        flushes.push_back([&entry] { return FlushStagedFile(entry.File); });
    if (journal)
        flushes.push_back([&journal] { return FlushStagedFile(*journal); });
    bool flushed = AllAtOnce(flushes);
    if (journal) {
        flushed = flushed && InstallStagedFile(*journal);
        if (!flushed)
            DiscardStagedFile(*journal);
    }
    Recorded = flushed;
    return Recorded;
}

bool TFileCommit::Install()
{
    if (!Recorded)
        return false;
    // An append flushes its file; the renames reach the disk with their folders, meanwhile.
    std::vector<std::function<bool()>> steps;
    for (const TEntry& entry : Entries)
        if (entry.Append)
            steps.push_back([&entry] { return AppendStagedFile(entry.File, entry.Offset); });
    steps.push_back([this] {
        bool placed = true;
        std::vector<std::string> targets;
        for (const TEntry& entry : Entries) {
            if (!entry.Append)
                placed = PlaceStagedFile(entry.File) && placed;
            targets.push_back(entry.File.Target);
        }
        SyncFoldersOf(targets);
        return placed;
    });
    // Both reach the disk before the journal goes.
    const bool installed = AllAtOnce(steps);
    if (installed && Journaled)
        ::unlink(JournalPath.c_str());
    Entries.clear();
    return installed;
}

void FinishRecordedCommit(const std::string& journalPath)
{
    const std::optional<std::string> text = ReadWholeFile(journalPath);
    if (!text)
        return;
    const std::optional<std::vector<TEntry>> entries = ParseJournal(*text);
    const TSum sum =
        text->starts_with(std::string(cRenamesMark) + '\0') ? TSum{ContentHash} : TSum{ContentSum};
    std::vector<const TEntry*> pending;
    bool whole = entries.has_value();
    for (std::size_t i = 0; whole && i < entries->size(); ++i) {
        const TEntry& entry = (*entries)[i];
        if (HoldsContent(entry.File.Temporary, entry, sum))
            pending.push_back(&entry);
        else
            whole = entry.Append ? HoldsAppended(entry, sum) : HoldsContent(entry.File.Target, entry, sum);
    }
    bool finished = true;
    if (whole) {
        for (const TEntry* entry : pending)
            finished = InstallEntry(*entry) && finished;
    } else if (entries) {
        for (const TEntry& entry : *entries)
            DiscardStagedFile(entry.File);
    }
    // A rename that failed now may succeed at the next start.
    if (finished)
        ::unlink(journalPath.c_str());
}
