/*
 * Tests three store types. TNoteBook2 keeps members as texts and reports how many each change adds
 * or removes; its number forms must act as their decimal texts. TNoteBookList2 loads and saves
 * NOTEBOOK elements whose LIST holds the members in Base64, and makes seven default notebooks from
 * a word package. TWordSenCross maps word numbers to comma-separated sentence lists, either built
 * from sentences or loaded from a file's WL and SL lists.
 */
#include "core/store/u08_BussObj.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "core/store/u09_BussObj.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Texts of first to last inclusive, so Numbers(101, 185) has 85 members.
TTextList Numbers(std::int32_t first, std::int32_t last)
{
    TTextList texts;
    for (std::int32_t n = first; n <= last; ++n)
        texts.push_back(std::to_string(n));
    return texts;
}

}  // namespace

TEST(NoteBook, AddItemsAppendsOnlyNewMembersOnce)
{
    TNoteBook2 noteBook;
    noteBook.SetItems({"5"});
    // "5" is already there and the second "3" repeats the first, so only one member is added, at
    // the end.
    EXPECT_EQ(noteBook.AddItems({"3", "5", "3"}), 1);
    EXPECT_THAT(noteBook.Items(), ElementsAre("5", "3"));
    // Members compare as texts, so both count.
    EXPECT_EQ(noteBook.AddItems({"012", "12"}), 2) << "12 and 012 are different members";
    EXPECT_EQ(noteBook.AddItems({}), 0);
}

TEST(NoteBook, RemoveItemsRemovesMembersAndKeepsTheOrder)
{
    TNoteBook2 noteBook;
    noteBook.SetItems({"1", "2", "3", "2", "4"});
    EXPECT_EQ(noteBook.RemoveItems({"7"}), 0);
    EXPECT_EQ(noteBook.Count(), 5);
    // Only the first "2" goes: each text named removes at most one member, and "9" matches
    // nothing, so the count is 2.
    EXPECT_EQ(noteBook.RemoveItems({"2", "4", "9"}), 2);
    EXPECT_THAT(noteBook.Items(), ElementsAre("1", "3", "2"));
    // The "2" repeated in one call still removes only the one that is left.
    EXPECT_EQ(noteBook.RemoveItems({"2", "2"}), 1);
    EXPECT_THAT(noteBook.Items(), ElementsAre("1", "3"));
    EXPECT_EQ(noteBook.AddItems({"2"}), 1) << "a removed member can come back";
    EXPECT_EQ(noteBook.AddItems({"3"}), 0);
    // The members were "1", "3" and "2"; the repeated "1" and the absent "9" add nothing to the
    // count.
    EXPECT_EQ(noteBook.RemoveItems({"3", "9", "2", "1", "1"}), 3) << "every member goes";
    EXPECT_THAT(noteBook.Items(), IsEmpty());
    EXPECT_EQ(noteBook.AddItems({"1", "3"}), 2) << "and each can come back";
    EXPECT_THAT(noteBook.Items(), ElementsAre("1", "3"));
}

TEST(NoteBook, NumbersActAsTheirDecimalTexts)
{
    struct Case {
        const char* Name;
        TTextList Members;
        std::vector<std::int32_t> Numbers;
    };
    // Past the counting array and below it the numbers go by their texts.
    const std::vector<Case> cases = {
        {"plain", {"1", "2", "3", "2"}, {2, 4, 2, 1}},
        {"a leading zero is another member", {"012", "12"}, {12, 12}},
        {"negative and huge", {"-3", "5000000", "4194304"}, {-3, 5000000, 4194303, 4194304}},
        {"empty notebook", {}, {7, 7}},
    };
    for (const Case& c : cases) {
        TNoteBook2 byNumber;
        TNoteBook2 byText;
        byNumber.SetItems(c.Members);
        byText.SetItems(c.Members);
        TTextList texts;
        for (const std::int32_t number : c.Numbers)
            texts.push_back(std::to_string(number));
        // Each case runs remove, add and remove again on both notebooks, so the number forms are
        // compared with the text forms while the members are present and again once they are gone.
        EXPECT_EQ(byNumber.RemoveNumbers(c.Numbers), byText.RemoveItems(texts)) << c.Name;
        EXPECT_EQ(byNumber.Items(), byText.Items()) << c.Name;
        EXPECT_EQ(byNumber.AddNumbers(c.Numbers), byText.AddItems(texts)) << c.Name;
        EXPECT_EQ(byNumber.Items(), byText.Items()) << c.Name;
        EXPECT_EQ(byNumber.RemoveNumbers(c.Numbers), byText.RemoveItems(texts)) << c.Name;
        EXPECT_EQ(byNumber.Items(), byText.Items()) << c.Name;
    }
}

