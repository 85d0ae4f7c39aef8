/*
 * Tests a journalled commit that replaces or appends to several files as one step. Each test
 * stages new contents with Add or Append and then calls Commit, or calls Record and stops.
 * FinishRecordedCommit then reads the journal at the next start and either finishes the commit or
 * drops it. The parametrised cases damage the folder between Record and recovery, then check that
 * the targets are all new or all old and that the journal is gone. The last tests check that
 * WriteFileAtomically writes through symbolic links, keeps the target's mode and refuses a link
 * loop.
 */
#include "core/store/unt99_XMLOpModal_Commit.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "core/base/ContentHash.h"

namespace fs = std::filesystem;

namespace {

// Two files of one commit, "a.dat" and "b.dat", at "old" before it and "new a"/"new b" after.
class TCommitFolder {
public:
    // Folder is built before this body runs, so File already names paths inside it; both targets
    // start at "old" so a dropped commit can be told from a finished one.
    TCommitFolder()
    {
        WriteBytes(File("a.dat"), "old");
        WriteBytes(File("b.dat"), "old");
    }

    // The commit recorded, then cut short before its first rename, as by a kill.
    void RecordAndStop() const
    {
        // The commit object is destroyed without Commit; later tests find its staged files with
        // Staged, so Record leaves them and the journal on disk after destruction.
        TFileCommit commit(Journal());
        ASSERT_TRUE(commit.Add(File("a.dat"), "new a"));
        ASSERT_TRUE(commit.Add(File("b.dat"), "new b"));
        // ASSERT_TRUE in a void helper returns only from this helper, so the calling test goes on
        // even after a failure here.
        ASSERT_TRUE(commit.Record());
    }

    std::string File(const std::string& name) const { return Folder.File(name); }
    std::string Journal() const { return File("commit.journal"); }

    // The staged file of `target`; empty when there is none.
    std::string Staged(const std::string& target) const
    {
        // Directory order is unspecified, so if a target had more than one staged file the first
        // one found would be returned.
        for (const auto& entry : fs::directory_iterator(Folder.Path))
            if (IsTemporaryOf(entry.path().string(), File(target)))
                return entry.path().string();
        return {};
    }

