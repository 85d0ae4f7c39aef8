/*
 * Tests the notebook export and import functions. One set checks text formats on their own: CSV
 * written by FormatCsv and read back by ParseCsv, ParseCsv edge cases, Anki note lines, and
 * ParseWordList across encodings. The other set uses a fixture that fills the global word package,
 * sentence list and notebooks, then exports a notebook and parses, matches and imports it into
 * another. The fixture's setup order matters: the in-memory book comes first, then the words, then
 * the sentences and the cross index built from them, and the notebook defaults last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestBook.h"
#include "core/progress/NoteBookExport.h"
#include "core/progress/NoteBookImport.h"
#include "core/session/u07_PubObject.h"

namespace {

using namespace std::string_literals;
using testbook::Members;
using testbook::Texts;

using TRecords = std::vector<std::vector<std::string>>;

// Splits at every separator and keeps empty pieces, so the result always has at least one piece;
// "a\tb\t" gives {"a", "b", ""}.
std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        pieces.push_back(text.substr(from, at - from));
    pieces.push_back(text.substr(from));
    return pieces;
}

// Words whose texts need care in every format, and two spelt alike.
const std::vector<TNoteBookEntry> cAwkwardWords = {
    {"abandon", "əˈbændən", "vt. 放弃，抛弃", "abandon.mp3"},
    {"say \"hi\"", "", "打招呼, 问好", ""},
    {"line\nbreak", "ˈbreɪk", "a <b> & c", "break it.mp3"},
    {"bank", "bæŋk", "n. 银行", "bank.mp3"},
    {"bank", "bæŋk", "n. 河岸", "bank2.mp3"},
};

TEST(NoteBookCsv, ReadsBackWhatItWrites)
{
    const std::string csv = FormatCsv(cAwkwardWords, false);
    // The byte order mark is a separate literal because 'E' is a hex digit and would otherwise be
    // read as part of the "\xBF" escape; the same split is used wherever a hex escape is followed
    // by a letter from a to f.
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF"
                                "English,Phonetic,Chinese\r\n"));
    // With false, the CSV has three columns and no sound column, and every awkward text, including
    // the quote, the line break and the duplicate "bank", must come back unchanged.
    TRecords expected = {{"English", "Phonetic", "Chinese"}};
    for (const TNoteBookEntry& entry : cAwkwardWords)
        expected.push_back({entry.English, entry.Phonetic, entry.Chinese});
    EXPECT_EQ(ParseCsv(csv), expected);

    // With true, only English and Chinese are written, so the phonetic and sound fields are
    // dropped; the quotes, comma and apostrophe must survive quoting.
    const std::string sentences = FormatCsv({{"It's \"fine\", really.", "", "没事。", "s1.mp3"}}, true);
    EXPECT_EQ(ParseCsv(sentences), (TRecords{{"English", "Chinese"}, {"It's \"fine\", really.", "没事。"}}));
}

// Name becomes the test name through the lambda passed to INSTANTIATE_TEST_SUITE_P, so each name
// must be unique and usable as an identifier.
struct TCsvCase {
    const char* Name;
    std::string Text;
    TRecords Records;
};

class CsvReading : public ::testing::TestWithParam<TCsvCase> {};

TEST_P(CsvReading, Records) { EXPECT_EQ(ParseCsv(GetParam().Text), GetParam().Records); }

// An empty text gives no records, blank lines give none, empty fields are kept, a doubled quote
// inside quotes is one quote, and an unclosed quote takes the rest of the text, newline included,
// as one field.
INSTANTIATE_TEST_SUITE_P(Cases, CsvReading,
    ::testing::Values(TCsvCase{"Empty", "", {}},
        TCsvCase{"NoFinalLineBreak", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        TCsvCase{"BlankLinesGiveNoRecord", "a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}},
        TCsvCase{"EmptyFields", ",x,\n", {{"", "x", ""}}},
        TCsvCase{"QuotedLineBreakAndQuote", "\"a\r\nb\",\"say \"\"hi\"\"\"\n", {{"a\r\nb", "say \"hi\""}}},
        TCsvCase{"ByteOrderMarkSkipped",
            "\xEF\xBB\xBF"
            "English\n",
            {{"English"}}},
        TCsvCase{"UnclosedQuoteKeepsTheRest", "\"a,b\nc", {{"a,b\nc"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Expected notes: the front escapes HTML and turns a line break into <br>; the back is
// "/phonetic/<br>Chinese", or just the Chinese when the phonetic is empty; the sound is
// "[sound:file]" or empty; the tag replaces the space with "_". Both "bank" entries stay as
// separate notes.
TEST(NoteBookAnki, EveryNoteHasFrontBackSoundAndTag)
{
    const std::string notes = FormatAnkiNotes(cAwkwardWords, "笔记本 1");
    std::vector<std::string> lines = SplitAt(notes, '\n');
    // The notes end with a newline, so the last piece is empty and is dropped before counting 3
    // header lines plus 5 notes.
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    ASSERT_EQ(lines.size(), 3 + cAwkwardWords.size());
    EXPECT_EQ(lines[0], "#separator:tab");
    EXPECT_EQ(lines[1], "#html:true");
    EXPECT_EQ(lines[2], "#tags column:4");
    const std::vector<std::vector<std::string>> expected = {
        {"abandon", "/əˈbændən/<br>vt. 放弃，抛弃", "[sound:abandon.mp3]", "笔记本_1"},
        {"say &quot;hi&quot;", "打招呼, 问好", "", "笔记本_1"},
        {"line<br>break", "/ˈbreɪk/<br>a &lt;b&gt; &amp; c", "[sound:break it.mp3]", "笔记本_1"},
        {"bank", "/bæŋk/<br>n. 银行", "[sound:bank.mp3]", "笔记本_1"},
        {"bank", "/bæŋk/<br>n. 河岸", "[sound:bank2.mp3]", "笔记本_1"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(SplitAt(lines[3 + i], '\t'), expected[i]) << lines[3 + i];
}

class NoteBookRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This must run first, because the lines below write into the globals it sets up; Temp is
        // a member, so it already exists here.
        testbook::UseBookInMemory(Temp.Folder(), 0, {});
        // Words are numbered in the order they are added, as the tests below show: abandon 1, say
        // "hi" 2, line break 3, the two "bank" entries 4 and 5, colour/color 6.
        for (const TNoteBookEntry& entry : cAwkwardWords) {
            TWordItem word;
            word.WriteString("E", entry.English);
            word.WriteString("P", entry.Phonetic);
            word.WriteString("C", entry.Chinese);
            word.WriteString("TFN", entry.SoundFile);
            gWordPackage->AddItem(word);
        }
        testbook::AddWord(*gWordPackage, "colour/color");
        testbook::AddSentences(*gSentenceList, {5, 4, 5});
        // The cross index is built after the sentences are added, because Build reads the sentence
        // list; importing words also brings in their linked sentences this way.
        gWordSenCross->Build(*gSentenceList);
        gWordNoteBooks->ResetDefaults(*gWordPackage);
        gSentenceNoteBooks->ResetDefaults(*gSentenceList);
    }

    TNoteBook2& Words(int index) { return *gWordNoteBooks->GetNoteBook(index); }
    TNoteBook2& Sentences(int index) { return *gSentenceNoteBooks->GetNoteBook(index); }

    testbook::TTempFolder Temp;
};

TEST_F(NoteBookRoundTrip, ExportedCsvImportsAsTheSameNoteBook)
{
    // Seven items are set, but 99 is not a word, so six rows are exported and six are added.
    Words(0).SetItems(Texts({5, 2, 99, 3, 4, 1, 6}));
    const std::string csv = FormatCsv(WordEntries(Words(0), *gWordPackage), false);
    // The two "bank" rows come back as 5 and 4 in their exported order, so matching tells apart
    // the two words spelt alike.
    const TListMatch match = MatchWordList(ParseWordList(csv), *gWordPackage);
    EXPECT_TRUE(match.Missing.empty());
    const TImportResult result = ImportWordList(match, Words(1), Sentences(1));
    EXPECT_EQ(result.Added, 6);
    EXPECT_EQ(result.AlreadyThere, 0);
    // 99 is no word of the book and has nothing to export.
    EXPECT_EQ(Members(*gWordNoteBooks, 1), Texts({5, 2, 3, 4, 1, 6}));
    // Notebook 1 of the sentences was filled only by the import, through the cross index built in
    // SetUp.
    EXPECT_EQ(Members(*gSentenceNoteBooks, 1), Texts({1, 3, 2}));
}

TEST_F(NoteBookRoundTrip, AListAddsWhatIsNewAndNamesWhatTheBookLacks)
{
    // Word 1 is already there, so "Abandon" counts as AlreadyThere: four words match and three are
    // added.
    Words(2).SetItems(Texts({1}));
    const std::string list = "  Abandon \r\nCOLOR\nzebra\n\nbank\tn. 银行\nZebra\nSay \"hi\"\nquokka\n";
    const TListMatch match = MatchWordList(ParseWordList(list), *gWordPackage);
    // Matching trims spaces, ignores case, accepts "COLOR" for "colour/color", and ignores text
    // after a tab. Missing names each word once, in the spelling it has first, and in first-seen
    // order.
    EXPECT_EQ(match.WordNumbers, Texts({1, 6, 4, 2}));
    EXPECT_EQ(match.Missing, (std::vector<std::string>{"zebra", "quokka"}));
    const TImportResult result = ImportWordList(match, Words(2), Sentences(2));
    EXPECT_EQ(result.Added, 3);
    EXPECT_EQ(result.AlreadyThere, 1);
    EXPECT_EQ(Members(*gWordNoteBooks, 2), Texts({1, 6, 4, 2}));
}

TEST_F(NoteBookRoundTrip, SentenceNoteBooksExportSentencesAndTranslations)
{
    for (int i = 0; i < gSentenceList->Count(); ++i) {
        TSentenceItem& sentence = gSentenceList->GetSentence(i);
        sentence.WriteString("ESEN", "Sentence " + std::to_string(i + 1) + ".");
        sentence.WriteString("CSEN", "句子" + std::to_string(i + 1) + "。");
    }
    // The expected rows have nothing for 7, and the phonetic is absent because sentences are
    // exported with true.
    Sentences(0).SetItems(Texts({3, 1, 7}));
    EXPECT_EQ(ParseCsv(FormatCsv(SentenceEntries(Sentences(0), *gSentenceList), true)),
        (TRecords{{"English", "Chinese"}, {"Sentence 3.", "句子3。"}, {"Sentence 1.", "句子1。"}}));
}

struct TListCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> English;
};

class WordListReading : public ::testing::TestWithParam<TListCase> {};

TEST_P(WordListReading, Words)
{
    std::vector<std::string> english;
    for (const TListedWord& word : ParseWordList(GetParam().Bytes))
        english.push_back(word.English);
    EXPECT_EQ(english, GetParam().English);
}

// The literals with the s suffix are std::string values, so their embedded NUL bytes are kept; a
// plain C string would end at the first NUL. Lines may end in CR, LF or CRLF, surrounding
// whitespace and text after a tab are dropped, UTF-16 is recognised in either byte order, and a
// header naming the english column in any case makes the text CSV. An empty English cell gives no
// word.
INSTANTIATE_TEST_SUITE_P(Cases, WordListReading,
    ::testing::Values(TListCase{"Empty", "", {}},
        TListCase{"OneAWordLine", "apple\r\n  pear  \n\n\tplum", {"apple", "pear", "plum"}},
        TListCase{"ByteOrderMark",
            "\xEF\xBB\xBF"
            "apple\n",
            {"apple"}},
        TListCase{"Utf8BeyondAscii", "café\rfig\r\npiñata\n", {"café", "fig", "piñata"}},
        // "苹果" in code page 936, as an editor on a Chinese system saves a list.
        TListCase{"CodePage936", "apple\t\xC6\xBB\xB9\xFB\r\nfig\r\n", {"apple", "fig"}},
        // Notepad's "Unicode" and a spreadsheet's "Unicode text": "苹果" is F9 82 9C 67 in UTF-16LE.
        TListCase{"Utf16LittleEndian",
            "\xFF\xFE"
            "a\0p\0p\0l\0e\0\t\0\xF9\x82\x9C\x67\r\0\n\0f\0i\0g\0"s,
            {"apple", "fig"}},
        TListCase{"Utf16BigEndian",
            "\xFE\xFF"
            "\0a\0p\0p\0l\0e\0\n\0f\0i\0g"s,
            {"apple", "fig"}},
        // A lone surrogate loses only itself.
        TListCase{"Utf16WithALoneSurrogate",
            "\xFF\xFE"
            "a\0\x00\xD8n\0t\0\n\0f\0i\0g\0"s,
            {"a\uFFFDnt", "fig"}},
        TListCase{"CsvByItsHeader", "Chinese,english\r\n苹果,apple\r\n,\r\n梨,\"pear, ripe\"\r\n",
            {"apple", "pear, ripe"}},
        TListCase{"TextWithCommasIsNoCsv", "apple, pear\n", {"apple, pear"}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
