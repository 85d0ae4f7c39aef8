/*
 * Tests how a start loads the data stores and what it leaves on disk. Each test gets a temporary
 * program folder whose data/ holds the three content files of the small fixture book, plus a fixed
 * clock, so the stamp in every kept-aside file name is known in advance. Start() stands for a
 * program start: it builds empty global stores and loads them, and calling it again in the same
 * test acts as a restart. Tests then damage, delete, link or replace files and check the globals,
 * the files left behind, and StartNotice() or the notice sink. A few tests split the load into
 * StartLoadingStores and FinishLoadingStores so they can save or reset while reads are still
 * pending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <pugixml.hpp>

#include "support/TestBook.h"
#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/base/Clock.h"
#include "core/base/NoticeSink.h"
#include "core/store/unt99_XMLOpModal_Commit.h"
#include "core/store/unt99_XMLOpModal_Dom.h"
#include "core/test/ResultBookkeeping.h"

namespace fs = std::filesystem;
using testbook::Members;
using testbook::ReadFile;
using testbook::Texts;
using testbook::TTempFolder;
using testbook::WriteFile;

namespace {

// 10:15:00 on 11 December 2026, local time.
class TFixedClock : public IClock {
public:
    // The result is a day count plus a fraction of a day: 10 h 15 min is 36900 s, and 36900 /
    // 86400 = 0.4270833. Every aside and cleared-set name below ends in the stamp formatted from
    // this value, so a real clock would break those exact names.
    double Now() const override { return 46367.0 + (10 * 3600 + 15 * 60) / 86400.0; }
};

// A program folder whose data/ starts as the small fixture book: eight words in three
// Word Lists (1-3, 4-6, 7-8) and six sentences of the words 1, 3, 1, 5, 2, 6.
class LoadStoresTest : public ::testing::Test {
protected:
    // Loop tests remove Data and call SetUp again, so each case starts from an untouched copy of
    // the fixture content with no learner or derived files.
    void SetUp() override
    {
        // The clock is a member of the fixture, so TearDown must unset it before the fixture is
        // destroyed.
        SetClock(&Clock);
        fs::create_directories(Data);
        for (const char* name : {"word.dat", "word.lst", "sens.dat"})
            fs::copy_file(fs::path(VELLORA_FIXTURES) / "book_small" / name, Data / name);
        // The trailing slash matters because callers join names straight onto gDataPath, as in
        // gDataPath + "commit.journal".
        gDataPath = Data.string() + "/";
    }
    void TearDown() override
    {
        SetClock(nullptr);
        // gBookPath is set by only one test. Clearing it here stops later tests from reading
        // content out of a folder that no longer exists.
        gBookPath.clear();
    }

    // Each call replaces every global store before loading, so a second Start in a test reads only
    // what the first one put on disk.
    static void Start()
    {
        CreateStores();
        LoadStores();
    }

    // Sorting removes the directory iterator's arbitrary order. The sort is by bytes, so
    // upper-case names such as His.dat and WSCross.dat come before notes2.dat.
    std::vector<std::string> DataFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Data))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TFixedClock Clock;
    // App is declared before Data, so App.Path already exists when Data's initializer runs.
    // Swapping the two would build Data from an empty path.
    TTempFolder App;
    // Holds both the fixture content and every file the stores write.
    fs::path Data = App.Path / "data";
};

// EXPECT rather than ASSERT lets a test go on with an empty element. The node points into
// document, so the caller has to keep document alive while using it.
pugi::xml_node Root(pugi::xml_document& document, const fs::path& path)
{
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    return document.document_element();
}

// Gives one (BIDX, EIDX) pair per child of the root, in file order. A missing attribute reads as
// 0.
std::vector<std::pair<int, int>> Runs(const fs::path& path)
{
    pugi::xml_document document;
    std::vector<std::pair<int, int>> runs;
    for (pugi::xml_node item : Root(document, path).children())
        runs.emplace_back(item.attribute("BIDX").as_int(), item.attribute("EIDX").as_int());
    return runs;
}

using TRuns = std::vector<std::pair<int, int>>;

}  // namespace

// Starting with only the three content files writes the history, both notebook files, the cross
// index and the sentence runs.
TEST_F(LoadStoresTest, ABookAloneGainsTheLearnersAndTheDerivedFiles)
{
    Start();

    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"His.dat", "WSCross.dat", "notes2.dat", "sens.dat",
                               "snotes2.dat", "wlSen2.dat", "word.dat", "word.lst"}));
    pugi::xml_document history;
    const pugi::xml_node historyRoot = Root(history, Data / "His.dat");
    EXPECT_STREQ(historyRoot.name(), "PACKAGE");
    // The new history is an empty PACKAGE element with no items.
    EXPECT_FALSE(historyRoot.first_child());

    TNoteBookList2 words;
    ASSERT_TRUE(words.LoadFromFile((Data / "notes2.dat").string()));
    // Both notebook files hold seven notebooks. Index 6 holds every word, or every sentence, of
    // the book.
    ASSERT_EQ(words.NoteBooks.size(), 7u);
    EXPECT_EQ(words.GetNoteBook(0)->Name, "笔记本1");
    EXPECT_EQ(words.GetNoteBook(4)->ShortName, "错词本");
    EXPECT_EQ(Members(words, 6), Texts({1, 2, 3, 4, 5, 6, 7, 8}));
    TNoteBookList2 sentences;
    ASSERT_TRUE(sentences.LoadFromFile((Data / "snotes2.dat").string()));
    ASSERT_EQ(sentences.NoteBooks.size(), 7u);
    EXPECT_EQ(Members(sentences, 6), Texts({1, 2, 3, 4, 5, 6}));

    TWordSenCross cross;
    ASSERT_TRUE(cross.LoadFromFile((Data / "WSCross.dat").string()));
    // Keys follow first appearance in the sentences' words 1, 3, 1, 5, 2, 6, which gives 1, 3, 5,
    // 2, 6. Word 1 appears in sentences 1 and 3, so its list is "1,3".
    EXPECT_EQ(cross.WordKeys(), Texts({1, 3, 5, 2, 6}));
    EXPECT_EQ(cross.SentenceLists(), (TTextList{"1,3", "2", "4", "5", "6"}));

    // Word List 1 runs from word 1's first sentence to word 3's last; Word List 3 has none.
    EXPECT_EQ(Runs(Data / "wlSen2.dat"), (TRuns{{1, 2}, {4, 6}, {-1, -1}}));

    EXPECT_EQ(gWordPackage->Count(), 8);
    EXPECT_EQ(gWordList->Count(), 3);
    EXPECT_EQ(gSentenceList->Count(), 6);
    EXPECT_EQ(gWordListSen->Count(), 3);
    EXPECT_EQ(gTestHistory->Count(), 0);
}

TEST_F(LoadStoresTest, ABookFolderOfItsOwnIsReadAndNeverWritten)
{
    // The content moves to its own book folder and Data is recreated empty. gBookPath then tells
    // the load where to read the content.
    const fs::path book = App.Path / "share" / "data";
    fs::create_directories(book.parent_path());
    fs::rename(Data, book);
    fs::create_directories(Data);
    gBookPath = book.string() + "/";
    Start();

    EXPECT_EQ(gWordPackage->Count(), 8);
    EXPECT_EQ(gSentenceList->Count(), 6);
    EXPECT_EQ(gWordListSen->Count(), 3);
    // Learner and derived files go only to Data, and the book folder keeps just its three content
    // files.
    EXPECT_EQ(DataFiles(),
        (std::vector<std::string>{"His.dat", "WSCross.dat", "notes2.dat", "snotes2.dat", "wlSen2.dat"}));
    std::vector<std::string> bookFiles;
    for (const auto& entry : fs::directory_iterator(book))
        bookFiles.push_back(entry.path().filename().string());
    std::sort(bookFiles.begin(), bookFiles.end());
    EXPECT_EQ(bookFiles, (std::vector<std::string>{"sens.dat", "word.dat", "word.lst"}));
}

TEST_F(LoadStoresTest, ASecondStartLoadsWhatTheFirstWrote)
{
    Start();
    // Word 7 goes into word notebook 0 and sentence 2 into sentence notebook 1, then both are
    // saved so the restart has something to read.
    gWordNoteBooks->GetNoteBook(0)->AddItems(Texts({7}));
    gSentenceNoteBooks->GetNoteBook(1)->AddItems(Texts({2}));
    SaveNoteBooks();
    const std::string cross = ReadFile(Data / "WSCross.dat");

    Start();
    EXPECT_EQ(Members(*gWordNoteBooks, 0), Texts({7}));
    EXPECT_EQ(Members(*gSentenceNoteBooks, 1), Texts({2}));
    EXPECT_EQ(gWordSenCross->WordKeys(), Texts({1, 3, 5, 2, 6}));
    // Byte-equal contents show the restart loaded the cross index and did not rebuild or rewrite
    // it.
    EXPECT_EQ(ReadFile(Data / "WSCross.dat"), cross);
}

TEST_F(LoadStoresTest, TemporariesOfACutShortSaveAreRemovedAndNothingElse)
{
    // The first two names are a store file's name followed by ".tmp", digits, a dash and a digit.
    // The other three lack that shape and must survive.
    for (const char* name :
        {"notes2.dat.tmp4242-0", "His.dat.tmp17-3", "notes.tmp-1", "lesson.tmp12", "tmp1-2"})
        WriteFile(Data / name, "<PACKAGE");

    // The data folder lock is taken before Start, and the test requires it to be Taken.
    ASSERT_EQ(TakeDataFolderLock(gDataPath), TLockResult::Taken);
    Start();

    const std::vector<std::string> names = DataFiles();
    for (const char* gone : {"notes2.dat.tmp4242-0", "His.dat.tmp17-3"})
        EXPECT_EQ(std::count(names.begin(), names.end(), gone), 0) << gone;
    for (const char* kept : {"notes.tmp-1", "lesson.tmp12", "tmp1-2"})
        EXPECT_EQ(std::count(names.begin(), names.end(), kept), 1) << kept;
}

TEST_F(LoadStoresTest, DeletingTheCrossIndexRebuildsItAndKeepsTheSentenceRuns)
{
    Start();
    // The runs file is replaced with a run that cannot come from the fixture (9, 9). If the runs
    // were rebuilt along with the cross index, that run would be lost.
    WriteFile(Data / "wlSen2.dat", R"(<PACKAGE><ITEM BIDX="9" EIDX="9"/></PACKAGE>)");
    fs::remove(Data / "WSCross.dat");

    Start();
    EXPECT_TRUE(fs::exists(Data / "WSCross.dat"));
    EXPECT_EQ(gWordSenCross->WordKeys(), Texts({1, 3, 5, 2, 6}));
    // The cross index was rebuilt, and the runs file still holds exactly the written run.
    EXPECT_EQ(Runs(Data / "wlSen2.dat"), (TRuns{{9, 9}}));
}

TEST_F(LoadStoresTest, DeletingTheSentenceRunsRebuildsThemFromTheLoadedCrossIndex)
{
    Start();
    // A cross index that gives word 8 the sentence 6, unlike sens.dat.
    TWordSenCross cross;
    cross.LoadFromFile((Data / "WSCross.dat").string());
    TSentenceList oneSentence;
    // The new index is built from one sentence containing only word 8, so word 8 gets sentence 1.
    testbook::AddSentences(oneSentence, {8});
    TWordSenCross changed;
    changed.Build(oneSentence);
    changed.SaveToFile((Data / "WSCross.dat").string());
    fs::remove(Data / "wlSen2.dat");

    Start();
    // Word 8 is in Word List 3 (words 7-8), so only that list gets the run (1, 1). Lists 1 and 2
    // have no words in this index, so they get (-1, -1). This shows the runs came from the loaded
    // index and not from sens.dat.
    EXPECT_EQ(Runs(Data / "wlSen2.dat"), (TRuns{{-1, -1}, {-1, -1}, {1, 1}}));
}

TEST_F(LoadStoresTest, FileNamesInAnyLetterCaseAreOneFile)
{
    Start();
    gWordNoteBooks->GetNoteBook(2)->AddItems(Texts({4}));
    gSentenceNoteBooks->GetNoteBook(2)->AddItems(Texts({5}));
    SaveNoteBooks();
    // After the save, three files are renamed to other letter cases to check whether the next load
    // and save find them.
    fs::rename(Data / "snotes2.dat", Data / "SNotes2.dat");
    fs::rename(Data / "wlSen2.dat", Data / "WLSEN2.DAT");
    fs::rename(Data / "His.dat", Data / "his.DAT");
    const std::string runs = ReadFile(Data / "WLSEN2.DAT");

    Start();
    EXPECT_EQ(Members(*gSentenceNoteBooks, 2), Texts({5}));
    SaveNoteBooks();
    SaveHistory();
    // No lower-case duplicates appear. The saves wrote into the renamed files and kept their
    // spelling.
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"SNotes2.dat", "WLSEN2.DAT", "WSCross.dat", "his.DAT",
                               "notes2.dat", "sens.dat", "word.dat", "word.lst"}));
    // The runs file was read under its upper-case name and not rebuilt.
    EXPECT_EQ(ReadFile(Data / "WLSEN2.DAT"), runs);
}

TEST_F(LoadStoresTest, AnUnreadableHistoryIsKeptAsideAndStartedAnew)
{
    // This history stops partway through an attribute, so it cannot be parsed.
    WriteFile(Data / "His.dat", "<PACKAGE><ITEM TT=");
    Start();

    // The aside name is the original name, ".unreadable-", then the clock's stamp.
    const fs::path aside = Data / "His.dat.unreadable-20261211-101500";
    EXPECT_EQ(ReadFile(aside), "<PACKAGE><ITEM TT=");
    EXPECT_EQ(gTestHistory->Count(), 0);
    pugi::xml_document history;
    EXPECT_STREQ(Root(history, Data / "His.dat").name(), "PACKAGE");
    EXPECT_EQ(
        StartNotice(), "His.dat 已损坏，无法读取，已另存为 " + aside.string() + "；考试记录从空白开始。");
}

TEST_F(LoadStoresTest, AnUnreadableReviewFileIsKeptAsideAndTheNextHandInStartsItAnew)
{
    WriteFile(Data / "review.dat", "<REVIEWS><ITEM W=");
    Start();

    const fs::path aside = Data / "review.dat.unreadable-20261211-101500";
    EXPECT_EQ(ReadFile(aside), "<REVIEWS><ITEM W=");
    // Unlike the history, the review file is not written again at start. The first hand-in creates
    // it.
    EXPECT_FALSE(fs::exists(Data / "review.dat"));
    EXPECT_EQ(gReviews->Count(), 0);
    EXPECT_EQ(
        StartNotice(), "review.dat 已损坏，无法读取，已另存为 " + aside.string() + "；复习记录从空白开始。");

    // One review for item 4, graded Good at the fixed time. The check below expects it to count
    // one repetition.
    gReviews->Put(4, Review({}, ReviewGrade::Good, Clock.Now()));
    SaveHandIn();
    FinishSaves();
    Start();
    // After the hand-in rewrote review.dat, a restart finds it readable and gives no notice.
    EXPECT_EQ(StartNotice(), "");
    EXPECT_EQ(gReviews->Count(), 1);
    EXPECT_EQ(gReviews->Find(4)->Reps, 1);
}

// The program reads most stores after its window is up; whatever comes first, a save never
// writes over a file that was not read, and what the start found is told once, in its notice.
TEST_F(LoadStoresTest, ASaveBeforeTheStoresAreReadKeepsTheUnreadFileAndItsNotice)
{
    // Each case names a file to damage, an action that saves that store while loading is still
    // pending, and the ending its notice must have.
    struct Case {
        const char* Damaged;
        std::function<void()> Save;
        const char* Notice;
    };
    const Case cases[] = {
        {"His.dat", NewHistory, "；考试记录从空白开始。"},
        {"review.dat",
            [] {
                SaveHandIn();
                FinishSaves();
            },
            "；复习记录从空白开始。"},
        {"notes2.dat", SaveNoteBooks, "；已根据 snotes2.dat 重建。"},
        {"snotes2.dat", [] { ClearAllData(); }, "；已根据 notes2.dat 重建。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Damaged);
        // Removing Data and running SetUp gives each case fresh content. The first Start then
        // writes every learner file so that exactly one of them can be damaged.
        fs::remove_all(Data);
        SetUp();
        Start();
        WriteFile(Data / c.Damaged, "<PACKAGE><ITEM");
        CreateStores();
        // Loading is only begun, so the damaged file has not yet been read when c.Save runs.
        StartLoadingStores();
        c.Save();
        const fs::path aside = Data / (std::string(c.Damaged) + ".unreadable-20261211-101500");
        // The aside already exists after the save. The save moved the unread file away instead of
        // writing over it.
        EXPECT_EQ(ReadFile(aside), "<PACKAGE><ITEM");

        FinishLoadingStores();
        // The notice appears only after loading finishes, and names the damage exactly once even
        // though the save saw it first.
        EXPECT_EQ(StartNotice(),
            std::string(c.Damaged) + " 已损坏，无法读取，已另存为 " + aside.string() + c.Notice);
        pugi::xml_document saved;
        // Whatever ran last, the store file ends up as complete XML.
        EXPECT_TRUE(saved.load_file((Data / c.Damaged).c_str())) << "saved again, whole";
    }
}

// A reset before the history and the reviews are read resets them: their files, read later,
// never come back over the new, empty stores.
TEST_F(LoadStoresTest, AResetBeforeTheStoresAreReadResetsThem)
{
    // One test record and one review are saved first, so their files have something that a late
    // read could restore.
    Start();
    TTestHistoryItem test;
    gTestHistory->AddItem(test);
    gReviews->Put(4, Review({}, ReviewGrade::Good, Clock.Now()));
    SaveHandIn();
    FinishSaves();
    CreateStores();
    StartLoadingStores();

    // The reset runs between the start and the finish of loading. The finish must not bring back
    // the records saved above.
    ResetAllData();
    FinishLoadingStores();
    EXPECT_EQ(gTestHistory->Count(), 0);
    EXPECT_EQ(gReviews->Count(), 0);
    // A full restart reads the files the reset left behind, and they are empty too.
    Start();
    EXPECT_EQ(gTestHistory->Count(), 0);
    EXPECT_EQ(gReviews->Count(), 0);
}

// A new start drops what the last one had still to read: the empty stores stay empty.
TEST_F(LoadStoresTest, StoresMadeAgainReadNothingTheLastStartLeftWaiting)
{
    Start();
    CreateStores();
    StartLoadingStores();
    // Making the stores again while a load is pending drops that load. Even the seven default
    // notebooks do not appear, because nothing was loaded into the new stores.
    CreateStores();
    EXPECT_EQ(gWordPackage->Count(), 0);
    EXPECT_EQ(gWordNoteBooks->NoteBooks.size(), 0u);
    EXPECT_EQ(gTestHistory->Count(), 0);
}

TEST_F(LoadStoresTest, AnUnreadableLinkedFileIsKeptAsideBesideItsTarget)
{
    const fs::path synced = App.Path / "synced";
    fs::create_directories(synced);
    WriteFile(synced / "His.dat", "<PACKAGE");
    // His.dat in Data is a link to a truncated file in another folder.
    fs::create_symlink(synced / "His.dat", Data / "His.dat");
    Start();

    // The aside sits beside the link's target, not beside the link.
    const fs::path aside = synced / "His.dat.unreadable-20261211-101500";
    EXPECT_EQ(ReadFile(aside), "<PACKAGE");
    EXPECT_NE(StartNotice().find("已另存为 " + aside.string() + "；"), std::string::npos) << StartNotice();
}

// A hand-in of one wrong answer, under a deadline: false when it waits on `file`, a FIFO.
bool HandInWithin(std::chrono::seconds deadline, const fs::path& file)
{
    auto handIn = std::async(std::launch::async, [] {
        TQuestionList2 questions;
        questions.SetScope(smWholeBook);
        questions.SetTestType(1);
        questions.AddQuestions({1});
        questions.Items.back()->Status = qsWrong;
        questions.BuildFullView();
        RecordHandIn(questions, "全书随机抽查");
        FinishSaves();
    });
    // If the hand-in is done within the deadline, no FIFO blocked it.
    if (handIn.wait_for(deadline) == std::future_status::ready)
        return true;
    // Both ends open lets a waiting open return.
    const int peer = open(file.c_str(), O_RDWR | O_NONBLOCK);
    // get() waits for the released thread and rethrows anything it threw. It must run before the
    // peer descriptor is closed.
    handIn.get();
    if (peer >= 0)
        close(peer);
    return false;
}

// A looping link was taken for a missing file, and every save through it failed: a whole run's
// hand-ins were lost.
TEST_F(LoadStoresTest, ALinkThatNeverReachesAFileIsKeptAsideAndTheHandInsReachTheDisk)
{
    // Each learner file is replaced in turn by a link that cannot resolve to a file.
    for (const char* name :
        {"His.dat", "review.dat", "notes2.dat", "snotes2.dat", "learner.id", "answers.log"}) {
        SCOPED_TRACE(name);
        fs::remove_all(Data);
        SetUp();
        Start();
        fs::remove(Data / name);
        // The link's target is its own name, resolved in its own folder, so following it loops
        // back to itself.
        fs::create_symlink(name, Data / name);
        Start();
        const fs::path aside = Data / (std::string(name) + ".unreadable-20261211-101500");
        // The looping link itself is what was moved aside; it is still a link.
        EXPECT_TRUE(fs::is_symlink(aside));
        EXPECT_NE(StartNotice().find(std::string(name) + " "), std::string::npos) << StartNotice();
        EXPECT_NE(StartNotice().find("已另存为 " + aside.string()), std::string::npos) << StartNotice();

        // The deadline guards against a save that waits forever on the named file. The hand-in
        // must finish, and the restart must then find its record and review on disk.
        ASSERT_TRUE(HandInWithin(std::chrono::seconds(20), Data / name));
        Start();
        EXPECT_EQ(gTestHistory->Count(), 1) << "the hand-in is on disk";
        EXPECT_EQ(gReviews->Count(), 1);
        EXPECT_EQ(StartNotice(), "");
    }
}

TEST_F(LoadStoresTest, ALostNotebookFileIsRebuiltFromItsPartnerWhichStaysAsItWas)
{
    struct Case {
        const char* Lost;
        const char* Partner;
        const char* Content;  // nullptr: the file is deleted
    };
    // Each case damages or deletes one notebook file, leaving its partner intact. The cases
    // alternate between the two files.
    const Case cases[] = {
        {"notes2.dat", "snotes2.dat", "not xml"},
        {"snotes2.dat", "notes2.dat", "<PACKAGE/>"},
        {"notes2.dat", "snotes2.dat", "<PACKAGE><NOTEBOOK NBNAME=\"a\"/></PACKAGE>"},
        {"snotes2.dat", "notes2.dat", nullptr},
        {"notes2.dat", "snotes2.dat", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Lost) + " " + (c.Content ? c.Content : "deleted"));
        // Data is not reset between cases, so each case starts from the files the previous case
        // left.
        Start();
        // Word 3 and its sentence 2 in the learner's first notebook, word 1 and its sentences 1
        // and 3 in the error notebook.
        gWordNoteBooks->GetNoteBook(0)->SetItems(Texts({3}));
        gSentenceNoteBooks->GetNoteBook(0)->SetItems(Texts({2}));
        gWordNoteBooks->GetNoteBook(4)->SetItems(Texts({1}));
        gSentenceNoteBooks->GetNoteBook(4)->SetItems(Texts({1, 3}));
        SaveNoteBooks();
        // The partner's bytes are captured so the test can show that rebuilding the lost file did
        // not rewrite the partner.
        const std::string partner = ReadFile(Data / c.Partner);
        if (c.Content)
            WriteFile(Data / c.Lost, c.Content);
        else
            fs::remove(Data / c.Lost);

        Start();
        EXPECT_EQ(ReadFile(Data / c.Partner), partner);
        for (const TNoteBookList2* store : {&*gWordNoteBooks, &*gSentenceNoteBooks})
            ASSERT_EQ(store->NoteBooks.size(), 7u);
        EXPECT_EQ(Members(*gWordNoteBooks, 0), Texts({3}));
        EXPECT_EQ(Members(*gSentenceNoteBooks, 0), Texts({2}));
        EXPECT_EQ(Members(*gWordNoteBooks, 4), Texts({1}));
        EXPECT_EQ(Members(*gSentenceNoteBooks, 4), Texts({1, 3}));
        TNoteBookList2 saved;
        ASSERT_TRUE(saved.LoadFromFile((Data / c.Lost).string()));
        // The rebuilt file is saved at once, and its notebook 0 holds word 3 or sentence 2,
        // depending on which file was lost.
        EXPECT_EQ(Members(saved, 0), std::string(c.Lost) == "notes2.dat" ? Texts({3}) : Texts({2}));
        const std::string rebuilt = std::string("已根据 ") + c.Partner + " 重建。";
        if (c.Content) {
            const fs::path aside = Data / (std::string(c.Lost) + ".unreadable-20261211-101500");
            EXPECT_EQ(ReadFile(aside), c.Content);
            EXPECT_EQ(StartNotice(),
                std::string(c.Lost) + " 已损坏，无法读取，已另存为 " + aside.string() + "；" + rebuilt);
            // Removing the aside keeps the next case's aside name free of the "-2" suffix a second
            // one in the same second would get.
            fs::remove(aside);
        } else {
            // A deleted file gets a "does not exist" notice, not an aside.
            EXPECT_EQ(StartNotice(), std::string(c.Lost) + " 不存在，" + rebuilt);
        }
    }
}

TEST_F(LoadStoresTest, WhenNeitherNotebookFileCanBeReadBothAreKeptAsideAndReset)
{
    Start();
    EXPECT_EQ(StartNotice(), "");
    // Neither file is XML, so neither can be rebuilt from the other.
    WriteFile(Data / "notes2.dat", "words");
    WriteFile(Data / "snotes2.dat", "sentences");

    Start();
    EXPECT_EQ(ReadFile(Data / "notes2.dat.unreadable-20261211-101500"), "words");
    EXPECT_EQ(ReadFile(Data / "snotes2.dat.unreadable-20261211-101500"), "sentences");
    // The reset notebooks are back to their initial state: notebook 6 again holds all 8 words and
    // all 6 sentences.
    EXPECT_EQ(Members(*gWordNoteBooks, 6).size(), 8u);
    EXPECT_EQ(Members(*gSentenceNoteBooks, 6).size(), 6u);
    const std::string notice = StartNotice();
    for (const char* name : {"notes2.dat", "snotes2.dat"})
        EXPECT_NE(notice.find((Data / name).string() + ".unreadable-20261211-101500；笔记本恢复为初始状态。"),
            std::string::npos)
            << notice;
}

TEST_F(LoadStoresTest, AnUnreadableContentFileIsNamedAndNothingDerivedFromItIsSaved)
{
    struct Case {
        const char* Content;
        const char* Damage;  // "cut": its second half lost; "size": past the largest file read
        std::vector<std::string> Unsaved;
        const char* Why;
    };
    // Each case gives a content file, how it is damaged, and the derived files that must not be
    // written while it stays damaged.
    const Case cases[] = {
        {"word.dat", "cut", {"notes2.dat"}, "已损坏，无法读取"},
        {"word.dat", "size", {"notes2.dat"}, "超过 32 MB，未读取"},
        {"sens.dat", "cut", {"WSCross.dat", "snotes2.dat", "wlSen2.dat"}, "已损坏，无法读取"},
        {"sens.dat", "size", {"WSCross.dat", "snotes2.dat", "wlSen2.dat"}, "超过 64 MB，未读取"},
        {"word.lst", "cut", {"wlSen2.dat"}, "已损坏，无法读取"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Content) + " " + c.Damage);
        fs::remove_all(Data);
        SetUp();
        const fs::path damaged = Data / c.Content;
        const std::string intact = ReadFile(damaged);
        // "cut" keeps only the first half of the bytes, which leaves the XML unclosed.
        if (std::string(c.Damage) == "cut")
            WriteFile(damaged, intact.substr(0, intact.size() / 2));
        else
            fs::resize_file(damaged, LargestDataFile(damaged.string()) + 1);

        Start();
        EXPECT_EQ(StartNotice(),
            std::string(c.Content) + " " + c.Why +
                "，其中的内容没有载入。请修复或重新安装这个文件；在此之前，由它得出的文件不会保存。");
        // A hand-in saves the notebooks; what the start derived from the damage still is not.
        SaveNoteBooks();
        std::vector<std::string> expected = {"His.dat", "WSCross.dat", "notes2.dat", "sens.dat",
            "snotes2.dat", "wlSen2.dat", "word.dat", "word.lst"};
        for (const std::string& unsaved : c.Unsaved)
            expected.erase(std::find(expected.begin(), expected.end(), unsaved));
        EXPECT_EQ(DataFiles(), expected);

        // After the file is restored, a restart rebuilds all derived data and its notice no longer
        // names the file.
        WriteFile(damaged, intact);
        Start();
        EXPECT_EQ(StartNotice().find(c.Content), std::string::npos) << StartNotice();
        EXPECT_EQ(Members(*gWordNoteBooks, 6).size(), 8u);
        EXPECT_EQ(Members(*gSentenceNoteBooks, 6).size(), 6u);
        EXPECT_EQ(gWordSenCross->WordKeys(), Texts({1, 3, 5, 2, 6}));
        EXPECT_EQ(Runs(Data / "wlSen2.dat"), (TRuns{{1, 2}, {4, 6}, {-1, -1}}));
    }
}

TEST_F(LoadStoresTest, ASentenceFileAtItsLimitLoads)
{
    // Whitespace between items is dropped, so padding makes a big file that is cheap to parse.
    const std::string sentences = ReadFile(Data / "sens.dat");
    // The padding goes before the last closing tag, so the document stays well formed.
    const std::size_t close = sentences.rfind("</");
    // The padding length is the limit minus the current size, so the file ends exactly at the
    // limit.
    const std::string padding(cLargestSentenceFile - sentences.size(), ' ');
    WriteFile(Data / "sens.dat", sentences.substr(0, close) + padding + sentences.substr(close));
    // Requiring the sentence limit to be larger than the general limit makes this file too big for
    // the general limit. It loads only because sens.dat has its own limit.
    ASSERT_GT(cLargestSentenceFile, cLargestDataFile);
    ASSERT_EQ(fs::file_size(Data / "sens.dat"), cLargestSentenceFile);

    Start();
    EXPECT_EQ(StartNotice(), "");
    EXPECT_EQ(Members(*gSentenceNoteBooks, 6).size(), 6u);
    EXPECT_EQ(gWordSenCross->WordKeys(), Texts({1, 3, 5, 2, 6}));
}

// Read at their first use, or ahead of it on a worker: the sentences and what is said of them are the same.
TEST_F(LoadStoresTest, ASentenceFileDamagedSinceTheLastStartIsNamedWhenItsSentencesAreFirstWanted)
{
    // Records each notice as "title: text" so the test can compare the exact list it receives.
    struct TRecorder : INoticeSink {
        void Inform(const std::string& title, const std::string& text) override
        {
            Notices.push_back(title + ": " + text);
        }
        std::vector<std::string> Notices;
    };
    Start();
    const std::string cross = ReadFile(Data / "WSCross.dat");
    const std::string runs = ReadFile(Data / "wlSen2.dat");
    const std::string sentences = ReadFile(Data / "sens.dat");
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "read ahead" : "read at the first use");
        WriteFile(Data / "sens.dat", sentences.substr(0, sentences.size() / 2));
        TRecorder recorder;
        SetNoticeSink(&recorder);
        Start();
        // In this mode the sentence file is read on a worker. Otherwise it is read at the first
        // use below.
        if (readAhead)
            gSentenceList.ReadAhead();
        // Damage found later is not added to the start notice, and nothing has been sent to the
        // sink yet.
        EXPECT_EQ(StartNotice(), "");
        EXPECT_TRUE(recorder.Notices.empty());
        EXPECT_EQ(gSentenceList->Count(), 0);
        // Asking twice still yields one notice (see the next check), because the file is read only
        // once per run.
        EXPECT_EQ(gSentenceList->Count(), 0);
        SetNoticeSink(nullptr);
        EXPECT_EQ(recorder.Notices,
            std::vector<std::string>{"提示: sens.dat 已损坏，无法读取，其中的内容没有载入。"
                                     "请修复或重新安装这个文件；在此之前，由它得出的文件不会保存。"});
        // The start does not overwrite derived files when sens.dat turns out to be damaged.
        EXPECT_EQ(ReadFile(Data / "WSCross.dat"), cross);
        EXPECT_EQ(ReadFile(Data / "wlSen2.dat"), runs);

        WriteFile(Data / "sens.dat", sentences);
        EXPECT_EQ(gSentenceList->Count(), 0) << "read once a run";
        Start();
        if (readAhead)
            gSentenceList.ReadAhead();
        EXPECT_EQ(gSentenceList->Count(), 6);
        // GetSentence counts from zero: the fixture's words are 1, 3, 1, 5, 2, 6, so index 3 gives
        // word 5.
        EXPECT_EQ(gSentenceList->GetSentence(3).GetWordNo(), 5);
    }
}

TEST_F(LoadStoresTest, AnUnreadableDerivedFileIsRebuiltWithoutANotice)
{
    for (const char* damaged : {"WSCross.dat", "wlSen2.dat"}) {
        SCOPED_TRACE(damaged);
        Start();
        // An unclosed element makes the derived file unreadable.
        WriteFile(Data / damaged, "<PACKAGE><WL>");
        // Without the sentence runs they are built from the cross index just read.
        fs::remove(Data / "wlSen2.dat");

        Start();
        // A derived file is rebuilt without a notice and without keeping the damaged copy aside.
        EXPECT_EQ(StartNotice(), "");
        TWordSenCross cross;
        ASSERT_TRUE(cross.LoadFromFile((Data / "WSCross.dat").string()));
        EXPECT_EQ(cross.WordKeys(), Texts({1, 3, 5, 2, 6}));
        EXPECT_EQ(Runs(Data / "wlSen2.dat"), (TRuns{{1, 2}, {4, 6}, {-1, -1}}));
    }
}

TEST_F(LoadStoresTest, AnythingThatIsNotARegularFileIsRefusedWithoutWaiting)
{
    struct Case {
        const char* Name;
        const char* Notice;  // what the notice says of it; nullptr for a derived file, rebuilt silently
    };
    // Content files are refused with a "not a regular file" notice and not loaded. Learner files
    // are moved aside. Derived files are rebuilt without a notice.
    const Case cases[] = {
        {"word.dat", "word.dat 不是普通文件，其中的内容没有载入。"},
        {"word.lst", "word.lst 不是普通文件，其中的内容没有载入。"},
        {"sens.dat", "sens.dat 不是普通文件，其中的内容没有载入。"},
        {"His.dat", "His.dat 不是普通文件，已另存为 "},
        {"notes2.dat", "notes2.dat 不是普通文件，已另存为 "},
        {"snotes2.dat", "snotes2.dat 不是普通文件，已另存为 "},
        {"WSCross.dat", nullptr},
        {"wlSen2.dat", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Data);
        SetUp();
        Start();
        const fs::path fifo = Data / c.Name;
        fs::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

        // Start runs on a thread so that a blocking open of the FIFO can be caught and released
        // instead of hanging the test.
        auto start = std::async(std::launch::async, Start);
        if (start.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the start waits on the FIFO";
            // A writer lets the waiting open return.
            const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
        start.get();
        if (c.Notice) {
            // rfind at position 0 tests whether the notice starts with the expected text.
            EXPECT_EQ(StartNotice().rfind(c.Notice, 0), 0u) << StartNotice();
        } else {
            EXPECT_EQ(StartNotice(), "");
            // The rebuilt derived file replaced the FIFO with a regular file.
            EXPECT_TRUE(fs::is_regular_file(fifo));
            EXPECT_EQ(Runs(Data / "wlSen2.dat"), (TRuns{{1, 2}, {4, 6}, {-1, -1}}));
        }
    }
}

TEST_F(LoadStoresTest, AnAnswerLogThatIsNotAFileIsKeptAsideAndNeverHoldsAHandInUp)
{
    const fs::path log = Data / "answers.log";
    // The answer log is made into a FIFO in one pass and a folder in the other.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        fs::remove_all(Data);
        SetUp();
        Start();
        if (fifo)
            ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
        else
            fs::create_directories(log / "inside");
        Start();
        EXPECT_EQ(StartNotice().rfind("answers.log 不是普通文件，已另存为 ", 0), 0u) << StartNotice();
        ASSERT_TRUE(HandInWithin(std::chrono::seconds(20), log));
        // After it is moved aside, the hand-in writes a regular answer log, and its history
        // reaches His.dat.
        EXPECT_TRUE(fs::is_regular_file(log));
        EXPECT_EQ(gTestHistory->Count(), 1);
        TTestHistoryPackage saved;
        ASSERT_TRUE(saved.LoadFromFile((Data / "His.dat").string()));
        EXPECT_EQ(saved.Count(), 1) << "the hand-in is on disk";

        // Made while the program runs, it refuses the hand-in's files but holds nothing up.
        fs::remove(log);
        // A FIFO created after the start must not block the next hand-in either.
        ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
        EXPECT_TRUE(HandInWithin(std::chrono::seconds(20), log)) << "the hand-in waits on the answer log";
        fs::remove(log);
    }
}

TEST_F(LoadStoresTest, ASecondUnreadableFileInTheSameSecondGetsItsOwnName)
{
    WriteFile(Data / "His.dat", "first");
    Start();
    WriteFile(Data / "His.dat", "second");
    Start();
    // The first aside in a second takes the plain stamp. The next one in the same second takes
    // "-2".
    EXPECT_EQ(ReadFile(Data / "His.dat.unreadable-20261211-101500"), "first");
    EXPECT_EQ(ReadFile(Data / "His.dat.unreadable-20261211-101500-2"), "second");
}

TEST_F(LoadStoresTest, MissingContentLeavesEmptyStores)
{
    for (const char* name : {"word.dat", "word.lst", "sens.dat"})
        fs::remove(Data / name);
    Start();
    EXPECT_EQ(gWordPackage->Count(), 0);
    EXPECT_EQ(gWordListSen->Count(), 0);
    // Even with no content, the word notebooks still number seven, and notebook 6 is empty because
    // there are no words to fill it.
    ASSERT_EQ(gWordNoteBooks->NoteBooks.size(), 7u);
    EXPECT_TRUE(Members(*gWordNoteBooks, 6).empty());
}

TEST_F(LoadStoresTest, ClearingKeepsTheOldFilesAsideThenResetsEveryNotebook)
{
    Start();
    TTestHistoryItem record;
    gTestHistory->AddItem(record);
    // All seven notebooks are filled, so a reset has something to clear in each one.
    for (int book = 0; book < 7; ++book) {
        gWordNoteBooks->GetNoteBook(book)->SetItems(Texts({2}));
        gSentenceNoteBooks->GetNoteBook(book)->SetItems(Texts({3}));
    }
    SaveHandIn();
    FinishSaves();
    std::map<std::string, std::string> before;
    for (const char* name : {"His.dat", "notes2.dat", "snotes2.dat"})
        before[name] = ReadFile(Data / name);

    // Clearing copies the current files into cleared/<stamp> and returns that folder's path.
    const std::optional<std::string> kept = ClearAllData();
    ASSERT_EQ(kept, (Data / "cleared" / "20261211-101500").string());
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(ReadFile(fs::path(*kept) / name), bytes) << name;

    Start();
    EXPECT_EQ(gTestHistory->Count(), 0);
    // After the restart, notebooks 0-5 are empty and notebook 6 is refilled from the book.
    for (int book = 0; book < 6; ++book) {
        EXPECT_TRUE(Members(*gWordNoteBooks, book).empty()) << book;
        EXPECT_TRUE(Members(*gSentenceNoteBooks, book).empty()) << book;
    }
    EXPECT_EQ(Members(*gWordNoteBooks, 6).size(), 8u);
    EXPECT_EQ(Members(*gSentenceNoteBooks, 6).size(), 6u);
}

TEST_F(LoadStoresTest, ClearingKeepsTheLastFiveSetsAndNothingElseOfThatFolder)
{
    Start();
    fs::create_directories(Data / "cleared" / "mine");
    // Seven clears happen within one second, so their set names take the plain stamp and then the
    // suffixes "-2" to "-7".
    for (int clear = 1; clear <= 7; ++clear) {
        TTestHistoryItem record;
        record.SetQuestionCount(clear);
        gTestHistory->AddItem(record);
        SaveHistory();
        ASSERT_TRUE(ClearAllData()) << clear;
    }
    std::vector<std::string> sets;
    for (const auto& entry : fs::directory_iterator(Data / "cleared"))
        sets.push_back(entry.path().filename().string());
    std::sort(sets.begin(), sets.end());
    // Only the five newest sets remain. "mine" does not match the set names and is left alone.
    EXPECT_EQ(sets, (std::vector<std::string>{"20261211-101500-3", "20261211-101500-4", "20261211-101500-5",
                        "20261211-101500-6", "20261211-101500-7", "mine"}));
    TTestHistoryPackage last;
    ASSERT_TRUE(last.LoadFromFile((Data / "cleared" / "20261211-101500-7" / "His.dat").string()));
    // Each clear empties the history, so the last set holds only the one record added before it,
    // whose question count is 7.
    ASSERT_EQ(last.Count(), 1);
    EXPECT_EQ(last.GetItem(0)->GetQuestionCount(), 7);
}

TEST_F(LoadStoresTest, ClearingThatCannotKeepTheOldFilesClearsNothing)
{
    Start();
    TTestHistoryItem record;
    gTestHistory->AddItem(record);
    SaveHistory();
    const std::string history = ReadFile(Data / "His.dat");
    // A plain file named cleared means no folder can be made there for the copies.
    WriteFile(Data / "cleared", "not a folder");

    EXPECT_FALSE(ClearAllData());

    // When the copies cannot be kept, both the in-memory history and its file stay as they were.
    EXPECT_EQ(gTestHistory->Count(), 1);
    EXPECT_EQ(ReadFile(Data / "His.dat"), history);
}

TEST_F(LoadStoresTest, AStartFinishesAHandInWhoseRenamesACrashCutShort)
{
    Start();
    TTestHistoryItem record;
    gTestHistory->AddItem(record);
    gWordNoteBooks->GetNoteBook(4)->SetItems(Texts({3}));
    gSentenceNoteBooks->GetNoteBook(4)->SetItems(Texts({2}));
    {
        // This block only records the three new contents in the journal. The test expects the next
        // start to apply them and then remove the journal.
        TFileCommit commit(gDataPath + "commit.journal");
        ASSERT_TRUE(commit.Add(gDataPath + "His.dat", gTestHistory->SaveToXml()));
        ASSERT_TRUE(commit.Add(gDataPath + "notes2.dat", gWordNoteBooks->SaveToXml()));
        ASSERT_TRUE(commit.Add(gDataPath + "snotes2.dat", gSentenceNoteBooks->SaveToXml()));
        ASSERT_TRUE(commit.Record());
    }

    Start();
    EXPECT_EQ(gTestHistory->Count(), 1);
    EXPECT_EQ(Members(*gWordNoteBooks, 4), Texts({3}));
    EXPECT_EQ(Members(*gSentenceNoteBooks, 4), Texts({2}));
    EXPECT_FALSE(fs::exists(Data / "commit.journal"));
}

TEST_F(LoadStoresTest, SavesWriteThroughALinkedLearnersFileAndKeepItsMode)
{
    Start();
    const fs::path synced = App.Path / "synced";
    fs::create_directories(synced);
    fs::rename(Data / "notes2.dat", synced / "notes2.dat");
    // The target gets owner read and write only, so the test can check that saving does not change
    // it.
    fs::permissions(synced / "notes2.dat", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(synced / "notes2.dat", Data / "notes2.dat");

    gWordNoteBooks->GetNoteBook(0)->SetItems(Texts({5}));
    SaveHandIn();
    FinishSaves();

    // The save wrote through the link: the link is still there and the target kept its mode.
    EXPECT_TRUE(fs::is_symlink(Data / "notes2.dat"));
    EXPECT_EQ(
        fs::status(synced / "notes2.dat").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    Start();
    EXPECT_EQ(Members(*gWordNoteBooks, 0), Texts({5}));
}

TEST(BuildWordListSenTest, AWordListClaimingHugeRangesEndsWithTheSameRuns)
{
    TTempFolder data;
    // An in-memory book of 8 words and six sentences with the fixture's words. The runs checked
    // below include only the two lists added next.
    testbook::UseBookInMemory(data.Folder(), 8, {1, 3, 1, 5, 2, 6});
    // The first added list claims every number from -2000000000 to 2000000000, which covers words
    // 1-6, whose sentences span 1 to 6.
    testbook::AddWordList(*gWordList, -2000000000, 2000000000);
    // The second list ends at the largest int. Its real words, 7 and 8, have no sentences, so its
    // run is (-1, -1).
    testbook::AddWordList(*gWordList, 7, 2147483647);

    BuildWordListSen();
    EXPECT_EQ(Runs(data.Path / "wlSen2.dat"), (TRuns{{1, 6}, {-1, -1}}));
}
