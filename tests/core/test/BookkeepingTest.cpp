/*
 * Tests what a hand-in does to the learner's stored data: its history record, the automatic
 * notebooks 4 to 6 for words and sentences, review memory and the answer log. The fixture hooks a
 * fixed clock and a notice recorder into the global clock and notice sink and builds an eight-word
 * book in a temp folder. Most tests build a list with HandedIn, pass it to RecordHandIn and call
 * FinishSaves before reading the global stores or the saved files. The parameterized suites
 * compare saved files byte for byte with kept fixtures, check single answer-log lines, and check a
 * log path that cannot be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <pugixml.hpp>

#include "support/TestBook.h"
#include "core/base/Clock.h"
#include "core/base/DayClock.h"
#include "core/base/NoticeSink.h"
#include "core/test/ResultBookkeeping.h"

namespace fs = std::filesystem;

using testbook::Members;
using testbook::Texts;
using testbook::TTempFolder;

namespace {

// Returns one constant day count, so every time the bookkeeping stamps equals 46367.5: the
// history's TD attribute, the review times in Reviewed and the log's Time field.
class TFixedClock : public IClock {
public:
    double Now() const override { return 46367.5; }
};

// Keeps each (title, text) pair passed to Inform, in call order, so tests can count notices and
// read their text instead of having them shown.
class TNoticeRecorder : public INoticeSink {
public:
    void Inform(const std::string& title, const std::string& text) override
    {
        Notices.emplace_back(title, text);
    }
    std::vector<std::pair<std::string, std::string>> Notices;
};

// Eight words; sentences 1-6 illustrate the words 1, 3, 1, 5, 2, 6.
class BookkeepingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both hooks point at members of this fixture, which is destroyed after each test, so
        // TearDown sets them back to nullptr.
        SetClock(&Clock);
        SetNoticeSink(&Recorder);
        // Every data file a test reads back (His.dat, notes2.dat, snotes2.dat, review.dat,
        // answers.log) is written under this temp folder.
        testbook::UseBookInMemory(Data.Folder(), 8, {1, 3, 1, 5, 2, 6});
    }
    void TearDown() override
    {
        SetClock(nullptr);
        SetNoticeSink(nullptr);
    }

    // A handed-in test: one question per entry, with the given status.
    static TQuestionList2 HandedIn(int testType, const std::vector<std::pair<int, TQuestionStatus>>& answers)
    {
        // Each entry is added as its own question and then given its status on Items.back().
        // BuildFullView at the end puts every item in the view. Without it, adding ticked
        // questions finds nothing, since only the current view is used. The scope starts as whole
        // book; tests change it afterwards if they need to.
        TQuestionList2 questions;
        questions.SetScope(smWholeBook);
        questions.SetTestType(testType);
        for (const auto& [id, status] : answers) {
            questions.AddQuestions({id});
            questions.Items.back()->Status = status;
        }
        questions.BuildFullView();
        return questions;
    }

    TFixedClock Clock;
    TNoticeRecorder Recorder;
    TTempFolder Data;
};

// Loads a fresh store from the file, so a match shows the members reached disk and are not only in
// memory. EXPECT rather than ASSERT is used because gtest's ASSERT macros need a void function.
TTextList Saved(const std::string& path, int book)
{
    TNoteBookList2 store;
    EXPECT_TRUE(store.LoadFromFile(path)) << path;
    return Members(store, book);
}

}  // namespace

TEST_F(BookkeepingTest, TheHistoryRecordCountsTheAnswersAndIsSaved)
{
    // Three questions, two right and one unanswered. Hence SC 3, OC 2, UC 1, EC 0, and TG 66,
    // which is 2 * 100 / 3 rounded down.
    TQuestionList2 questions = HandedIn(3, {{1, qsCorrect}, {2, qsUnanswered}, {3, qsCorrect}});
    RecordHandIn(questions, "WL2 第1组");
    // The save runs in FinishSaves, so His.dat is read only after it.
    FinishSaves();

    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file((Data.Path / "His.dat").c_str()));
    const pugi::xml_node record = saved.document_element().first_child();
    EXPECT_STREQ(record.name(), "ITEM");
    EXPECT_STREQ(record.attribute("TT").value(), "3");
    EXPECT_STREQ(record.attribute("TM").value(), "1");
    EXPECT_STREQ(record.attribute("SC").value(), "3");
    EXPECT_STREQ(record.attribute("EC").value(), "0");
    EXPECT_STREQ(record.attribute("UC").value(), "1");
    EXPECT_STREQ(record.attribute("OC").value(), "2");
    EXPECT_STREQ(record.attribute("TG").value(), "66");
    EXPECT_STREQ(record.attribute("TD").value(), "46367.5");
    EXPECT_STREQ(record.attribute("TMSTR").value(), "WL2 第1组");
    EXPECT_EQ(gTestHistory->Count(), 1);
}

TEST_F(BookkeepingTest, TheReviewSetIsRecordedAsANotebookScopeUnderItsOwnName)
{
    TQuestionList2 questions = HandedIn(1, {{2, qsCorrect}});
    questions.SetScope(smReviewSet);
    // WriteHistoryRecord only adds the record in memory. A review-set test is stored with the
    // notebook scope code but keeps the text passed in as its scope.
    WriteHistoryRecord(questions, "今日复习");
    const auto record = gTestHistory->GetItem(0);
    EXPECT_EQ(record->ReadInteger("TM", 0), smNoteBook);
    EXPECT_EQ(record->GetScopeText(), "今日复习");
}

TEST_F(BookkeepingTest, ATestWithoutQuestionsIsRecordedWithoutAScore)
{
    // A test with no questions gets a record with no TG attribute at all. One wrong answer out of
    // one scores 0.
    WriteHistoryRecord(HandedIn(1, {}), "全书随机抽查");
    WriteHistoryRecord(HandedIn(1, {{4, qsWrong}}), "全书随机抽查");
    ASSERT_EQ(gTestHistory->Count(), 2);
    const auto empty = gTestHistory->GetItem(0);
    EXPECT_EQ(empty->GetQuestionCount(), 0);
    EXPECT_FALSE(HasAttribute(empty->Node, "TG"));
    EXPECT_EQ(gTestHistory->GetItem(1)->GetScore(), 0);
    EXPECT_EQ(gTestHistory->GetItem(1)->GetWrongCount(), 1);
}

TEST_F(BookkeepingTest, AnsweredWordsAndTheirSentencesMoveBetweenTheAutomaticNotebooks)
{
    // Start: word notebook 4 holds {1, 7}, sentence notebook 4 holds {1, 3} (word 1's two
    // sentences), and word notebook 5 holds {5}.
    gWordNoteBooks->GetNoteBook(4)->SetItems(Texts({1, 7}));
    gSentenceNoteBooks->GetNoteBook(4)->SetItems(Texts({1, 3}));
    gWordNoteBooks->GetNoteBook(5)->SetItems(Texts({5}));

    // Word 1 right (it was in the error book), word 5 wrong, word 2 unanswered.
    RecordHandIn(HandedIn(1, {{1, qsCorrect}, {5, qsWrong}, {2, qsUnanswered}}), "全书随机抽查");
    FinishSaves();

    // Word 1 leaves notebook 4 for 5. Wrong word 5 and unanswered word 2 are appended to 4 in
    // question order, and word 5 leaves 5. Notebook 6 lacks all three words this test asked.
    EXPECT_EQ(Members(*gWordNoteBooks, 4), Texts({7, 5, 2}));
    EXPECT_EQ(Members(*gWordNoteBooks, 5), Texts({1}));
    EXPECT_EQ(Members(*gWordNoteBooks, 6), Texts({3, 4, 6, 7, 8}));
    // The sentences follow their words. Sentences 1 and 3 (word 1) go to 5, and sentence 4 (word
    // 5) and sentence 5 (word 2) go to 4. Sentences 2 and 6, of the words not asked, are expected
    // in 6.
    EXPECT_EQ(Members(*gSentenceNoteBooks, 4), Texts({4, 5}));
    EXPECT_EQ(Members(*gSentenceNoteBooks, 5), Texts({1, 3}));
    EXPECT_EQ(Members(*gSentenceNoteBooks, 6), Texts({2, 6}));
    EXPECT_EQ(Saved(Data.Folder() + "notes2.dat", 4), Texts({7, 5, 2}));
    EXPECT_EQ(Saved(Data.Folder() + "snotes2.dat", 5), Texts({1, 3}));
}

TEST_F(BookkeepingTest, AWholeBookWordTestReplacesTheAutomaticWordNotebooks)
{
    // Words 3 and 8 start in notebook 5. The loop asks 8 down to 1: 6 and 3 wrong (word % 3 == 0),
    // 4 unanswered, the rest right.
    gWordNoteBooks->GetNoteBook(5)->SetItems(Texts({3, 8}));
    std::vector<std::pair<int, TQuestionStatus>> answers;
    for (int word = 8; word >= 1; --word)
        answers.emplace_back(word, word % 3 == 0 ? qsWrong : word == 4 ? qsUnanswered : qsCorrect);

    UpdateWordNoteBooks(HandedIn(4, answers));

    // With every word asked, notebooks 4 and 5 are built from this test alone, in question order.
    // Word 3 drops out of 5, word 8 stays in it only because it was right again, and 6 ends empty.
    EXPECT_EQ(Members(*gWordNoteBooks, 4), Texts({6, 4, 3}));
    EXPECT_EQ(Members(*gWordNoteBooks, 5), Texts({8, 7, 5, 2, 1}));
    EXPECT_TRUE(Members(*gWordNoteBooks, 6).empty());
}

TEST_F(BookkeepingTest, ASentenceTestAsLongAsTheBookStillMovesWordsOneByOne)
{
    // Sentences 7 and 8 both illustrate word 7, so this sentence test has eight questions, as many
    // as the book has words.
    testbook::UseBookInMemory(Data.Folder(), 8, {1, 3, 1, 5, 2, 6, 7, 7});
    gWordNoteBooks->GetNoteBook(5)->SetItems(Texts({8}));
    std::vector<std::pair<int, TQuestionStatus>> answers;
    for (int sentence = 1; sentence <= 8; ++sentence)
        answers.emplace_back(sentence, sentence == 2 ? qsWrong : qsCorrect);

    const TQuestionList2 sentenceTest = HandedIn(5, answers);
    UpdateWordNoteBooks(sentenceTest);
    UpdateSentenceNoteBooks(sentenceTest);

    // Word 8 stays first and the words of the right sentences are appended in order: 1, 5, 2, 6,
    // 7. The repeats from sentences 3 and 8 are added once. Only word 3, of wrong sentence 2, goes
    // to 4. Words 4 and 8, which no sentence illustrates, are expected in 6.
    EXPECT_EQ(Members(*gWordNoteBooks, 5), Texts({8, 1, 5, 2, 6, 7}));
    EXPECT_EQ(Members(*gWordNoteBooks, 4), Texts({3}));
    EXPECT_EQ(Members(*gWordNoteBooks, 6), Texts({4, 8}));
    EXPECT_EQ(Members(*gSentenceNoteBooks, 4), Texts({2}));
    EXPECT_EQ(Members(*gSentenceNoteBooks, 5), Texts({1, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(Members(*gSentenceNoteBooks, 6).empty());
}

TEST_F(BookkeepingTest, AddingTickedQuestionsTellsHowManyWordsWereNew)
{
    // Word 3 is already in notebook 1 before anything is ticked.
    gWordNoteBooks->GetNoteBook(1)->AddItems(Texts({3}));
    TQuestionList2 questions = HandedIn(2, {{1, qsCorrect}, {3, qsWrong}, {5, qsWrong}, {6, qsCorrect}});
    // Words 1, 3 and 5 are ticked; word 6 is not.
    for (int i : {0, 1, 2})
        questions.Item(i)->Selected = true;

    AddSelectedToNoteBook(questions, 1);
    // Word 3 stays where it was and 1 and 5 are appended. The sentences of the ticked words follow
    // in the same order: 1 and 3 for word 1, 2 for word 3, 4 for word 5.
    EXPECT_EQ(Members(*gWordNoteBooks, 1), Texts({3, 1, 5}));
    EXPECT_EQ(Members(*gSentenceNoteBooks, 1), Texts({1, 3, 2, 4}));
    ASSERT_EQ(Recorder.Notices.size(), 1u);
    EXPECT_EQ(Recorder.Notices[0].first, "提示");
    // One notice counts the word already present and the two added; the text is matched exactly,
    // line breaks included.
    EXPECT_EQ(Recorder.Notices[0].second, "1 个单词已存在,\n\r\n\r此次共添加 2 个单词。");

    AddSelectedToNoteBook(questions, 2);
    // Notebook 2 was empty, so all three words are new and the shorter message is used.
    EXPECT_EQ(Recorder.Notices.back().second, "此次共添加 3 个单词");
}

TEST_F(BookkeepingTest, OnlyTheTickedQuestionsOfTheCurrentViewAreAdded)
{
    TQuestionList2 questions = HandedIn(1, {{1, qsCorrect}, {3, qsWrong}, {5, qsUnanswered}});
    for (const auto& item : questions.Items)
        item->Selected = true;
    // The wrong view holds only wrong word 3 and unanswered word 5, so right word 1 is not added
    // although it is ticked.
    questions.BuildWrongView();

    AddSelectedToNoteBook(questions, 0);
    EXPECT_EQ(Members(*gWordNoteBooks, 0), Texts({3, 5}));
    EXPECT_EQ(Recorder.Notices.back().second, "此次共添加 2 个单词");
}

TEST_F(BookkeepingTest, ASentenceTestAddsTheSentencesAndTheirWords)
{
    TQuestionList2 questions = HandedIn(5, {{1, qsCorrect}, {3, qsWrong}, {4, qsCorrect}});
    for (const auto& item : questions.Items)
        item->Selected = true;

    // A sentence test stores the sentences themselves. Their words are 1, 1 and 5: the second word
    // 1 counts as already present, so two words are added.
    AddSelectedToNoteBook(questions, 3);
    EXPECT_EQ(Members(*gSentenceNoteBooks, 3), Texts({1, 3, 4}));
    EXPECT_EQ(Members(*gWordNoteBooks, 3), Texts({1, 5}));
    EXPECT_EQ(Recorder.Notices.back().second, "1 个单词已存在,\n\r\n\r此次共添加 2 个单词。");
}

TEST_F(BookkeepingTest, TickingEveryWordOfTheBookReplacesTheNotebook)
{
    // Notebook 0 starts with word 2 and with 9, which is not a word of this eight-word book.
    gWordNoteBooks->GetNoteBook(0)->SetItems(Texts({2, 9}));
    std::vector<std::pair<int, TQuestionStatus>> answers;
    for (int word = 1; word <= 8; ++word)
        answers.emplace_back(word, qsCorrect);
    TQuestionList2 questions = HandedIn(1, answers);
    for (const auto& item : questions.Items)
        item->Selected = true;

    // Ticking all eight words makes the notebook exactly words 1 to 8, and 9 is gone. Two words
    // count as present, which is the notebook's old size, and 8 - 2 = 6 as added.
    AddSelectedToNoteBook(questions, 0);
    EXPECT_EQ(Members(*gWordNoteBooks, 0), Texts({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Recorder.Notices.back().second, "2 个单词已存在,\n\r\n\r此次共添加 6 个单词。");
}

TEST_F(BookkeepingTest, WordsAndSentencesConvertInOrder)
{
    // Output follows input order, each word giving all its sentences. Word 3 gives 2, word 4 gives
    // nothing, word 1 gives 1 and 3, word 6 gives 6. Entries that are not numbers, like "x", are
    // skipped.
    EXPECT_EQ(WordsToSentences(Texts({3, 4, 1, 6})), Texts({2, 1, 3, 6}));
    EXPECT_EQ(WordsToSentences({"x", "1"}), Texts({1, 3}));
    // One word per sentence, with repeats kept: sentences 3 and 1 both give word 1.
    EXPECT_EQ(SentencesToWords(Texts({3, 1, 6})), Texts({1, 1, 6}));
    // Numbers outside the sentences have no word.
    EXPECT_EQ(SentencesToWords(Texts({0, 7, 2})), Texts({3}));
}

TEST_F(BookkeepingTest, ConversionsNameOnlyItemsOfTheBook)
{
    // A cross index built when sens.dat had four sentences, and a sentence of a word past the book.
    testbook::UseBookInMemory(Data.Folder(), 8, {1, 20, 1, 1});
    // The sentence list now has only two sentences, so sentences 3 and 4 from the cross index are
    // dropped. Sentence 2 points at word 20, outside the eight words, so it gives no word.
    gSentenceList = std::make_unique<TSentenceList>();
    testbook::AddSentences(*gSentenceList, {1, 20});
    EXPECT_EQ(WordsToSentences(Texts({1, 20})), Texts({1, 2}));
    EXPECT_EQ(SentencesToWords(Texts({2, 1})), Texts({1}));
}

TEST_F(BookkeepingTest, ANotebookStoreIsRebuiltFromItsPartnerThroughTheCrossIndex)
{
    struct Case {
        const char* Direction;
        bool ToSentences;
        std::vector<TTextList> Partner;  // notebooks 0 to 6
        std::vector<TTextList> Expected;
    };
    // Sentences 1-6 illustrate the words 1, 3, 1, 5, 2, 6.
    const Case cases[] = {
        {"words to sentences", true,
            {Texts({3, 1, 8}), {}, {}, {}, Texts({1}), Texts({3}), Texts({2, 4, 5, 6, 7, 8})},
            {Texts({2, 1, 3}), {}, {}, {}, Texts({1, 3}), Texts({2}), Texts({4, 5, 6})}},
        // Word 1 has a wrong and a right sentence: the error notebook wins.
        {"sentences to words", false,
            {{}, Texts({4, 2, 9}), {}, {}, Texts({1}), Texts({3, 6}), Texts({2, 4, 5})},
            {{}, Texts({5, 3}), {}, {}, Texts({1}), Texts({6}), Texts({2, 3, 4, 5, 7, 8})}},
    };
    // In each direction the partner's seven notebooks are converted through the cross index.
    // Notebooks before 4 convert member by member in member order. In the expected data, each item
    // of the rebuilt automatic notebooks 4 to 6 sits in one of them, in number order. Items the
    // partner's notebooks do not reach, such as words 4, 7 and 8 in the second case, are expected
    // in 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Direction);
        TNoteBookList2 partner;
        partner.ResetDefaults(TNodeList("PACKAGE"));
        partner.GetNoteBook(0)->Name = "单元一";
        for (int book = 0; book < 7; ++book)
            partner.GetNoteBook(book)->SetItems(c.Partner[static_cast<std::size_t>(book)]);
        TNoteBookList2 rebuilt;
        RebuildNoteBooksFromPartner(rebuilt, partner, c.ToSentences);
        ASSERT_EQ(rebuilt.NoteBooks.size(), 7u);
        // Notebook names come from the partner and the automatic notebooks carry their fixed short
        // names.
        EXPECT_EQ(rebuilt.GetNoteBook(0)->Name, "单元一");
        EXPECT_EQ(rebuilt.GetNoteBook(4)->ShortName, "错词本");
        for (int book = 0; book < 7; ++book)
            EXPECT_EQ(Members(rebuilt, book), c.Expected[static_cast<std::size_t>(book)])
                << "notebook " << book;
    }
}

// The memory a word gains from its first grades, all at the fixed clock's moment.
ReviewState Reviewed(std::initializer_list<ReviewGrade> grades)
{
    // Replays the grades from an empty state at the fixed clock's moment. The result is what the
    // stored review memory must equal after the same grades.
    ReviewState state;
    for (const ReviewGrade grade : grades)
        state = Review(state, grade, 46367.5);
    return state;
}

void ExpectSameMemory(const std::optional<ReviewState>& actual, const std::optional<ReviewState>& expected)
{
    // ASSERT stops the check when only one side has a value, so the field comparisons below never
    // read an empty optional.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected)
        return;
    EXPECT_DOUBLE_EQ(actual->Stability, expected->Stability);
    EXPECT_DOUBLE_EQ(actual->Difficulty, expected->Difficulty);
    EXPECT_DOUBLE_EQ(actual->LastReview, expected->LastReview);
    EXPECT_DOUBLE_EQ(actual->Due, expected->Due);
    EXPECT_EQ(actual->Reps, expected->Reps);
    EXPECT_EQ(actual->Lapses, expected->Lapses);
}

TEST_F(BookkeepingTest, EveryJudgedQuestionGradesItsWord)
{
    struct TCase {
        int Kind;
        TQuestionStatus Status;
        bool FirstLetter;
        std::optional<ReviewGrade> Grade;
    };
    const TCase cases[] = {
        {1, qsCorrect, false, ReviewGrade::Good},
        {1, qsWrong, false, ReviewGrade::Again},
        {1, qsUnanswered, false, std::nullopt},
        {2, qsCorrect, false, ReviewGrade::Good},
        {2, qsWrong, false, ReviewGrade::Again},
        {2, qsUnanswered, false, std::nullopt},
        {3, qsCorrect, false, ReviewGrade::Good},
        {3, qsWrong, false, ReviewGrade::Again},
        {3, qsUnanswered, false, std::nullopt},
        {4, qsCorrect, false, ReviewGrade::Good},
        {4, qsCorrect, true, ReviewGrade::Hard},
        {4, qsWrong, true, ReviewGrade::Again},
        {4, qsUnanswered, true, std::nullopt},
        {5, qsCorrect, false, ReviewGrade::Good},
        {5, qsCorrect, true, ReviewGrade::Hard},
        {5, qsWrong, false, ReviewGrade::Again},
        {5, qsUnanswered, false, std::nullopt},
    };
    // Choice kinds 1 to 3 map right to Good and wrong to Again. Kinds 4 and 5 give Hard instead of
    // Good when the first letter was shown. An unanswered question leaves no memory.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << ", status " << int(c.Status)
                                        << ", first letter " << c.FirstLetter);
        // Rebuilt each case so the single-grade expectation holds. Word 3's memory may hold only
        // this case's grade.
        testbook::UseBookInMemory(Data.Folder(), 8, {1, 3, 1, 5, 2, 6});
        // Sentence 2 illustrates word 3.
        TQuestionList2 questions = HandedIn(c.Kind, {{c.Kind == 5 ? 2 : 3, c.Status}});
        questions.Items[0]->FirstLetterGiven = c.FirstLetter;
        RecordHandIn(questions, "范围");
        FinishSaves();

        ExpectSameMemory(gReviews->Find(3), c.Grade ? std::optional(Reviewed({*c.Grade})) : std::nullopt);
        // The kind-5 question is sentence 2, so its grade must land on word 3 and never on a word
        // numbered like the sentence.
        EXPECT_FALSE(gReviews->Find(2));
    }
}

TEST_F(BookkeepingTest, SeveralQuestionsOnOneWordGradeItInQuestionOrder)
{
    // Sentences 1 and 3 both illustrate word 1; sentence 9 is not in the book.
    GradeReviews(HandedIn(5, {{1, qsWrong}, {9, qsCorrect}, {3, qsCorrect}, {4, qsUnanswered}}), 46367.5);

    ExpectSameMemory(gReviews->Find(1), Reviewed({ReviewGrade::Again, ReviewGrade::Good}));
    EXPECT_FALSE(gReviews->Find(5));
    EXPECT_EQ(gReviews->Count(), 1);
}

TEST(HandInScenarioTest, AWholeBookTestIsRecordedAndKeptAcrossAStart)
{
    TTempFolder app;
    const std::string data = app.Folder() + "data";
    std::filesystem::create_directories(data);
    for (const char* name : {"word.dat", "word.lst", "sens.dat"})
        std::filesystem::copy_file(std::string(VELLORA_FIXTURES) + "/book_small/" + name, data + "/" + name);
    // Loads a real small book from fixtures into a fresh data folder, so the whole path from files
    // to stores is covered.
    gDataPath = data + "/";
    CreateStores();
    LoadStores();

    TQuestionList2 questions;
    questions.SetScope(smWholeBook);
    questions.SetTestType(1);
    BuildQuestionNumbers(questions, TQuestionSource{});
    ASSERT_EQ(questions.Count(), 8);
    // The learner picks the right choice for words 1-6 and a wrong one for word 7.
    for (std::int32_t i = 0; i < questions.Count(); ++i) {
        TQuestionItem2& item = *questions.Item(i);
        TIntArray options;
        // Four options per question drawn from the book. Words 1 to 6 pick their own number, word
        // 7 picks the first option that is not 7, and word 8 stays unanswered.
        gWordPackage->RandomOptions(4, item.ItemId, options);
        item.SetOptions(options);
        if (item.ItemId <= 6)
            item.ChooseOption(item.ItemId);
        else if (item.ItemId == 7)
            item.ChooseOption(*std::find_if(options.begin(), options.end(), [](int id) { return id != 7; }));
    }
    questions.BuildFullView();
    RecordHandIn(questions, "全书随机抽查");
    FinishSaves();

    // Creating and loading the stores again shows the results come from the saved files.
    CreateStores();
    LoadStores();
    ASSERT_EQ(gTestHistory->Count(), 1);
    const auto record = gTestHistory->GetItem(0);
    EXPECT_EQ(record->GetRightCount(), 6);
    EXPECT_EQ(record->GetWrongCount(), 1);
    EXPECT_EQ(record->GetUnansweredCount(), 1);
    // 6 right of 8 questions gives 75.
    EXPECT_EQ(record->GetScore(), 75);
    EXPECT_EQ(record->GetScopeText(), "全书随机抽查");
    TTextList wrong = Members(*gWordNoteBooks, 4);
    // Sorted before comparing because the expectation does not fix the order of the error
    // notebook.
    std::sort(wrong.begin(), wrong.end());
    EXPECT_EQ(wrong, Texts({7, 8}));
    EXPECT_EQ(Members(*gWordNoteBooks, 5).size(), 6u);
    EXPECT_TRUE(Members(*gWordNoteBooks, 6).empty());
    // Words 7 and 8 have no sentences: every sentence was passed.
    TTextList passed = Members(*gSentenceNoteBooks, 5);
    std::sort(passed.begin(), passed.end());
    EXPECT_EQ(passed, Texts({1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(Members(*gSentenceNoteBooks, 6).empty());
    // Words 1 to 7 were graded and unanswered word 8 was not. Word 6 (Good) ends with more
    // stability than word 7 (Again).
    EXPECT_EQ(gReviews->Count(), 7);
    EXPECT_EQ(gReviews->Find(6)->Reps, 1);
    EXPECT_GT(gReviews->Find(6)->Stability, gReviews->Find(7)->Stability);
    EXPECT_FALSE(gReviews->Find(8));
}

namespace {

// The learner's files after the hand-ins so far are the ones kept in tests/fixtures/handin/<stage>.
void ExpectFilesAsKept(const TTempFolder& data, const std::string& stage)
{
    // Compares the four files a hand-in writes, byte for byte, with the copies kept for the named
    // stage.
    const fs::path kept = fs::path(VELLORA_FIXTURES) / "handin" / stage;
    for (const char* name : {"His.dat", "notes2.dat", "snotes2.dat", "review.dat"})
        EXPECT_EQ(testbook::ReadFile(data.Path / name), testbook::ReadFile(kept / name))
            << stage << "/" << name;
}

// Whether the first hand-in's own preparation was done ahead.
class HandInFiles : public BookkeepingTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

// Every kind of hand-in, moving and replacing the automatic notebooks, writes the same bytes
// however its bookkeeping is done.
TEST_P(HandInFiles, AreWrittenByteForByteAsKept)
{
    // Twelve words and ten sentences, giving choice, typed and sentence tests their own items.
    testbook::UseBookInMemory(Data.Folder(), 12, {1, 3, 1, 5, 2, 6, 9, 9, 12, 3});
    // The notebooks and the cross index as a start finds them: read, and decoded at their first use.
    SaveNoteBooks();
    ASSERT_TRUE(gWordSenCross->SaveToFile(Data.Folder() + "WSCross.dat"));
    ASSERT_TRUE(gWordNoteBooks->LoadFromFile(Data.Folder() + "notes2.dat"));
    ASSERT_TRUE(gSentenceNoteBooks->LoadFromFile(Data.Folder() + "snotes2.dat"));
    ASSERT_TRUE(gWordSenCross->LoadFromFile(Data.Folder() + "WSCross.dat"));
    // The parameter decides whether PrepareHandIn runs first. The kept files are the same for both
    // runs.
    if (GetParam())
        PrepareHandIn();
    TQuestionList2 chosen = HandedIn(1, {{5, qsCorrect}, {9, qsWrong}, {1, qsUnanswered}, {12, qsCorrect}});
    // ChosenId gives the logged answer: word 5 picked itself, word 9 picked 2, word 12 picked
    // itself, and unanswered word 1 picked nothing.
    chosen.Item(0)->ChosenId = 5;
    chosen.Item(1)->ChosenId = 2;
    chosen.Item(3)->ChosenId = 12;
    RecordHandIn(chosen, "全书随机抽查");
    FinishSaves();
    TQuestionList2 typed = HandedIn(4, {{3, qsWrong}, {6, qsCorrect}});
    // The kept bytes cover how a typed backslash and tab are written.
    typed.Item(0)->UserAnswer = "w3\\x\ty";
    typed.Item(1)->UserAnswer = "w6";
    typed.Item(1)->FirstLetterGiven = true;
    RecordHandIn(typed, "WL1 第1组");
    FinishSaves();
    RecordHandIn(HandedIn(5, {{2, qsCorrect}, {7, qsWrong}, {10, qsUnanswered}}), "错误词汇本 第1组");
    FinishSaves();
    ExpectFilesAsKept(Data, "moved");

    std::vector<std::pair<int, TQuestionStatus>> wholeBook;
    // A whole-book test over all twelve words, with 4, 8 and 12 wrong and 7 unanswered, replaces
    // the automatic notebooks rather than moving single words.
    for (int word = 12; word >= 1; --word)
        wholeBook.emplace_back(word, word % 4 == 0 ? qsWrong : word == 7 ? qsUnanswered : qsCorrect);
    RecordHandIn(HandedIn(2, wholeBook), "全书随机抽查");
    FinishSaves();
    ExpectFilesAsKept(Data, "replaced");
}

// Names the two instances after whether the preparation ran ahead.
INSTANTIATE_TEST_SUITE_P(Cases, HandInFiles, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "PreparedAhead" : "AsLoaded"); });

namespace {

std::vector<TAnswerRecord> LoggedAnswers(const TTempFolder& data)
{
    std::vector<TAnswerRecord> answers;
    // Collects every parsed answer line through the first callback. The second handler is left
    // empty.
    ReadLogLines(testbook::ReadFile(data.Path / "answers.log"),
        {[&](TAnswerRecord&& answer) { answers.push_back(std::move(answer)); }, {}});
    return answers;
}

// One question of a hand-in and the line it must give.
struct TLoggedQuestion {
    // The case name, shown in failure output through PrintTo.
    const char* Name;
    int Kind;
    int Item;
    TQuestionStatus Status;
    // Chosen is the ChosenId to set; Typed is the typed answer; Word and Answer are the fields the
    // log line must hold.
    int Chosen;
    const char* Typed;
    const char* Word;
    const char* Answer;
};

void PrintTo(const TLoggedQuestion& question, std::ostream* out) { *out << question.Name; }

class AnswerLogLine : public BookkeepingTest, public ::testing::WithParamInterface<TLoggedQuestion> {};

}  // namespace

TEST_P(AnswerLogLine, HoldsTheWordAndTheAnswerAsTheReviewShowsThem)
{
    // A choice question logs, as its answer, a text for the chosen number. Kind 2 logs the chosen
    // word (w1). Kinds 1 and 3 log the other text form. A typed answer is logged as typed, tab
    // included. Sentence 4 logs its word w5. An unanswered question, or a choice of 99 outside the
    // book, logs an empty answer.
    const TLoggedQuestion& q = GetParam();
    TQuestionList2 questions = HandedIn(q.Kind, {{q.Item, q.Status}});
    questions.Item(0)->ChosenId = q.Chosen;
    questions.Item(0)->UserAnswer = q.Typed;
    RecordHandIn(questions, "范围");
    FinishSaves();

    const std::vector<TAnswerRecord> answers = LoggedAnswers(Data);
    ASSERT_EQ(answers.size(), 1u);
    const TAnswerRecord& line = answers[0];
    EXPECT_EQ(line.Item, q.Item);
    EXPECT_EQ(line.Kind, q.Kind);
    EXPECT_EQ(line.Word, q.Word);
    EXPECT_EQ(line.Answer, q.Answer);
    // The result letter is the status used as an index into "rwu".
    EXPECT_EQ(static_cast<char>(line.Result), "rwu"[q.Status]);
    // The learner field is the first 16 characters of the learner.id file in the data folder.
    EXPECT_EQ(line.Learner, testbook::ReadFile(Data.Path / "learner.id").substr(0, 16));
    EXPECT_EQ(line.Book, BookId(*gWordPackage));
    EXPECT_EQ(line.Time, TimeFromDayCount(46367.5));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnswerLogLine,
    ::testing::Values(TLoggedQuestion{"ChineseChosenRight", 1, 2, qsCorrect, 2, "", "w2", "释义w2"},
        TLoggedQuestion{"ChineseChosenWrong", 3, 2, qsWrong, 7, "", "w2", "释义w7"},
        TLoggedQuestion{"EnglishChosenWrong", 2, 4, qsWrong, 1, "", "w4", "w1"},
        TLoggedQuestion{"Typed", 4, 6, qsWrong, 0, "w6\tx", "w6", "w6\tx"},
        TLoggedQuestion{"SentenceOfWord5", 5, 4, qsCorrect, 0, "w5", "w5", "w5"},
        TLoggedQuestion{"Unanswered", 1, 8, qsUnanswered, 0, "", "w8", ""},
        TLoggedQuestion{"ChoiceOutsideTheBook", 2, 3, qsWrong, 99, "", "w3", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BookkeepingTest, HandInsAppendToTheAnswerLogUnderOneLearnerAndATestIdEach)
{
    // Three lines from the first hand-in and one from the second.
    RecordHandIn(HandedIn(1, {{1, qsCorrect}, {5, qsWrong}, {2, qsUnanswered}}), "全书随机抽查");
    FinishSaves();
    const std::string first = testbook::ReadFile(Data.Path / "answers.log");
    RecordHandIn(HandedIn(2, {{3, qsWrong}}), "全书随机抽查");
    FinishSaves();
    const std::string both = testbook::ReadFile(Data.Path / "answers.log");

    // The first file must be an exact prefix of the later one, so earlier lines are only ever
    // appended to.
    EXPECT_EQ(both.compare(0, first.size(), first), 0) << "lines once written stay as they are";
    const std::vector<TAnswerRecord> answers = LoggedAnswers(Data);
    ASSERT_EQ(answers.size(), 4u);
    std::set<std::string> ids;
    for (const TAnswerRecord& answer : answers) {
        ids.insert(answer.Id);
        EXPECT_EQ(answer.Learner, answers[0].Learner);
    }
    // Every line has its own Id; lines of one hand-in share a Test, and the next hand-in has a
    // different one.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(answers[1].Test, answers[0].Test);
    EXPECT_NE(answers[3].Test, answers[0].Test);

    CreateStores();
    LoadStores();
    EXPECT_EQ(gAnswerLog->LearnerId, answers[0].Learner) << "the learner's id is kept across a start";
}

// A directory fails the save as it is written; a FIFO with no reader only once the files are
// put in place, after the hand-in has gone on.
class AnswerLogNotWritable : public BookkeepingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AnswerLogNotWritable, KeepsItsLinesForTheNextHandIn)
{
    // True puts a FIFO at the log's path and false a directory, so that writing the log fails.
    if (GetParam())
        ASSERT_EQ(mkfifo((Data.Path / "answers.log").c_str(), 0600), 0);
    else
        fs::create_directory(Data.Path / "answers.log");
    RecordHandIn(HandedIn(1, {{1, qsCorrect}}), "全书随机抽查");
    FinishSaves();
    // The failure gives one notice naming the log, and the history record is still kept.
    EXPECT_EQ(Recorder.Notices.size(), 1u);
    EXPECT_NE(Recorder.Notices.at(0).second.find("answers.log"), std::string::npos);
    EXPECT_EQ(gTestHistory->Count(), 1);
    fs::remove(Data.Path / "answers.log");

    RecordHandIn(HandedIn(1, {{2, qsWrong}}), "全书随机抽查");
    FinishSaves();
    // With the path free again, the next save writes the line kept from the failed hand-in before
    // the new one.
    const std::vector<TAnswerRecord> answers = LoggedAnswers(Data);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].Item, 1);
    EXPECT_EQ(answers[1].Item, 2);
    TTestHistoryPackage saved;
    ASSERT_TRUE(saved.LoadFromFile(Data.Folder() + "His.dat"));
    EXPECT_EQ(saved.Count(), 2) << "the history is saved with the log";
}

INSTANTIATE_TEST_SUITE_P(Cases, AnswerLogNotWritable, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "FifoWhenPutInPlace" : "DirectoryWhenWritten"); });

TEST_F(BookkeepingTest, ALineCutShortInTheAnswerLogStaysALineOfItsOwn)
{
    // A log that ends in a fragment with no line end. After the hand-in only the new line parses,
    // and it is not merged into the fragment.
    testbook::WriteFile(Data.Path / "answers.log", "A\tcut sho");
    RecordHandIn(HandedIn(1, {{1, qsCorrect}}), "全书随机抽查");
    FinishSaves();
    const std::vector<TAnswerRecord> answers = LoggedAnswers(Data);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Item, 1);
}
