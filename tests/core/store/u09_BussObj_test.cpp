/*
 * Exercises the word, word-list, sentence, history and review stores with gtest cases that build
 * packages in memory, from XML strings, or from fixture and temporary files, then check what the
 * accessors return. Several cases reseed the shared random source first, so option and selection
 * results repeat from run to run. The review cases write the same records in several layouts and
 * compare the loaded doubles by their bits. They also check that a file a plain node list refuses
 * is refused by the review store too, and that a refused load leaves earlier memories in place.
 * Helpers in the anonymous namespaces fill packages and compare results, so each case stays a
 * table of inputs and expected outputs.
 */
#include "core/store/u09_BussObj.h"
#include "core/store/u09_BussObj_Review.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "core/base/DayClock.h"
#include "core/base/RandomSource.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Gives the package count items whose English text is word1, word2 and so on, so item numbers
// 1..count map to predictable texts. A count of 0 or less adds nothing.
void AddWords(TWordPackage& package, int count)
{
    for (int i = 1; i <= count; ++i) {
        TWordItem word;
        word.WriteString("E", "word" + std::to_string(i));
        package.AddItem(word);
    }
}

// Finds duplicates by comparing the size of a set built from the array with the array's size, then
// requires each number to be a 1-based item number no larger than count. An empty array passes.
void ExpectDistinctWithin(const TIntArray& numbers, int count)
{
    EXPECT_EQ(std::set<std::int32_t>(numbers.begin(), numbers.end()).size(), numbers.size());
    for (std::int32_t number : numbers) {
        EXPECT_GE(number, 1);
        EXPECT_LE(number, count);
    }
}

}  // namespace