TEST(NoteBook, SetItemsReportsOnlyGrowth)
{
    TNoteBook2 noteBook;
    noteBook.SetItems(Numbers(1, 5));
    // SetItems replaces all members and returns only how many it gained: going from 5 members to 2
    // gives 0, then from 2 back to 5 gives 3.
    EXPECT_EQ(noteBook.SetItems({"8", "9"}), 0);
    EXPECT_THAT(noteBook.Items(), ElementsAre("8", "9"));
    EXPECT_EQ(noteBook.SetItems(Numbers(1, 5)), 3);
    // "8" was dropped by the last SetItems, so adding it counts again.
    EXPECT_EQ(noteBook.AddItems({"8"}), 1) << "the old members are gone from the index";
}

TEST(NoteBook, GetRangeAndGetNumber)
{
    TNoteBook2 noteBook;
    noteBook.SetItems(Numbers(101, 185));
    TIntArray range{1};
    // Start index 40 with count 40 gives the 41st to 80th members, 141 to 180; the {1} already in
    // range is discarded.
    noteBook.GetRange(40, 40, range);
    ASSERT_EQ(range.size(), 40u);
    EXPECT_EQ(range.front(), 141);
    EXPECT_EQ(range.back(), 180);
    // From index 80 only five members remain; index 85, equal to the count, and index -1 give
    // nothing.
    noteBook.GetRange(80, 40, range);
    EXPECT_THAT(range, ElementsAre(181, 182, 183, 184, 185));
    noteBook.GetRange(85, 40, range);
    EXPECT_THAT(range, IsEmpty());
    noteBook.GetRange(-1, 40, range);
    EXPECT_THAT(range, IsEmpty());
    EXPECT_EQ(noteBook.GetNumber(0), 101);
    // An index out of range reads as 0, the same value a member that is not a number gives.
    EXPECT_EQ(noteBook.GetNumber(85), 0);
    EXPECT_EQ(noteBook.GetNumber(-1), 0);

    noteBook.SetItems({"7", "x1", ""});
    EXPECT_EQ(noteBook.GetNumber(1), 0) << "a member that is not a number reads as 0";
    noteBook.GetRange(0, 3, range);
    EXPECT_THAT(range, ElementsAre(7, 0, 0));
}

TEST(NoteBookList, DefaultsSaveSevenNoteBooksWithTheUntestedFull)
{
    TWordPackage words;
    ASSERT_TRUE(words.LoadFromFile(Fixture("crlf_indented_words.dat")));
    TNoteBookList2 noteBooks;
    EXPECT_EQ(noteBooks.GetNoteBook(0), nullptr);
    // ResetDefaults makes the seven notebooks; before it there are none, so index 0 is null.
    noteBooks.ResetDefaults(words);
    const char* names[][2] = {{"笔记本1", "笔记本1"}, {"笔记本2", "笔记本2"}, {"笔记本3", "笔记本3"},
        {"笔记本4", "笔记本4"}, {"错误词汇本", "错词本"}, {"过关词汇本", "过关本"}, {"未考词汇本", "未考本"}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(noteBooks.GetNoteBook(i)->Name, names[i][0]);
        EXPECT_EQ(noteBooks.GetNoteBook(i)->ShortName, names[i][1]);
    }
    EXPECT_EQ(noteBooks.GetNoteBook(7), nullptr);
    EXPECT_EQ(noteBooks.GetNoteBook(-1), nullptr);

    TTempFolder folder;
    ASSERT_TRUE(noteBooks.SaveToFile(folder.File("notes2.dat")));
    TNodeList file;
    ASSERT_TRUE(file.LoadFromFile(folder.File("notes2.dat")));
    ASSERT_EQ(file.Count(), 7);
    EXPECT_EQ(std::string(file.GetNode(0).Element.name()), "NOTEBOOK");
    EXPECT_EQ(TNoteBookOp2::ReadName(file.GetNode(6)), "未考词汇本");
    // The untested notebook is filled with every word number of the package, here 1 to 3; the
    // others start empty.
    EXPECT_THAT(TNoteBookOp2::ReadList(file.GetNode(6)), ElementsAre("1", "2", "3"));
    EXPECT_THAT(TNoteBookOp2::ReadList(file.GetNode(0)), IsEmpty());
    // The LIST text is checked as written, with the CR LF before the closing tag.
    EXPECT_NE(ReadBytes(folder.File("notes2.dat")).find("<LIST>MQ0KMg0KMw0K\r\n</LIST>"), std::string::npos);
}

