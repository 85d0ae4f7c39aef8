/*
 * Tests single questions and question lists. A choice is judged right only on the question's own
 * number, and a typed answer on an exact match with one of its alternatives. Other tests cover how
 * alternatives are split, how typed input is trimmed, which flags a test type sets, group indexes,
 * views and shuffling. The BuildQuestionNumbers fixture seeds the random source and sets a group
 * size of 40 over a hundred-word book. It then checks the numbers drawn from the whole book,
 * word-list and notebook groups, and the review set. Ranges and notebooks are cut to the stores
 * they index, and books too small for choices are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "support/TestBook.h"
#include "core/base/DayClock.h"
#include "core/test/u08_BussObj_Questions.h"
#include "core/test/TestScope.h"
#include "core/base/RandomSource.h"

using testbook::TTempFolder;

namespace {

// The item numbers in list order, so tests can compare order as well as membership.
TIntArray ItemIds(const TQuestionList2& questions)
{
    TIntArray ids;
    for (const auto& item : questions.Items)
        ids.push_back(item->ItemId);
    return ids;
}

TIntArray Sorted(TIntArray ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Inclusive of both ends: Range(81, 95) holds fifteen numbers.
TIntArray Range(std::int32_t first, std::int32_t last)
{
    TIntArray ids(static_cast<std::size_t>(last - first + 1));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

}  // namespace

TEST(QuestionItemTest, AChoiceIsRightOnlyWhenItIsTheQuestionsOwnNumber)
{
    TQuestionItem2 item;
    item.ItemId = 7;
    item.ChooseOption(3);
    EXPECT_EQ(item.Status, qsWrong);
    EXPECT_EQ(item.ChosenId, 3);
    // The status is worked out again on every choice, so choosing 8 after 7 turns it back to
    // wrong.
    item.ChooseOption(7);
    EXPECT_EQ(item.Status, qsCorrect);
    item.ChooseOption(8);
    EXPECT_EQ(item.Status, qsWrong);
}

TEST(QuestionItemTest, ATypedAnswerMustEqualOneAlternativeByteForByte)
{
    struct Case {
        const char* answerText;
        const char* typed;
        TQuestionStatus expected;
    };
    // Backslashes and line breaks separate alternatives; a slash does not. Matching is exact, case
    // and inner spaces included. Quotes that enclose a backslash keep the text as one alternative,
    // and a single apostrophe inside a word is no quote. Blanks around a separator are dropped,
    // and an empty answer counts as unanswered.
    const Case cases[] = {
        {"run\\ran", "run", qsCorrect},
        {"run\\ran", "ran", qsCorrect},
        {"run\\ran", "run\\ran", qsWrong},
        {"run\\ran", "Run", qsWrong},
        {"colour/color", "colour/color", qsCorrect},
        {"colour/color", "colour", qsWrong},
        {"ice cream", "ice  cream", qsWrong},
        {"ice cream", "ice cream", qsCorrect},
        {"a\r\nb", "b", qsCorrect},
        // An apostrophe inside a word is no quote.
        {"don't\\do not", "don't", qsCorrect},
        {"don't\\do not", "do not", qsCorrect},
        {"it's\\x'\\y", "x'", qsCorrect},
        {"it's\\x'\\y", "it's\\x'", qsWrong},
        {"don't\\won't", "won't", qsCorrect},
        {"'tis\\it is", "'tis", qsCorrect},
        {"o'clock\\\"n\\a\"", "o'clock", qsCorrect},
        // A quote that encloses a backslash keeps it.
        {"\"a\\b\"\\c", "\"a\\b\"", qsCorrect},
        {"\"a\\b\"\\c", "c", qsCorrect},
        {"'don't\\do not'\\x", "'don't\\do not'", qsCorrect},
        {"say 'a\\b'\\c", "say 'a\\b'", qsCorrect},
        // Spaces around a backslash are not part of an alternative.
        {" a \\ b ", "a", qsCorrect},
        {" a \\ b ", "b", qsCorrect},
        {"ice cream \\ ice-cream", "ice cream", qsCorrect},
        {"ice cream \\ ice-cream", "ice-cream", qsCorrect},
        {"\tpick up\t\\\tpick it up", "pick it up", qsCorrect},
        {"run\\ran", "", qsUnanswered},
    };
    for (const Case& c : cases) {
        TQuestionItem2 item;
        item.SetAnswerText(c.answerText);
        item.SetUserAnswer(c.typed);
        EXPECT_EQ(item.Status, c.expected) << c.answerText << " / " << c.typed;
        // The typed text is kept as given, and every call marks the item prepared.
        EXPECT_EQ(item.UserAnswer, c.typed);
        EXPECT_TRUE(item.Prepared);
    }
}

TEST(QuestionItemTest, WithoutAnAnswerTextATypedAnswerLeavesTheStatus)
{
    TQuestionItem2 item;
    item.Status = qsWrong;
    // With no answer text there is nothing to compare, so "x" keeps the earlier wrong status,
    // while an empty answer still means unanswered.
    item.SetUserAnswer("x");
    EXPECT_EQ(item.Status, qsWrong);
    item.SetUserAnswer("");
    EXPECT_EQ(item.Status, qsUnanswered);
}

TEST(QuestionItemTest, SplitsAlternativesAndPicksOne)
{
    // Empty pieces between separators and the CR LF line break are dropped, and the quoted "x\y"
    // stays whole.
    EXPECT_EQ(TQuestionItem2::SplitAnswers("\\a\\\\b c\\\r\n\"x\\y\"\\"),
        (std::vector<std::string>{"a", "b c", "\"x\\y\""}));
    EXPECT_EQ(TQuestionItem2::SplitAnswers(" \\ \"x\\y \\"), (std::vector<std::string>{"\"x", "y"}))
        << "a quote never closed protects nothing";
    EXPECT_TRUE(TQuestionItem2::SplitAnswers("").empty());

    struct Case {
        const char* text;
        int index;
        const char* expected;
    };
    // An index outside the alternatives, 2 or -1 here, gives the first one. Text with no
    // alternatives gives an empty string.
    for (const Case& c : {Case{"a\\b", 1, "b"}, Case{"a\\b", 2, "a"}, Case{"a\\b", -1, "a"},
             Case{"\\\\", 0, ""}, Case{"", 0, ""}})
        EXPECT_EQ(TQuestionItem2::AnswerAlternative(c.text, c.index), c.expected) << c.text << " " << c.index;
}

TEST(QuestionItemTest, TypedInputLosesOuterBlanksAndControlCharacters)
{
    // Outer blanks and control bytes go and multibyte text is kept.
    EXPECT_EQ(TrimAnswerInput(" \t run away\r\n"), "run away");
    EXPECT_EQ(TrimAnswerInput("\x01\x1f"), "");
    EXPECT_EQ(TrimAnswerInput("苹果"), "苹果");
}

TEST(QuestionListTest, TheTestTypeSetsItsFlags)
{
    struct Case {
        int testType;
        bool typed, sentence, english;
    };
    const Case cases[] = {
        {1, false, false, false},
        {2, false, false, true},
        {3, false, false, false},
        {4, true, false, true},
        {5, true, true, true},
    };
    for (const Case& c : cases) {
        TQuestionList2 questions;
        questions.SetTestType(c.testType);
        EXPECT_EQ(questions.TestType, c.testType);
        EXPECT_EQ(questions.IsTyped, c.typed) << c.testType;
        EXPECT_EQ(questions.IsSentence, c.sentence) << c.testType;
        EXPECT_EQ(questions.AnswerIsEnglish, c.english) << c.testType;
    }
    TQuestionList2 questions;
    questions.SetTestType(5);
    // An unknown type 9 after type 5 clears AnswerIsEnglish, while the typed and sentence flags
    // keep their values from type 5.
    questions.SetTestType(9);
    EXPECT_TRUE(questions.IsTyped);
    EXPECT_TRUE(questions.IsSentence);
    EXPECT_FALSE(questions.AnswerIsEnglish);
}

TEST(QuestionListTest, GroupedScopesStartAtGroupOne)
{
    for (std::uint8_t scope : {smWordList, smNoteBook}) {
        TQuestionList2 questions;
        questions.SetScope(scope);
        EXPECT_EQ(questions.GroupIndex, 1);
    }
    TQuestionList2 questions;
    questions.SetScope(smWholeBook);
    EXPECT_EQ(questions.GroupIndex, 0);
}

TEST(QuestionListTest, ViewsCountWrongAndUnansweredAndOutsidePositionsGiveNothing)
{
    TQuestionList2 questions;
    // Five questions: 11 and 13 right, 12 wrong with choice 3, 14 left unanswered, and 15 right.
    questions.AddQuestions({11, 12, 13, 14, 15});
    ASSERT_EQ(questions.Count(), 5);
    EXPECT_EQ(questions.Item(0)->Status, qsUnanswered);
    EXPECT_FALSE(questions.Item(0)->Prepared);
    questions.Item(0)->ChooseOption(11);
    questions.Item(1)->ChooseOption(3);
    questions.Item(2)->ChooseOption(13);
    questions.Item(4)->ChooseOption(15);

    // The wrong view holds positions 1 and 3, the wrong and the unanswered item. ViewItem indexes
    // that view, so ViewItem(1) is position 3, word 14, and any other index gives nullptr.
    questions.BuildWrongView();
    EXPECT_EQ(questions.View, (TIntArray{1, 3}));
    EXPECT_EQ(questions.WrongCount, 1);
    EXPECT_EQ(questions.UnansweredCount, 1);
    EXPECT_EQ(questions.ViewItem(1)->ItemId, 14);
    EXPECT_EQ(questions.ViewItem(2), nullptr);
    EXPECT_EQ(questions.ViewItem(-1), nullptr);

    questions.BuildFullView();
    EXPECT_EQ(questions.View.size(), 5u);
    EXPECT_EQ(questions.WrongCount, 1);
    EXPECT_EQ(questions.UnansweredCount, 1);
    EXPECT_EQ(questions.Item(5), nullptr);
    EXPECT_EQ(questions.Item(-1), nullptr);

    questions.Clear();
    EXPECT_EQ(questions.Count(), 0);
    EXPECT_TRUE(questions.View.empty());
}

TEST(QuestionListTest, ShuffleMovesItemsWithTheirAnswers)
{
    // A fixed seed keeps the shuffle the same on every run.
    SeedRandom(5);
    TQuestionList2 questions;
    questions.AddQuestions(Range(1, 40));
    questions.Item(9)->ChooseOption(10);
    questions.Shuffle();

    EXPECT_EQ(Sorted(ItemIds(questions)), Range(1, 40));
    // The shuffled list holds the same forty numbers in another order. Word 10's right answer
    // moves with it.
    EXPECT_NE(ItemIds(questions), Range(1, 40));
    for (const auto& item : questions.Items)
        EXPECT_EQ(item->Status, item->ItemId == 10 ? qsCorrect : qsUnanswered);
}

namespace {

// 100 words in the Word Lists 1-95 and 96-100; one sentence each for words 1-60.
class BuildQuestionNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixed seed, and groups of 40 for every grouped scope below.
        SeedRandom(11);
        gGroupSize = 40;
        std::vector<int> wordOfSentence(60);
        std::iota(wordOfSentence.begin(), wordOfSentence.end(), 1);
        testbook::UseBookInMemory(Data.Folder(), 100, wordOfSentence);
        // Word List 1 is words 1 to 95 and Word List 2 words 96 to 100. The sentence runs are 1 to
        // 60 for list 1 and -1 to -1 for list 2, which the cases treat as having no sentences.
        testbook::AddWordList(*gWordList, 1, 95);
        testbook::AddWordList(*gWordList, 96, 100);
        testbook::AddWordList(*gWordListSen, 1, 60);
        testbook::AddWordList(*gWordListSen, -1, -1);
    }

    TQuestionList2 Questions(int testType, std::uint8_t scope)
    {
        TQuestionList2 questions;
        questions.SetScope(scope);
        questions.SetTestType(testType);
        return questions;
    }

    TTempFolder Data;
};

}  // namespace

TEST_F(BuildQuestionNumbersTest, TheWholeBookGivesDistinctNumbersOrEveryNumberOnce)
{
    struct Case {
        int testType;
        std::int32_t wanted;
        std::size_t expected;
        std::int32_t storeCount;
    };
    // Asking for fewer numbers than the store holds gives that many distinct ones. Asking for more
    // gives every number once (type 4 asks for 500 and gets 100). Sentence type 5 draws from the
    // 60 sentences, and asking for 0 gives none.
    for (const Case& c : {Case{1, 40, 40, 100}, Case{1, 100, 100, 100}, Case{4, 500, 100, 100},
             Case{5, 20, 20, 60}, Case{5, 60, 60, 60}, Case{1, 0, 0, 100}}) {
        TQuestionList2 questions = Questions(c.testType, smWholeBook);
        TQuestionSource source;
        source.QuestionCount = c.wanted;
        source.GroupNumber = 0;
        BuildQuestionNumbers(questions, source);
        const TIntArray ids = Sorted(ItemIds(questions));
        ASSERT_EQ(ids.size(), c.expected) << c.testType << " " << c.wanted;
        EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), ids.size());
        if (!ids.empty()) {
            EXPECT_GE(ids.front(), 1);
            EXPECT_LE(ids.back(), c.storeCount);
        }
        EXPECT_EQ(questions.GroupIndex, 0);
    }
}

TEST_F(BuildQuestionNumbersTest, AWordListGroupIsARunOfFortyAndTheLastGroupTheRest)
{
    struct Case {
        int testType;
        std::int32_t wordList, group;
        TIntArray expected;
    };
    // Word List 1's 95 words split into 1-40, 41-80 and 81-95, so group 4 is empty. Word List 2
    // has a single group of five. GroupIndex keeps the requested group even when it is empty.
    const Case cases[] = {
        {1, 1, 1, Range(1, 40)}, {1, 1, 3, Range(81, 95)}, {1, 1, 4, {}}, {1, 2, 1, Range(96, 100)},
        {1, 3, 1, {}},                            // there is no Word List 3
        {5, 1, 2, Range(41, 60)}, {5, 2, 1, {}},  // a Word List without sentences
    };
    for (const Case& c : cases) {
        TQuestionList2 questions = Questions(c.testType, smWordList);
        TQuestionSource source;
        source.WordListIndex = c.wordList;
        source.GroupNumber = c.group;
        BuildQuestionNumbers(questions, source);
        EXPECT_EQ(ItemIds(questions), c.expected)
            << c.testType << " WL" << c.wordList << " group " << c.group;
        EXPECT_EQ(questions.GroupIndex, c.group);
    }
}

TEST_F(BuildQuestionNumbersTest, TheOrderSwitchShufflesTheSameGroup)
{
    TQuestionList2 questions = Questions(2, smWordList);
    TQuestionSource source;
    source.GroupNumber = 2;
    source.RandomOrder = true;
    // With the source's default list, group 2 is words 41 to 80 of Word List 1. The order switch
    // only shuffles that group.
    BuildQuestionNumbers(questions, source);
    EXPECT_EQ(Sorted(ItemIds(questions)), Range(41, 80));
    EXPECT_NE(ItemIds(questions), Range(41, 80));
}

TEST_F(BuildQuestionNumbersTest, ANotebookGroupTakesItsMembersInNotebookOrder)
{
    TTextList members;
    // Notebook 2 holds the words 85 down to 1, in that member order.
    for (int n = 85; n >= 1; --n)
        members.push_back(std::to_string(n));
    gWordNoteBooks->GetNoteBook(2)->SetItems(members);
    gSentenceNoteBooks->GetNoteBook(2)->SetItems(testbook::Texts({9, 4}));

    struct Case {
        int testType;
        std::int32_t group;
        TIntArray expected;
    };
    TIntArray firstGroup = Range(46, 85);
    std::reverse(firstGroup.begin(), firstGroup.end());
    // Groups of 40 in member order: 85-46, 45-6, then 5-1, so group 3 is 5 down to 1. Group 0 is
    // taken as group 1, which is why GroupIndex is checked against max(group, 1). The sentence
    // notebook keeps its order 9, 4.
    for (const Case& c :
        {Case{1, 3, {5, 4, 3, 2, 1}}, Case{3, 1, firstGroup}, Case{4, 0, firstGroup}, Case{5, 1, {9, 4}}}) {
        TQuestionList2 questions = Questions(c.testType, smNoteBook);
        TQuestionSource source;
        source.NoteBookIndex = 2;
        source.GroupNumber = c.group;
        BuildQuestionNumbers(questions, source);
        EXPECT_EQ(ItemIds(questions), c.expected) << c.testType << " group " << c.group;
        EXPECT_EQ(questions.GroupIndex, std::max(c.group, 1));
    }
}

TEST_F(BuildQuestionNumbersTest, TheReviewSetIsTestedInGroupsOfItsDueWordsOrTheirSentences)
{
    // 08:00 on day 46368, as a fraction of a day.
    constexpr double kMorning = 46368 + 8.0 / 24;
    SetDayClock([] { return kMorning; });
    ReviewState memory;
    memory.Stability = 2;
    memory.LastReview = kMorning - 3;
    memory.Reps = 1;
    // Words 51-100 fell due yesterday, word 51 first; word 20 is due tomorrow.
    for (int word = 51; word <= 100; ++word) {
        // Due goes back 0.01 day for each step below 100, so word 51 fell due first and the due
        // words come out as 51 to 100. Word 20, due tomorrow, is not in the set.
        memory.Due = kMorning - 1 - (100 - word) * 0.01;
        gReviews->Put(word, memory);
    }
    memory.Due = kMorning + 1;
    gReviews->Put(20, memory);

    struct Case {
        int testType;
        std::int32_t group;
        TIntArray expected;
    };
    // Only words 51-60 have sentences, one each of the same number.
    for (const Case& c :
        {Case{1, 1, Range(51, 90)}, Case{4, 2, Range(91, 100)}, Case{5, 1, Range(51, 60)}, Case{5, 2, {}}}) {
        TQuestionList2 questions = Questions(c.testType, smReviewSet);
        TQuestionSource source;
        source.GroupNumber = c.group;
        BuildQuestionNumbers(questions, source);
        EXPECT_EQ(ItemIds(questions), c.expected) << c.testType << " group " << c.group;
    }
    const TScopeKind* reviewSet = FindScopeKind(smReviewSet);
    ASSERT_NE(reviewSet, nullptr);
    EXPECT_EQ(reviewSet->ItemCount(false, {}), 50);
    EXPECT_EQ(reviewSet->ItemCount(true, {}), 10);
    EXPECT_EQ(reviewSet->Describe(false, {}, 2), "今日复习");
    // Clears the day clock this test set.
    SetDayClock({});
}

TEST_F(BuildQuestionNumbersTest, RangesAreCutToTheStoresTheyIndex)
{
    // Word List 3 runs past the 100 words and Word List 4 starts below 1; sentence run 3 runs
    // past the 60 sentences, and run 4 lies wholly beyond them.
    testbook::AddWordList(*gWordList, 81, 140);
    testbook::AddWordList(*gWordList, -10, 5);
    testbook::AddWordList(*gWordListSen, 41, 90);
    testbook::AddWordList(*gWordListSen, 70, 80);
    // Numbers outside 1 to 100 and text that is not a number are dropped, leaving 7, 99 and 100.
    gWordNoteBooks->GetNoteBook(0)->SetItems({"101", "7", "0", "-3", "x", "99", "100"});
    gSentenceNoteBooks->GetNoteBook(0)->SetItems(testbook::Texts({61, 60, 1}));

    struct Case {
        int testType;
        std::uint8_t scope;
        std::int32_t index, group;
        TIntArray expected;
        std::int64_t itemCount;
    };
    // Word List 3, 81 to 140, is cut to 81-100, which is 20 words and so only one group. Word List
    // 4, -10 to 5, is cut to 1-5. Sentence run 3, 41 to 90, is cut to 41-60. Run 4 lies wholly
    // past the 60 sentences and run 2 has none. Sentence 61 is past the store. The item-count
    // functions give the same cut sizes.
    const Case cases[] = {
        {1, smWordList, 3, 1, Range(81, 100), 20},
        {1, smWordList, 3, 2, {}, 20},
        {1, smWordList, 4, 1, Range(1, 5), 5},
        {5, smWordList, 3, 1, Range(41, 60), 20},
        {5, smWordList, 4, 1, {}, 0},
        {5, smWordList, 2, 1, {}, 0},
        {1, smNoteBook, 0, 1, {7, 99, 100}, 3},
        {5, smNoteBook, 0, 1, {60, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "type " << c.testType << " scope " << int(c.scope) << " index " << c.index);
        TQuestionList2 questions = Questions(c.testType, c.scope);
        TQuestionSource source;
        source.WordListIndex = c.index;
        source.NoteBookIndex = c.index;
        source.GroupNumber = c.group;
        BuildQuestionNumbers(questions, source);
        EXPECT_EQ(ItemIds(questions), c.expected);
        const bool isSentence = c.testType == 5;
        EXPECT_EQ(c.scope == smWordList ? WordListItemCount(isSentence, c.index)
                                        : NoteBookItemCount(isSentence, c.index),
            c.itemCount);
    }
}

TEST_F(BuildQuestionNumbersTest, ABookOfFewerThanFourWordsCannotGiveChoices)
{
    testbook::UseBookInMemory(Data.Folder(), 3, {1});
    // With three words the choice types 1 to 3 throw and leave the list empty.
    for (int testType : {1, 2, 3}) {
        TQuestionList2 questions = Questions(testType, smWholeBook);
        EXPECT_THROW(BuildQuestionNumbers(questions, TQuestionSource{}), EQuestionBuildError) << testType;
        EXPECT_EQ(questions.Count(), 0);
    }
    TQuestionList2 spelling = Questions(4, smWholeBook);
    // Spelling needs no choices, so it takes all three words.
    BuildQuestionNumbers(spelling, TQuestionSource{});
    EXPECT_EQ(spelling.Count(), 3);

    testbook::UseBookInMemory(Data.Folder(), 0, {});
    TQuestionList2 empty = Questions(1, smWholeBook);
    // An empty book gives no questions and throws nothing.
    BuildQuestionNumbers(empty, TQuestionSource{});
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(BuildQuestionNumbersTest, ANewStartClearsThePreviousAnswers)
{
    TQuestionList2 questions = Questions(1, smWordList);
    BuildQuestionNumbers(questions, TQuestionSource{});
    questions.Item(0)->ChooseOption(1);
    questions.BuildFullView();
    // Building again starts a fresh list: the first item is unanswered and no view is built.
    BuildQuestionNumbers(questions, TQuestionSource{});
    EXPECT_EQ(questions.Item(0)->Status, qsUnanswered);
    EXPECT_TRUE(questions.View.empty());
}