    // Names are sorted so comparisons do not depend on directory order; the journal and any staged
    // file would show up here, so an equality check proves nothing else is left.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder.Path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TTempFolder Folder;
};

// Commit without a prior Record must still leave only the two targets, so it removes its own
// journal and staged files.
TEST(FileCommit, ACommitReplacesEveryFileAndLeavesNothingElse)
{
    TCommitFolder folder;
    TFileCommit commit(folder.Journal());
    ASSERT_TRUE(commit.Add(folder.File("a.dat"), "new a"));
    ASSERT_TRUE(commit.Add(folder.File("b.dat"), "new b"));
    ASSERT_TRUE(commit.Commit());
    EXPECT_EQ(ReadBytes(folder.File("a.dat")), "new a");
    EXPECT_EQ(ReadBytes(folder.File("b.dat")), "new b");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.dat", "b.dat"}));
}

// c.dat is a directory, so staging over it fails; the expectations show that after one failed Add,
// every later Add and Commit also fails.
TEST(FileCommit, AFileThatCannotBeStagedLeavesEveryFileAsItWas)
{
    TCommitFolder folder;
    fs::create_directory(folder.File("c.dat"));
    {
        TFileCommit commit(folder.Journal());
        ASSERT_TRUE(commit.Add(folder.File("a.dat"), "new a"));
        EXPECT_FALSE(commit.Add(folder.File("c.dat"), "new c"));
        EXPECT_FALSE(commit.Add(folder.File("b.dat"), "new b"));
        EXPECT_FALSE(commit.Commit());
    }
    // The inner scope ends first, so these checks see the folder after the commit is destroyed:
    // a's staged file is gone and c.dat is untouched.
    EXPECT_EQ(ReadBytes(folder.File("a.dat")), "old");
    EXPECT_EQ(ReadBytes(folder.File("b.dat")), "old");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.dat", "b.dat", "c.dat"}));
}

// With no journal on disk, recovery creates nothing and changes neither target.
TEST(FileCommit, NoJournalChangesNothing)
{
    TCommitFolder folder;
    FinishRecordedCommit(folder.Journal());
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.dat", "b.dat"}));
}

// One parametrised interruption case; Finished picks which of the two contents the targets must
// hold afterwards.
struct TInterruption {
    const char* Name;
    // What else happened to the folder between the record and the next start.
    std::function<void(const TCommitFolder&)> Damage;
    bool Finished;  // whether the next start completes the commit
};

// Lets gtest print a failing case by its name.
void PrintTo(const TInterruption& interruption, std::ostream* out) { *out << interruption.Name; }

class InterruptedCommit : public ::testing::TestWithParam<TInterruption> {};

TEST_P(InterruptedCommit, TheNextStartFinishesAWholeRecordOrDropsIt)
{
    TCommitFolder folder;
    folder.RecordAndStop();
    // Damage runs after Record and before recovery, standing for what happened to the folder while
    // the program was down.
    GetParam().Damage(folder);

    FinishRecordedCommit(folder.Journal());

    const bool finished = GetParam().Finished;
    EXPECT_EQ(ReadBytes(folder.File("a.dat")), finished ? "new a" : "old");
    EXPECT_EQ(ReadBytes(folder.File("b.dat")), finished ? "new b" : "old");
    // Whether the commit is finished or dropped, recovery removes the journal.
    EXPECT_FALSE(fs::exists(folder.Journal()));
}

// Replaces the staged file of a.dat in the journal by another file of the same content.
void PointJournalAtAnotherFile(const TCommitFolder& folder)
{
    // The first occurrence of the staged path in the journal text is swapped for mine.dat, which
    // has the same bytes. Any size or hash check therefore passes, and only the file's name can
    // make recovery refuse it.
    const std::string staged = folder.Staged("a.dat");
    fs::copy_file(staged, folder.File("mine.dat"));
    std::string journal = ReadBytes(folder.Journal());
    journal.replace(journal.find(staged), staged.size(), folder.File("mine.dat"));
    WriteBytes(folder.Journal(), journal);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedCommit,
    ::testing::Values(TInterruption{"NoRenameYet", [](const TCommitFolder&) {}, true},
        TInterruption{"OneRenameDone",
            [](const TCommitFolder& folder) { fs::rename(folder.Staged("a.dat"), folder.File("a.dat")); },
            true},
        TInterruption{"AStagedFileCutShort",
            [](const TCommitFolder& folder) { fs::resize_file(folder.Staged("b.dat"), 3); }, false},
        TInterruption{"AStagedFileGone",
            [](const TCommitFolder& folder) { fs::remove(folder.Staged("b.dat")); }, false},
        TInterruption{"NotAJournal",
            [](const TCommitFolder& folder) { WriteBytes(folder.Journal(), "commit1"); }, false},
        // Only a staged file of a target may be renamed over it, whatever a journal says.
        TInterruption{"AJournalNamingAnotherFile", PointJournalAtAnotherFile, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A dropped commit removes the staged file of a.dat as well as the damaged one of b.dat, but not
// mine.dat, which its journal names.
TEST(FileCommit, ADroppedCommitTakesItsStagedFilesAndNoOtherFile)
{
    TCommitFolder folder;
    folder.RecordAndStop();
    // "new b" is 5 bytes, so 3 bytes is a cut-short write.
    fs::resize_file(folder.Staged("b.dat"), 3);
    FinishRecordedCommit(folder.Journal());
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a.dat", "b.dat"}));

    // The second round reuses the folder; the first left only a.dat and b.dat at "old", so it
    // starts as fresh.
    folder.RecordAndStop();
    PointJournalAtAnotherFile(folder);
    FinishRecordedCommit(folder.Journal());
    // Refused as a staged file, mine.dat is neither renamed over a.dat nor removed, so it keeps
    // the copied "new a".
    EXPECT_EQ(ReadBytes(folder.File("mine.dat")), "new a");
}

// A log "log.txt" holding "l1\n", appended "l2\n" in one commit with a.dat replaced.
class TAppendFolder {
public:
    TAppendFolder()
    {
        WriteBytes(File("a.dat"), "old");
        WriteBytes(File("log.txt"), "l1\n");
    }

    void RecordAndStop() const
    {
        TFileCommit commit(Journal());
        ASSERT_TRUE(commit.Add(File("a.dat"), "new a"));
        ASSERT_TRUE(commit.Append(File("log.txt"), "l2\n"));
        ASSERT_TRUE(commit.Record());
    }

    // The append's staged file is recognised as a temporary file of log.txt, just as Staged
    // recognises staged replacements.
    std::string StagedAppend() const
    {
        for (const auto& entry : fs::directory_iterator(Folder.Path))
            if (IsTemporaryOf(entry.path().string(), File("log.txt")))
                return entry.path().string();
        return {};
    }

    std::string File(const std::string& name) const { return Folder.File(name); }
    std::string Journal() const { return File("commit.journal"); }
    std::size_t EntryCount() const { return Folder.EntryCount(); }

private:
    TTempFolder Folder;
};

// new.txt did not exist, so appending creates it holding only the appended bytes; three entries
// means no journal or staged file remains.
TEST(FileCommit, AnAppendJoinsTheEndOfTheFileInTheSameCommitAndMakesAMissingFile)
{
    TAppendFolder folder;
    TFileCommit commit(folder.Journal());
    ASSERT_TRUE(commit.Add(folder.File("a.dat"), "new a"));
    ASSERT_TRUE(commit.Append(folder.File("log.txt"), "l2\n"));
    ASSERT_TRUE(commit.Append(folder.File("new.txt"), "n1\n"));
    ASSERT_TRUE(commit.Commit());
    EXPECT_EQ(ReadBytes(folder.File("a.dat")), "new a");
    EXPECT_EQ(ReadBytes(folder.File("log.txt")), "l1\nl2\n");
    EXPECT_EQ(ReadBytes(folder.File("new.txt")), "n1\n");
    EXPECT_EQ(folder.EntryCount(), 3u) << "no journal and no staged file are left";
}

struct TCutAppend {
    const char* Name;
    std::function<void(const TAppendFolder&)> Damage;
};

void PrintTo(const TCutAppend& cut, std::ostream* out) { *out << cut.Name; }

class InterruptedAppend : public ::testing::TestWithParam<TCutAppend> {};

// However far the append got, the next start leaves the bytes there exactly once.
TEST_P(InterruptedAppend, TheNextStartAppendsExactlyOnce)
{
    TAppendFolder folder;
    folder.RecordAndStop();
    GetParam().Damage(folder);

    FinishRecordedCommit(folder.Journal());
    FinishRecordedCommit(folder.Journal());

    EXPECT_EQ(ReadBytes(folder.File("log.txt")), "l1\nl2\n");
    EXPECT_EQ(ReadBytes(folder.File("a.dat")), "new a");
    // Two entries are a.dat and log.txt, so the staged files and the journal are all removed.
    EXPECT_EQ(folder.EntryCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedAppend,
    ::testing::Values(TCutAppend{"NothingWrittenYet", [](const TAppendFolder&) {}},
        TCutAppend{"HalfWritten", [](const TAppendFolder& f) { WriteBytes(f.File("log.txt"), "l1\nl"); }},
        TCutAppend{"WrittenButStagedFileLeft",
            [](const TAppendFolder& f) { WriteBytes(f.File("log.txt"), "l1\nl2\n"); }},
        TCutAppend{"WrittenAndStagedFileGone",
            [](const TAppendFolder& f) {
                WriteBytes(f.File("log.txt"), "l1\nl2\n");
                fs::remove(f.StagedAppend());
            }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The journal is rewritten by hand with rename entries only and no append section, and recovery
// must still finish it.
TEST(FileCommit, AJournalOfRenamesOnlyWrittenBeforeAppendsIsStillFinished)
{
    TCommitFolder folder;
    {
        TFileCommit commit(folder.Journal());
        ASSERT_TRUE(commit.Add(folder.File("a.dat"), "new a"));
        ASSERT_TRUE(commit.Add(folder.File("b.dat"), "new b"));
        ASSERT_TRUE(commit.Record());
    }
    // Length 8 keeps the seven letters plus their terminating NUL. Each file then adds four
    // NUL-ended fields: size, ContentHash, target path and staged path.
    std::string journal("commit1", 8);
    for (const char* name : {"a.dat", "b.dat"}) {
        // name[0] is 'a' or 'b', so bytes is "new a" or "new b", and its size field is "5".
        const std::string bytes = std::string("new ") + name[0];
        for (const std::string& field : {std::to_string(bytes.size()), std::to_string(ContentHash(bytes)),
                 folder.File(name), folder.Staged(name)})
            journal += field + '\0';
    }
    WriteBytes(folder.Journal(), journal);

    FinishRecordedCommit(folder.Journal());

    EXPECT_EQ(ReadBytes(folder.File("a.dat")), "new a");
    EXPECT_EQ(ReadBytes(folder.File("b.dat")), "new b");
    EXPECT_FALSE(fs::exists(folder.Journal()));
}

// A learner's file, perhaps reached through symbolic links, with a mode of the learner's.
enum class TLink { None, Relative, Absolute, Chain };

// One case: the file is in sync/, Link says how data/notes2.dat reaches it, and Mode is set on the
// target before the save.
struct TLinkedFile {
    const char* Name;
    TLink Link;
    mode_t Mode;
};

void PrintTo(const TLinkedFile& file, std::ostream* out) { *out << file.Name; }

class LinkedFile : public ::testing::TestWithParam<TLinkedFile> {};

TEST_P(LinkedFile, ASaveReplacesTheFileTheLinksLeadToAndKeepsItsMode)
{
    TTempFolder folder;
    fs::create_directories(folder.Path / "sync");
    fs::create_directories(folder.Path / "data");
    const std::string target = folder.File("sync/notes2.dat");
    WriteBytes(target, "old");
    // The mode is set before the save so the check below shows it kept; the 0444 case is still
    // saved successfully.
    ASSERT_EQ(::chmod(target.c_str(), GetParam().Mode), 0);
    const TLink link = GetParam().Link;
    const std::string path = link == TLink::None ? target : folder.File("data/notes2.dat");
    if (link == TLink::Relative)
        fs::create_symlink("../sync/notes2.dat", path);
    if (link == TLink::Absolute)
        fs::create_symlink(target, path);
    if (link == TLink::Chain) {
        // The chain is data/notes2.dat to data/hop.dat to ../sync/notes2.dat; relative link text
        // resolves against the link's own folder, data/.
        fs::create_symlink("hop.dat", path);
        fs::create_symlink("../sync/notes2.dat", folder.Path / "data" / "hop.dat");
    }

    ASSERT_TRUE(WriteFileAtomically(path, "new"));

    EXPECT_EQ(ReadBytes(target), "new");
    // A link stays a link, so the save replaced the file it leads to rather than the link itself.
    EXPECT_EQ(fs::is_symlink(path), link != TLink::None);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type bits.
    EXPECT_EQ(info.st_mode & 07777, GetParam().Mode);
    // sync must hold only notes2.dat after the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path / "sync"), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedFile,
    ::testing::Values(TLinkedFile{"PrivateFile", TLink::None, 0600},
        TLinkedFile{"GroupFile", TLink::None, 0660}, TLinkedFile{"ReadOnlyFile", TLink::None, 0444},
        TLinkedFile{"RelativeLink", TLink::Relative, 0640},
        TLinkedFile{"AbsoluteLink", TLink::Absolute, 0600}, TLinkedFile{"ChainOfLinks", TLink::Chain, 0644}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LinkedFiles, ALinkWithoutItsFileGainsTheFileAndALoopRefusesTheSave)
{
    TTempFolder folder;
    // The link names a file that does not exist yet; the save creates elsewhere.dat and keeps the
    // link.
    fs::create_symlink("elsewhere.dat", folder.Path / "dangling.dat");
    ASSERT_TRUE(WriteFileAtomically(folder.File("dangling.dat"), "new"));
    EXPECT_TRUE(fs::is_symlink(folder.Path / "dangling.dat"));
    EXPECT_EQ(ReadBytes(folder.File("elsewhere.dat")), "new");

    fs::create_symlink("loop2.dat", folder.Path / "loop1.dat");
    fs::create_symlink("loop1.dat", folder.Path / "loop2.dat");
    EXPECT_FALSE(WriteFileAtomically(folder.File("loop1.dat"), "new"));
    EXPECT_TRUE(fs::is_symlink(folder.Path / "loop1.dat"));
    // Four entries are dangling.dat, elsewhere.dat and the two loop links, so the refused save
    // left no file behind.
    EXPECT_EQ(folder.EntryCount(), 4u);
}

}  // namespace