TEST(NoteBookList, SaveTrimsExtraNoteBookElements)
{
    std::string xml = "<PACKAGE>";
    for (int i = 0; i < 9; ++i)
        xml += "<NOTEBOOK NBNAME=\"n" + std::to_string(i) + "\"/>";
    xml += "</PACKAGE>";
    TTempFolder folder;
    WriteBytes(folder.File("notes2.dat"), xml);
    TNoteBookList2 noteBooks;
    ASSERT_TRUE(noteBooks.LoadFromFile(folder.File("notes2.dat")));
    // All nine elements are loaded, not just seven.
    EXPECT_EQ(noteBooks.NoteBooks.size(), 9u);
    EXPECT_EQ(noteBooks.GetNoteBook(8)->Name, "n8");
    EXPECT_THAT(noteBooks.GetNoteBook(3)->Items(), IsEmpty()) << "a missing LIST is an empty notebook";
    noteBooks.NoteBooks.resize(7);
    // Save writes to the file last loaded; the two notebooks dropped in memory lose their elements
    // in the file.
    ASSERT_TRUE(noteBooks.Save());
    TNodeList file;
    ASSERT_TRUE(file.LoadFromFile(folder.File("notes2.dat")));
    EXPECT_EQ(file.Count(), 7);
}

TEST(NoteBookList, LoadRoundTripAndFailedLoadRebuildsFromTheDocumentHeld)
{
    TWordPackage words;
    ASSERT_TRUE(words.LoadFromFile(Fixture("crlf_indented_words.dat")));
    TNoteBookList2 noteBooks;
    noteBooks.ResetDefaults(words);
    noteBooks.GetNoteBook(1)->AddItems({"2", "苹果"});
    TTempFolder folder;
    ASSERT_TRUE(noteBooks.SaveToFile(folder.File("notes2.dat")));

    TNoteBookList2 loaded;
    ASSERT_TRUE(loaded.LoadFromFile(folder.File("notes2.dat")));
    ASSERT_EQ(loaded.NoteBooks.size(), 7u);
    EXPECT_THAT(loaded.GetNoteBook(1)->Items(), ElementsAre("2", "苹果"));
    EXPECT_EQ(loaded.GetNoteBook(4)->ShortName, "错词本");

    loaded.GetNoteBook(1)->AddItems({"3"});  // in memory only
    // The failed load rebuilds from the document held since the last good load, so the unsaved "3"
    // is gone while "2" and "苹果" stay.
    EXPECT_FALSE(loaded.LoadFromFile(Fixture("truncated_words.dat")));
    EXPECT_THAT(loaded.GetNoteBook(1)->Items(), ElementsAre("2", "苹果"));

    TNoteBookList2 fresh;
    EXPECT_FALSE(fresh.LoadFromFile(folder.File("missing.dat")));
    // A failed first load leaves no notebooks at all.
    EXPECT_TRUE(fresh.NoteBooks.empty());
}

TEST(NoteBookList, MembersFollowTheirNoteBookWhateverHappensBeforeTheirFirstUse)
{
    TTempFolder folder;
    // MQ0K / Mg0K / Mw0K: "1", "2", "3" each with CR LF; the second LIST is split by a comment.
    WriteBytes(folder.File("notes2.dat"), "<PACKAGE><NOTEBOOK NBNAME=\"a\"><LIST>MQ0KMg0K</LIST></NOTEBOOK>"
                                          "<NOTEBOOK NBNAME=\"b\"><LIST>Mw<!-- x -->0K</LIST></NOTEBOOK>"
                                          "<NOTEBOOK NBNAME=\"c\"/></PACKAGE>");
    std::unique_ptr<TNoteBook2> outlived;
    {
        TNoteBookList2 gone;
        ASSERT_TRUE(gone.LoadFromFile(folder.File("notes2.dat")));
        // Moved out before the list is destroyed; its members must still read correctly once the
        // list is gone.
        outlived = std::move(gone.NoteBooks[0]);
    }
    EXPECT_THAT(outlived->Items(), ElementsAre("1", "2")) << "a notebook outlives its store";

    TNoteBookList2 noteBooks;
    ASSERT_TRUE(noteBooks.LoadFromFile(folder.File("notes2.dat")));
    TNoteBookList2 copy;
    // Assigned before the swap, so the copy keeps the file's order and is read back to front
    // below.
    copy.Assign(noteBooks, false);
    // Only the notebooks trade places; Save must write each one's members together with it.
    std::swap(noteBooks.NoteBooks[0], noteBooks.NoteBooks[2]);
    ASSERT_TRUE(noteBooks.Save());
    ASSERT_TRUE(noteBooks.LoadFromFile(folder.File("notes2.dat")));
    ASSERT_EQ(noteBooks.NoteBooks.size(), 3u);
    const std::vector<std::string> names = {"c", "b", "a"};
    const std::vector<TTextList> members = {{}, {"3"}, {"1", "2"}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(noteBooks.NoteBooks[i]->Name, names[i]);
        EXPECT_EQ(noteBooks.NoteBooks[i]->Items(), members[i]) << names[i];
        EXPECT_EQ(copy.NoteBooks[2 - i]->Items(), members[i]) << names[i];
    }
}