// The cases show that empty pieces from leading, doubled or trailing slashes are dropped and
// spaces around a part are trimmed. A slash inside double quotes, or inside a quote opened by a
// leading apostrophe, is not a split point. An apostrophe within a word ("can't", "x'") does not
// open a quote.
TEST(WordParts, SplittingFollowsSlashesLineBreaksAndQuotes)
{
    struct Case {
        const char* English;
        std::vector<std::string> Parts;
    };
    const Case cases[] = {
        {"colour/color", {"colour", "color"}},
        {"colour/", {"colour"}},
        {"/a//b/", {"a", "b"}},
        {"one\r\ntwo/three", {"one", "two", "three"}},
        {"can't/cannot", {"can't", "cannot"}},
        {"can't/x'/y", {"can't", "x'", "y"}},
        {"say \"a/b\"/c", {"say \"a/b\"", "c"}},
        {"'a/b' c/d", {"'a/b' c", "d"}},
        {"'tis/it is", {"'tis", "it is"}},
        {"grey / gray ", {"grey", "gray"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        TWordItem word;
        word.WriteString("E", c.English);
        // The loop runs to i == Parts.size() so that it also probes the first index past the end,
        // which must read as empty. For the empty English case that index is 0.
        for (std::size_t i = 0; i <= c.Parts.size(); ++i)
            EXPECT_EQ(word.GetEnglishPart(static_cast<std::int32_t>(i)), i < c.Parts.size() ? c.Parts[i] : "")
                << c.English << " part " << i;
        EXPECT_EQ(word.Parts, c.Parts) << c.English;
    }
}

TEST(WordPackage, GetWordIsAViewOrAnEmptyItemPastTheEnd)
{
    TWordPackage package;
    ASSERT_TRUE(package.LoadFromFile(Fixture("crlf_indented_words.dat")));
    ASSERT_EQ(package.Count(), 3);
    const auto word = package.GetWord(0);
    EXPECT_EQ(word->GetEnglish(), "colour/color");
    EXPECT_EQ(word->GetChinese(), "n. 颜色");
    EXPECT_EQ(word->GetPhonetic(), "ˈkʌlə");
    EXPECT_EQ(word->GetSoundFile(), "colour.mp3");
    // GetWord hands back a distinct object on each call, even for the same index, so the two
    // pointers differ.
    const auto again = package.GetWord(0);
    EXPECT_NE(word.get(), again.get());
    // Index 3 is one past the last of three items and -1 is below the first. Both must give an
    // item whose four texts are all empty, checked at once by concatenating them.
    for (const std::int32_t index : {3, -1}) {
        const auto none = package.GetWord(index);
        EXPECT_EQ(none->GetEnglish() + none->GetChinese() + none->GetSoundFile() + none->GetPhonetic(), "");
    }
}

TEST(WordPackage, TheTextsReadOnceAreTheRecordsTexts)
{
    TWordPackage package;
    // The XML mixes attribute order, text between items, a comment, empty attributes and an item
    // holding only TFN, and each of these must still count as an item.
    ASSERT_TRUE(
        package.LoadFromXml(R"(<PACKAGE><ITEM E="colour/color" C="n. 颜色" P="x"/>)"
                            R"(<ITEM C="只有释义" E="grey / gray "/>text between<ITEM E="only English"/>)"
                            R"(<ITEM E="" C=""/><!--a comment--><ITEM TFN="a.mp3"/></PACKAGE>)"));
    const TWordTexts texts(package);
    ASSERT_EQ(texts.Count(), package.Count());
    // Running from -1 to Count() includes both out-of-range indices, so TWordTexts must return the
    // same empty strings there as GetWord's empty item.
    for (std::int32_t index = -1; index <= package.Count(); ++index) {
        const auto word = package.GetWord(index);
        EXPECT_EQ(texts.English(index), word->GetEnglish()) << index;
        EXPECT_EQ(texts.Chinese(index), word->GetChinese()) << index;
    }
}

TEST(WordPackage, RandomOptionsTakeOnePerBandAndAlwaysTheTarget)
{
    SeedRandom(11);
    TWordPackage ten;
    AddWords(ten, 10);
    TIntArray options;
    // Targets cycle through 1..10, so over 200 rounds with seed 11 each target is tried twenty
    // times. Every round must give four distinct numbers in 1..10 that include the target.
    for (int round = 0; round < 200; ++round) {
        const std::int32_t target = 1 + round % 10;
        ten.RandomOptions(4, target, options);
        ASSERT_EQ(options.size(), 4u);
        ExpectDistinctWithin(options, 10);
        EXPECT_THAT(options, Contains(target));
    }
    TWordPackage eight;
    AddWords(eight, 8);
    for (int round = 0; round < 50; ++round) {
        eight.RandomOptions(4, 5, options);
        // With eight words and four options, (option - 1) / 2 maps 1-2 to band 0, 3-4 to 1, 5-6 to
        // 2 and 7-8 to 3. All four bands must appear, so the target 5 takes band 2's place and the
        // other three bands each supply one number.
        std::set<int> bands;
        for (std::int32_t option : options)
            bands.insert((option - 1) / 2);
        EXPECT_EQ(bands, (std::set<int>{0, 1, 2, 3}));
        EXPECT_THAT(options, Contains(5));
    }
}

TEST(WordPackage, RandomOptionsWithTooFewWordsOrOneOption)
{
    TWordPackage three;
    AddWords(three, 3);
    TIntArray options;
    // Three words cannot supply four distinct options, so the result must be exactly the set {1,
    // 2, 3}, in any order.
    three.RandomOptions(4, 2, options);
    EXPECT_THAT(std::set<std::int32_t>(options.begin(), options.end()), (std::set<std::int32_t>{1, 2, 3}));
    // With one option only the target comes back. With zero options, or an empty package even for
    // target 1, the array is emptied.
    three.RandomOptions(1, 3, options);
    EXPECT_THAT(options, ElementsAre(3));
    three.RandomOptions(0, 3, options);
    EXPECT_THAT(options, IsEmpty());
    TWordPackage none;
    none.RandomOptions(4, 1, options);
    EXPECT_THAT(options, IsEmpty());
}

TEST(WordPackage, RandomSelectionGivesDistinctNumbersOrEveryNumber)
{
    SeedRandom(5);
    TWordPackage package;
    AddWords(package, 30);
    TIntArray numbers;
    package.RandomSelection(30, numbers);
    std::vector<std::int32_t> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    package.RandomSelection(29, numbers);
    EXPECT_EQ(numbers.size(), 29u);
    ExpectDistinctWithin(numbers, 30);
    package.RandomSelection(100, numbers);
    EXPECT_EQ(numbers.size(), 30u);
    package.RandomPick(0, numbers);
    EXPECT_THAT(numbers, IsEmpty());
    package.RandomPick(45, numbers);
    EXPECT_EQ(numbers.size(), 30u);
}

TEST(RandomSource, SeedingRepeatsTheNumbers)
{
    SeedRandom(42);
    const std::int32_t first[] = {RandomInt(1000), RandomInt(1000), RandomInt(1000)};
    SeedRandom(42);
    for (const std::int32_t number : first)
        EXPECT_EQ(RandomInt(1000), number);
    // For bounds 0 and 1 the only result RandomInt returns is 0.
    EXPECT_EQ(RandomInt(0), 0);
    EXPECT_EQ(RandomInt(1), 0);
}

TEST(WordList, GetGroupCutsTheRunIntoGroups)
{
    struct Case {
        std::int32_t Begin, End, Offset, Size;
        std::vector<std::int32_t> Numbers;
    };
    // Numbers run from Begin to End inclusive, skip Offset of them and take at most Size, so 1..85
    // at offset 80 gives 81..85. A Begin below 1 counts as 1 (0..3 and -7..2 start at 1). An End
    // below Begin or below 1, an offset at or past the run length, or a size of 0 gives nothing.
    const Case cases[] = {
        {1, 85, 0, 3, {1, 2, 3}},
        {1, 85, 80, 40, {81, 82, 83, 84, 85}},
        {1, 85, 85, 40, {}},
        {100, 101, 0, 40, {100, 101}},
        {-1, -1, 0, 40, {}},
        {0, 0, 0, 40, {}},
        {0, 3, 0, 40, {1, 2, 3}},
        {-7, 2, 0, 40, {1, 2}},
        {0, 42, 40, 40, {41, 42}},
        {5, 4, 0, 40, {}},
        {1, 85, 0, 0, {}},
    };
    for (const Case& c : cases) {
        TWordListItem item;
        item.SetBegin(c.Begin);
        item.SetEnd(c.End);
        // Starting from a non-empty array shows that GetGroup replaces the contents rather than
        // appending to them.
        TIntArray numbers{99};
        item.GetGroup(c.Offset, c.Size, numbers);
        EXPECT_EQ(numbers, c.Numbers) << c.Begin << ".." << c.End << " +" << c.Offset;
    }
    // A fresh item reads Begin and End as 0. With only End set, the run starts at word 1, as in
    // the Begin 0 case above.
    TWordListItem missing;
    EXPECT_EQ(missing.GetBegin(), 0);
    EXPECT_EQ(missing.GetEnd(), 0);
    missing.SetEnd(3);
    TIntArray numbers;
    missing.GetGroup(0, 40, numbers);
    EXPECT_EQ(numbers, (TIntArray{1, 2, 3})) << "a Word List without BIDX starts at word 1";
}

TEST(WordList, GetItemReBindsTheOneSharedItem)
{
    TWordList lists;
    for (int n = 0; n < 2; ++n) {
        TWordListItem item;
        item.SetBegin(1 + 40 * n);
        item.SetEnd(40 + 40 * n);
        lists.AddItem(item);
    }
    // GetItem returns a reference to one item that the list rebinds on each call. After
    // GetItem(1), the earlier reference aliases the same object and reads the second record's
    // Begin of 41.
    TWordListItem& first = lists.GetItem(0);
    EXPECT_EQ(first.GetBegin(), 1);
    TWordListItem& second = lists.GetItem(1);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.GetBegin(), 41);
    // An index past the end leaves the shared item bound to the last record read. An empty list
    // yields an item whose End reads 0.
    EXPECT_EQ(lists.GetItem(2).GetBegin(), 41) << "past the end the item stays where it was";
    TWordList empty;
    EXPECT_EQ(empty.GetItem(0).GetEnd(), 0);
}

TEST(Sentence, BlankingReplacesTheFirstCaseSensitiveOccurrenceOfTheTargetOrOfOneOfItsForms)
{
    struct Case {
        const char* English;
        const char* Target;
        const char* Blanked;
        const char* Answer;
    };
    // The blank is five underscores and replaces only the first case-sensitive match. The whole
    // target is tried before its slash parts: "and/or" is blanked whole rather than at "and".
    // Otherwise the first part found is blanked and becomes the answer. With no match, or an empty
    // target, the sentence is unchanged and the answer is the whole target.
    const Case cases[] = {
        {"He was running fast, running home.", "running", "He was _____ fast, running home.", "running"},
        {"He was running fast.", "Running", "He was running fast.", "Running"},
        {"He was running fast.", "", "He was running fast.", ""},
        {"He ran.", "walked", "He ran.", "walked"},
        {"她很好 good.", "good", "她很好 _____.", "good"},
        {"The sky is grey.", "grey/gray", "The sky is _____.", "grey"},
        {"The sky is gray.", "grey/gray", "The sky is _____.", "gray"},
        {"Use and/or here.", "and/or", "Use _____ here.", "and/or"},
        {"I don't know.", "don't/do not", "I _____ know.", "don't"},
        {"I do not know.", "don't/do not", "I _____ know.", "do not"},
        {"The sky is blue.", "grey/gray", "The sky is blue.", "grey/gray"},
    };
    for (const Case& c : cases) {
        TSentenceItem sentence;
        sentence.WriteString("ESEN", c.English);
        sentence.WriteString("TE", c.Target);
        EXPECT_EQ(sentence.GetBlankedSentence(), c.Blanked) << c.English;
        EXPECT_EQ(sentence.GetBlankTarget(), c.Answer) << c.English;
    }
}

TEST(Sentence, FieldsAndTargetParts)
{
    TSentenceList sentences;
    // The second item's WID is not a number, so the test expects it to read as 0.
    ASSERT_TRUE(sentences.LoadFromXml(
        R"(<PACKAGE><ITEM WID="3" MIDX="1" ESEN="It's grey." CSEN="它是灰色的。" TE="grey/gray" TFN="s1.mp3"/>)"
        R"(<ITEM WID="x" ESEN="b"/></PACKAGE>)"));
    TSentenceItem& sentence = sentences.GetSentence(0);
    EXPECT_EQ(sentence.GetWordNo(), 3);
    EXPECT_EQ(sentence.GetSentenceNo(), 1);
    EXPECT_EQ(sentence.GetChineseSentence(), "它是灰色的。");
    EXPECT_EQ(sentence.GetSoundFile(), "s1.mp3");
    EXPECT_EQ(sentence.GetTargetPart(0), "grey");
    EXPECT_EQ(sentence.GetTargetPart(1), "gray");
    EXPECT_EQ(sentence.GetTargetPart(2), "");
    // The sentence list also rebinds one shared item, so next aliases sentence. Index 5 past the
    // end leaves it bound to the second record.
    TSentenceItem& next = sentences.GetSentence(1);
    EXPECT_EQ(&next, &sentence);
    EXPECT_EQ(sentence.GetEnglishSentence(), "b");
    EXPECT_EQ(sentence.GetWordNo(), 0) << "a malformed number reads as the default";
    EXPECT_EQ(sentence.GetSentenceNo(), 0);
    sentences.GetSentence(5);
    EXPECT_EQ(sentence.GetEnglishSentence(), "b");
}

TEST(History, RecordFieldsAndScore)
{
    TTestHistoryPackage history;
    struct Case {
        std::int32_t Questions, Wrong, Unanswered, Right, Score;
    };
    // Right is questions minus unanswered minus wrong. The score is the percentage by truncating
    // integer division: 15 * 100 / 20 = 75 and 7 * 100 / 9 = 77.
    const Case cases[] = {{20, 3, 2, 15, 75}, {9, 2, 0, 7, 77}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        TTestHistoryItem record;
        record.SetTestType(1);
        record.SetScope(2);
        record.SetQuestionCount(c.Questions);
        record.SetWrongCount(c.Wrong);
        record.SetUnansweredCount(c.Unanswered);
        record.SetRightCount(c.Questions - c.Unanswered - c.Wrong);
        record.SetTestDate(45678.5);
        record.SetScopeText("WL3 第1组");
        // This guards the division. With 0 questions SetScore is never called, so that record has
        // no TG attribute after the round trip, yet its GetScore still reads 0.
        if (c.Questions > 0)
            record.SetScore((c.Questions - c.Unanswered - c.Wrong) * 100 / c.Questions);
        history.AddItem(record);
    }
    TTempFolder folder;
    // Saving to a temporary file and loading into a new package checks that every field comes
    // back, including the Chinese scope text and the fractional day count.
    ASSERT_TRUE(history.SaveToFile(folder.File("His.dat")));
    TTestHistoryPackage loaded;
    ASSERT_TRUE(loaded.LoadFromFile(folder.File("His.dat")));
    ASSERT_EQ(loaded.Count(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        const auto record = loaded.GetItem(i);
        const Case& c = cases[i];
        EXPECT_EQ(record->GetTestType(), 1);
        EXPECT_EQ(record->GetQuestionCount(), c.Questions);
        EXPECT_EQ(record->GetWrongCount(), c.Wrong);
        EXPECT_EQ(record->GetUnansweredCount(), c.Unanswered);
        EXPECT_EQ(record->GetRightCount(), c.Right);
        EXPECT_EQ(record->GetScore(), c.Score);
        EXPECT_EQ(record->GetTestDate(), 45678.5);
        EXPECT_EQ(record->GetScopeText(), "WL3 第1组");
    }
    EXPECT_FALSE(HasAttribute(loaded.GetItem(2)->Node, "TG")) << "no score for a test without questions";
}

TEST(History, AMissingOrUnreadableDateIsNoDateAndOtherLocalesStillLoad)
{
    TTestHistoryPackage history;
    // A missing TD, "NaN" and "-inf" must all read back as NaN, which these tests treat as no
    // date.
    ASSERT_TRUE(history.LoadFromXml(R"(<PACKAGE><ITEM TT="2"/><ITEM TD="NaN"/><ITEM TD="-inf"/></PACKAGE>)"));
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isnan(history.GetItem(i)->GetTestDate())) << i;
    // Index 3 is past the three items and must read a test type of 0.
    EXPECT_EQ(history.GetItem(3)->GetTestType(), 0);

    TTestHistoryPackage foreign;
    ASSERT_TRUE(foreign.LoadFromFile(Fixture("utf16_comma_date_history.dat")));
    // The fixture must yield the fractional day count 45678.75 and a score of 75.
    EXPECT_EQ(foreign.GetItem(0)->GetTestDate(), 45678.75);
    EXPECT_EQ(foreign.GetItem(0)->GetScore(), 75);
}

TEST(DayClock, DayCountsAreLocalDaysSince1899)
{
    // 2000-01-01 00:00 local time is day 36526.
    std::tm local{};
    // std::tm counts years from 1900 and months from 0. Noon gives a day fraction of exactly .5,
    // and the conversion is checked in both directions.
    local.tm_year = 100;
    local.tm_mon = 0;
    local.tm_mday = 1;
    local.tm_hour = 12;
    // A value of -1 lets mktime choose daylight saving itself, so the local day count is not
    // shifted by an hour.
    local.tm_isdst = -1;
    const std::time_t noon = std::mktime(&local);
    EXPECT_DOUBLE_EQ(DayCountFromTime(noon), 36526.5);
    EXPECT_EQ(TimeFromDayCount(36526.5), noon);
}

TEST(Reviews, EveryMemoryIsSavedAndLoadedBackAsItWas)
{
    const ReviewState first{2.3065, 2.11810397, 46367.5, 46370.5, 0, 3, 1, 0};
    const ReviewState second{10.5, 7.25, 46380.25, 46391.25, 12, 11, 4, 2};
    TReviewStore store;
    store.Put(9, first);
    // Word 2 is put twice and only the later state is kept, so the store holds two words after the
    // reload.
    store.Put(2, ReviewState{});
    store.Put(2, second);
    TTempFolder folder;
    ASSERT_TRUE(store.SaveToFile(folder.File("review.dat")));

    TReviewStore loaded;
    ASSERT_TRUE(loaded.LoadFromFile(folder.File("review.dat")));
    EXPECT_EQ(loaded.Count(), 2);
    // A word never put gives an empty optional.
    EXPECT_FALSE(loaded.Find(3));
    for (const auto& [word, state] : {std::pair{9, first}, std::pair{2, second}}) {
        const std::optional<ReviewState> found = loaded.Find(word);
        ASSERT_TRUE(found) << word;
        EXPECT_EQ(found->Stability, state.Stability);
        EXPECT_EQ(found->Difficulty, state.Difficulty);
        EXPECT_EQ(found->LastReview, state.LastReview);
        EXPECT_EQ(found->Due, state.Due);
        EXPECT_EQ(found->ElapsedDays, state.ElapsedDays);
        EXPECT_EQ(found->ScheduledDays, state.ScheduledDays);
        EXPECT_EQ(found->Reps, state.Reps);
        EXPECT_EQ(found->Lapses, state.Lapses);
    }

    // An empty store saves and loads back to zero words, and loading it into a store that already
    // held two words leaves none.
    ASSERT_TRUE(TReviewStore().SaveToFile(folder.File("empty.dat")));
    ASSERT_TRUE(loaded.LoadFromFile(folder.File("empty.dat")));
    EXPECT_EQ(loaded.Count(), 0);
}

namespace {

// The records of a store, each memory's doubles by their bits.
std::vector<std::string> MemoryBits(const TReviewStore& store)
{
    // Comparing bit patterns instead of double values tells -0 from 0 and keeps equal NaN bits
    // equal. The four integer fields are written as plain decimals.
    std::vector<std::string> records;
    // Records follow ForEachWord's order, so two stores compare equal only if they visit the same
    // words in the same order.
    store.ForEachWord([&](std::int32_t word, const ReviewState& state) {
        std::string record = std::to_string(word);
        for (const double value : {state.Stability, state.Difficulty, state.LastReview, state.Due})
            record += " " + std::to_string(std::bit_cast<std::uint64_t>(value));
        for (const std::int32_t value : {state.ElapsedDays, state.ScheduledDays, state.Reps, state.Lapses})
            record += " " + std::to_string(value);
        records.push_back(record);
    });
    return records;
}

// The same records as the program saves them, a line each (both read from their text), and
// behind a declaration (read through the XML reader) load to the same bits.
void ExpectSameMemoriesInEveryLayout(
    const std::vector<std::string>& records, std::vector<std::string>& loaded)
{
    // saved mimics the program's layout with nothing between records. laidOut puts each record on
    // its own indented CRLF line. The third file puts an XML declaration before laidOut.
    std::string saved = "<REVIEWS>";
    std::string laidOut = "<REVIEWS>\n";
    for (const std::string& record : records) {
        saved += record;
        laidOut += "  " + record + "\r\n";
    }
    saved += "</REVIEWS>";
    laidOut += "</REVIEWS>\n";
    TTempFolder folder;
    WriteBytes(folder.File("saved.dat"), saved);
    WriteBytes(folder.File("laid-out.dat"), laidOut);
    WriteBytes(folder.File("declared.dat"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + laidOut);
    TReviewStore fromText;
    TReviewStore laidOutText;
    TReviewStore fromXml;
    ASSERT_TRUE(fromText.LoadFromFile(folder.File("saved.dat")));
    ASSERT_TRUE(laidOutText.LoadFromFile(folder.File("laid-out.dat")));
    ASSERT_TRUE(fromXml.LoadFromFile(folder.File("declared.dat")));
    // The bits from the saved layout become the reference for the other two, and they go back to
    // the caller so it can check how many words survived.
    loaded = MemoryBits(fromText);
    EXPECT_EQ(MemoryBits(laidOutText), loaded);
    EXPECT_EQ(MemoryBits(fromXml), loaded);
}

}  // namespace

// A file as the program writes it is read from its text, any other through the XML reader:
// laid out otherwise, the same records load the same, numbers of any form included.
TEST(Reviews, AFileAsSavedLoadsAsTheSameFileLaidOutOtherwise)
{
    // Word 7 appears twice, so the six records load as five words. The later word-7 record carries
    // the malformed values and the values past the int range.
    const std::vector<std::string> records = {
        R"(<ITEM W="7" S="2.3065" D="2.11810397" LR="46367.4375" DU="46370.4375" ED="0" SD="3" R="1" L="0"/>)",
        R"(<ITEM W="-3" S="-0" D="007" LR="1234567890123456" DU="0.000000000000001" ED="" SD="-2" R="1.5" L="9"/>)",
        R"(<ITEM W="7" S="1.2.3" D="." LR="-" DU="5." ED="2147483647" SD="2147483648" R="0" L="-0"/>)",
        R"(<ITEM W="2000000000" S="36500" D="10" LR="1" DU="2" ED="3" SD="4" R="5" L="6"/>)",
        R"(<ITEM W="999999999" S="123456789012345" D="-0.5" LR=".5" DU="--1" ED="1-" SD="999999999" R="-" L=""/>)",
        R"(<ITEM W="0000000008" S="0.00000000000001" D="99999999999999.9" LR="1-2" DU="-.5" ED="1." SD="00" R="-7" L="0.0"/>)",
    };
    std::vector<std::string> loaded;
    ExpectSameMemoriesInEveryLayout(records, loaded);
    ASSERT_EQ(loaded.size(), 5u);

    TTempFolder folder;
    // Only the first three records are loaded here. The second word-7 record wins: S "1.2.3" reads
    // as 0 and ED keeps 2147483647. Word -3 keeps the 16-digit whole number exactly, reads 1e-15,
    // and keeps the sign of -0.
    WriteBytes(folder.File("review.dat"), "<REVIEWS>" + records[0] + records[1] + records[2] + "</REVIEWS>");
    TReviewStore fromText;
    ASSERT_TRUE(fromText.LoadFromFile(folder.File("review.dat")));
    EXPECT_EQ(fromText.Find(7)->Stability, 0);
    EXPECT_EQ(fromText.Find(7)->ElapsedDays, 2147483647);
    EXPECT_EQ(fromText.Find(-3)->LastReview, 1234567890123456.0);
    EXPECT_EQ(fromText.Find(-3)->Due, 1e-15);
    EXPECT_TRUE(std::signbit(fromText.Find(-3)->Stability));
}

// Numbers as the program writes them, long and short, load to the same bits whichever reader
// reads them.
TEST(Reviews, SavedNumbersLoadToTheSameBitsThroughEitherReader)
{
    // A fixed seed keeps the 3000 generated states the same on every run. Magnitudes are ten to a
    // power in -4..14 with a random sign, and LastReview is rounded to a whole number.
    std::mt19937_64 random(17);
    // Written without an exponent, with up to 15 digits before the first one that counts.
    std::uniform_real_distribution<double> exponent(-4, 14);
    TReviewStore store;
    for (std::int32_t word = 1; word <= 3000; ++word) {
        const auto any = [&] { return (random() % 2 ? -1 : 1) * std::pow(10.0, exponent(random)); };
        // random() % 2000000000 stays within 0..1999999999, which fits std::int32_t.
        const auto whole = [&] { return static_cast<std::int32_t>(random() % 2000000000); };
        store.Put(
            word, ReviewState{any(), any(), std::round(any()), any(), whole(), whole(), whole(), whole()});
    }
    const std::string text = store.SaveToXml();
    std::vector<std::string> records;
    // Cuts the saved XML into its ITEM elements, from each "<ITEM" to the next "/>", so the same
    // records can be laid out again.
    for (std::size_t at = text.find("<ITEM"); at != std::string::npos; at = text.find("<ITEM", at + 1))
        records.push_back(text.substr(at, text.find("/>", at) + 2 - at));
    std::vector<std::string> loaded;
    ExpectSameMemoriesInEveryLayout(records, loaded);
    // Words 1..3000 are distinct, so no record is collapsed into another.
    EXPECT_EQ(loaded.size(), 3000u);
}

// A review file is refused exactly where every other store's file is, and a refused file
// leaves the memories as they were.
TEST(Reviews, ADamagedFileIsRefusedAsAnyStoreRefusesItAndChangesNothing)
{
    const std::string saved = R"(<ITEM W="1" S="2" D="3" LR="4" DU="5" ED="6" SD="7" R="8" L="9"/>)";
    struct Case {
        const char* What;
        std::string Bytes;
        bool Read;
    };
    // Refused: text after the root, truncation, a second root, an unterminated tag, a repeated
    // attribute, the rejected name bytes and the disallowed character reference. Accepted: a form
    // feed between records, unknown names, text, comments, child elements and a non-ASCII name.
    const Case cases[] = {
        {"as saved", "<REVIEWS>" + saved + "</REVIEWS>", true},
        {"as saved with text after the root", "<REVIEWS>" + saved + "</REVIEWS>tail", false},
        {"as saved, cut short", "<REVIEWS>" + saved, false},
        {"a line each", "\r\n<REVIEWS>\n\t" + saved + "\n " + saved + "\n</REVIEWS>\n", true},
        {"a line each, cut short", "<REVIEWS>\n" + saved + "\n", false},
        {"a line each with text after the root", "<REVIEWS>\n" + saved + "\n</REVIEWS>\ntail\n", false},
        {"a line each with a second root", "<REVIEWS/>\n<REVIEWS/>", false},
        {"a form feed between records", "<REVIEWS>" + saved + "\f" + saved + "</REVIEWS>", true},
        {"a record cut short",
            R"(<REVIEWS><ITEM W="1" S="2" D="3" LR="4" DU="5" ED="6" SD="7" R="8" L="9"</REVIEWS>)", false},
        {"a field given twice", R"(<REVIEWS><ITEM W="1" S="2" W="3"/></REVIEWS>)", false},
        {"another name given twice", R"(<REVIEWS><ITEM W="1" X="1" S="2" X="2"/></REVIEWS>)", false},
        {"a name XML does not allow", "<REVIEWS><ITEM W=\"1\" \xC3\x97=\"b\"/></REVIEWS>", false},
        {"a record named so", "<REVIEWS><\xC3\x97 W=\"1\"/></REVIEWS>", false},
        {"such a name below a record", "<REVIEWS><ITEM W=\"1\"><A \xC3\x97=\"b\"/></ITEM></REVIEWS>", false},
        {"the root's attribute twice", R"(<REVIEWS A="1" A="2"><ITEM W="1"/></REVIEWS>)", false},
        {"a character reference XML does not allow", R"(<REVIEWS><ITEM W="1&#1;"/></REVIEWS>)", false},
        {"other names, text, a comment and elements below a record",
            R"(<REVIEWS>t<ITEM NOTE="x" W="1" S="2"><A B="c"/></ITEM><!-- c --><ITEM W="4"/></REVIEWS>)",
            true},
        {"a name beyond ASCII", "<REVIEWS><ITEM W=\"1\" \xC3\x89=\"b\"/></REVIEWS>", true},
        {"an empty store", "<REVIEWS/>", true},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        WriteBytes(folder.File("review.dat"), c.Bytes);
        TNodeList anyStore;
        // A plain TNodeList is the reference: the review store must accept or refuse each file
        // exactly as it does.
        EXPECT_EQ(anyStore.LoadFromFile(folder.File("review.dat")), c.Read) << c.What;
        TReviewStore reviews;
        // Word 99 is put first. An accepted file replaces it, while a refused file must leave it
        // in the store.
        reviews.Put(99, ReviewState{5, 5, 5, 5, 5, 5, 5, 5});
        EXPECT_EQ(reviews.LoadFromFile(folder.File("review.dat")), c.Read) << c.What;
        EXPECT_EQ(reviews.Find(99).has_value(), !c.Read) << c.What;
    }
}

TEST(Reviews, FieldsReadAsEveryStoreReadsThemAndAWordNamedTwiceKeepsItsLastRecord)
{
    TTempFolder folder;
    {
        // The stream is a temporary inside its own block, so it is flushed and closed before the
        // file is loaded.
        std::ofstream(folder.File("review.dat"))
            << R"(<REVIEWS><ITEM W="3" S="9" R="5"/><ITEM W="5" S="1,5" D=" 2 " L="+2" R="x" ED=""/>)"
            << R"(<ITEM W="3" S="4" R="2"/><ITEM W="-3" S="6"/><ITEM W="2000000000" S="7"/></REVIEWS>)";
    }
    TReviewStore store;
    ASSERT_TRUE(store.LoadFromFile(folder.File("review.dat")));
    // Word 3 appears twice, so four words remain, and its later record wins with S 4 and R 2
    // rather than 9 and 5.
    EXPECT_EQ(store.Count(), 4);
    // Numbers no book has are kept all the same.
    EXPECT_EQ(store.Find(-3).value().Stability, 6);
    EXPECT_EQ(store.Find(2000000000).value().Stability, 7);
    EXPECT_FALSE(store.Find(2000000001));
    // For word 5, "1,5" reads as 1.5, spaces around 2 and a leading plus are accepted, and a
    // non-numeric R or an empty ED reads as 0.
    const ReviewState five = store.Find(5).value();
    EXPECT_EQ(five.Stability, 1.5);
    EXPECT_EQ(five.Difficulty, 2);
    EXPECT_EQ(five.Lapses, 2);
    EXPECT_EQ(five.Reps, 0);
    EXPECT_EQ(five.ElapsedDays, 0);
    const ReviewState three = store.Find(3).value();
    EXPECT_EQ(three.Stability, 4);
    EXPECT_EQ(three.Reps, 2);
}