namespace {

void FillSentences(TSentenceList& sentences, const std::vector<std::int32_t>& wordOfSentence)
{
    // Sentence i gets the word wordOfSentence[i] and the number i + 1, so sentence numbers follow
    // the order of the list.
    for (std::size_t i = 0; i < wordOfSentence.size(); ++i) {
        TSentenceItem sentence;
        sentence.WriteInteger("WID", wordOfSentence[i]);
        sentence.WriteInteger("MIDX", static_cast<std::int32_t>(i + 1));
        sentences.AddItem(sentence);
    }
}

}  // namespace

TEST(WordSenCross, BuildGroupsSentencesByWordInFileOrder)
{
    TSentenceList sentences;
    FillSentences(sentences, {3, 3, 5, 1, 1, 1, 1, 3});
    TWordSenCross cross;
    cross.Build(sentences);
    // Words appear in the order of their first sentence, each with its sentence numbers joined by
    // commas.
    EXPECT_THAT(cross.WordKeys(), ElementsAre("3", "5", "1"));
    EXPECT_THAT(cross.SentenceLists(), ElementsAre("1,2,8", "3", "4,5,6,7"));
    TIntArray numbers{42};
    // The argument is a word number looked up among the keys; the output is cleared first, and
    // word 2, which has no key, gives nothing.
    cross.GetSentenceNumbers(1, numbers);
    EXPECT_THAT(numbers, ElementsAre(4, 5, 6, 7));
    cross.GetSentenceNumbers(2, numbers);
    EXPECT_THAT(numbers, IsEmpty());
    EXPECT_THAT(cross.GetSentenceList(3), ElementsAre("1", "2", "8"));
    EXPECT_THAT(cross.GetSentenceList(4), IsEmpty());
}

TEST(WordSenCross, LookUpsFollowEveryBuildAndLoad)
{
    TSentenceList sentences;
    FillSentences(sentences, {3, 5});
    TWordSenCross cross;
    cross.Build(sentences);
    cross.Prepare();
    EXPECT_THAT(cross.SentenceNumbers(3), ElementsAre(1));
    TSentenceList more;
    FillSentences(more, {3, 3});
    // Build adds to what the cross already holds: the second list numbers its sentences from 1
    // again, so word 3 now has 1, then 1 and 2.
    cross.Build(more);
    EXPECT_THAT(cross.SentenceNumbers(3), ElementsAre(1, 1, 2));

    TTempFolder folder;
    WriteBytes(
        folder.File("WSCross.dat"), "<PACKAGE><WL>Mw0KNQ0K\r\n</WL><SL>NCw2DQo3DQo=\r\n</SL></PACKAGE>");
    // Loading replaces the built lists, and the lookups prepared earlier follow the file.
    ASSERT_TRUE(cross.LoadFromFile(folder.File("WSCross.dat")));
    EXPECT_THAT(cross.SentenceNumbers(3), ElementsAre(4, 6));
    EXPECT_THAT(cross.SentenceNumbers(5), ElementsAre(7));
    EXPECT_THAT(cross.SentenceNumbers(4), IsEmpty());
}

TEST(WordSenCross, SaveAndLoadKeepBothLists)
{
    TSentenceList sentences;
    FillSentences(sentences, {3, 3, 5});
    TWordSenCross cross;
    cross.Build(sentences);
    TTempFolder folder;
    ASSERT_TRUE(cross.SaveToFile(folder.File("WSCross.dat")));
    // The saved file's exact bytes: each list in Base64, followed by CR LF.
    EXPECT_EQ(ReadBytes(folder.File("WSCross.dat")),
        "<PACKAGE><WL>Mw0KNQ0K\r\n</WL><SL>MSwyDQozDQo=\r\n</SL></PACKAGE>");
    TWordSenCross loaded;
    ASSERT_TRUE(loaded.LoadFromFile(folder.File("WSCross.dat")));
    TIntArray numbers;
    loaded.GetSentenceNumbers(3, numbers);
    EXPECT_THAT(numbers, ElementsAre(1, 2));
    // A failed load keeps the lists that were there.
    EXPECT_FALSE(loaded.LoadFromFile(folder.File("missing.dat")));
    EXPECT_THAT(loaded.WordKeys(), ElementsAre("3", "5"));

    TSentenceList none;
    TWordSenCross empty;
    empty.Build(none);
    ASSERT_TRUE(empty.SaveToFile(folder.File("empty.dat")));
    // With no words, both lists are written as empty elements.
    EXPECT_EQ(ReadBytes(folder.File("empty.dat")), "<PACKAGE><WL/><SL/></PACKAGE>");
}

TEST(WordSenCross, ListsWrittenByOtherProgramsSplitAsPartsDo)
{
    struct Case {
        std::string Sentences;
        std::vector<std::string> Pieces;
        std::vector<std::int32_t> Numbers;
    };
    // Empty pieces are dropped; a piece keeps its spaces yet still reads as its number; a quote
    // does not protect a comma; leading zeros are read past; and a piece that is not a number, or
    // lies outside the int32 range, reads as 0.
    const std::vector<Case> cases = {
        {"4,,5", {"4", "5"}, {4, 5}},
        {",12,", {"12"}, {12}},
        {" 6, 7", {" 6", " 7"}, {6, 7}},
        {"'8,9',10", {"'8,9'", "10"}, {0, 10}},
        {"99999999999,1", {"99999999999", "1"}, {0, 1}},
        {"0000000012,2147483647,2147483648", {"0000000012", "2147483647", "2147483648"}, {12, 2147483647, 0}},
        {"", {}, {}},
    };
    TTextList keys;
    TTextList lists;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        keys.push_back(std::to_string(i + 1));
        lists.push_back(cases[i].Sentences);
    }
    // Numbers beyond the counting array, and below it.
    keys.insert(keys.end(), {"-3", "5000000", "007"});
    lists.insert(lists.end(), {"9", "10", "11"});
    TTempFolder folder;
    // The file is built with the same encoding helpers, so its lists hold exactly these texts.
    WriteBytes(folder.File("WSCross.dat"), "<PACKAGE><WL>" + Base64Encode(EncodeTextList(keys)) +
                                               "</WL><SL>" + Base64Encode(EncodeTextList(lists)) +
                                               "</SL></PACKAGE>");
    TWordSenCross cross;
    ASSERT_TRUE(cross.LoadFromFile(folder.File("WSCross.dat")));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto word = static_cast<std::int32_t>(i + 1);
        EXPECT_EQ(cross.GetSentenceList(word), cases[i].Pieces) << cases[i].Sentences;
        // The 42 shows the output is cleared before it is filled.
        TIntArray numbers{42};
        cross.GetSentenceNumbers(word, numbers);
        EXPECT_EQ(numbers, cases[i].Numbers) << cases[i].Sentences;
    }
    EXPECT_THAT(cross.GetSentenceList(-3), ElementsAre("9"));
    EXPECT_THAT(cross.GetSentenceList(5000000), ElementsAre("10"));
    EXPECT_THAT(cross.GetSentenceList(7), IsEmpty()) << "007 is not the key of word 7";
}

TEST(WordSenCross, MissingSentenceListsMeanNoSentences)
{
    TTempFolder folder;
    WriteBytes(folder.File("WSCross.dat"), "<PACKAGE><WL>Mw0KNQ0K</WL></PACKAGE>");
    TWordSenCross cross;
    // A file with WL and no SL still loads, and every word then has no sentences.
    ASSERT_TRUE(cross.LoadFromFile(folder.File("WSCross.dat")));
    EXPECT_THAT(cross.WordKeys(), ElementsAre("3", "5"));
    EXPECT_THAT(cross.SentenceLists(), IsEmpty());
    TIntArray numbers{1};
    cross.GetSentenceNumbers(3, numbers);
    EXPECT_THAT(numbers, IsEmpty());
}
