/*
 * Tests an XML record layer. TNodeObj reads and writes typed attributes and base64 child streams
 * on one element. TNodeList holds a root element whose child nodes are its items. Loading and
 * saving files handle declared encodings, refuse ill-formed input, and write output that the
 * strict reader in support accepts. Helpers for base64, code page 936 text lists, atomic writes
 * and bounded whole-file reads are covered too. Most checks compare SerializeElement output or
 * saved bytes exactly, so name case, attribute order and number forms are part of what is tested.
 */
#include "core/store/unt99_XMLOpModal.h"

#include <chrono>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/StrictXml.h"
#include "StoreTestSupport.h"
#include "core/store/unt99_XMLOpModal_File.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A failed parse is reported with the text as a non-fatal failure, and DocumentElement of the
// document is still returned.
TXmlElement ParsedRoot(const std::string& xml)
{
    TXmlDocumentRef document;
    EXPECT_TRUE(ParseUtf8Document(xml, document)) << xml;
    return DocumentElement(document);
}

}  // namespace

// Names are upper-cased and braces become underscores, so "a{b}" is written as A_B_. A read in
// another case or spelling still finds the attribute.
TEST(NodeNames, ElementAndAttributeNamesAreNormalised)
{
    TNodeList list("package");
    TNodeObj record;
    record.Node = NewElement("item");
    record.WriteString("a{b}", "x");
    record.WriteString("tfn", "y");
    list.AddItem(record);
    EXPECT_EQ(SerializeElement(list.Node), R"(<PACKAGE><ITEM A_B_="x" TFN="y"/></PACKAGE>)");
    EXPECT_EQ(record.ReadString("TFN", "d"), "y");
    EXPECT_EQ(record.ReadString("A{B}", "d"), "x");
}

// A missing or empty attribute gives 0, not the default 7; only malformed text falls back to the
// default. Surrounding spaces and a plus sign are accepted, 2147483647 fits and 2147483648
// overflows to the default. "007" gives 7, which equals the default, so that row alone does not
// show whether leading zeros parse.
TEST(NodeFields, ReadIntegerDistinguishesMissingFromMalformed)
{
    struct Case {
        const char* Xml;
        std::int32_t Expected;
    };
    const Case cases[] = {
        {R"(<ITEM/>)", 0},
        {R"(<ITEM N=""/>)", 0},
        {R"(<ITEM N="12x"/>)", 7},
        {R"(<ITEM N="-40"/>)", -40},
        {R"(<ITEM N=" 42 "/>)", 42},
        {R"(<ITEM N="2147483648"/>)", 7},
        {R"(<ITEM N="2147483647"/>)", 2147483647},
        {R"(<ITEM N="999999999"/>)", 999999999},
        {R"(<ITEM N="007"/>)", 7},
        {R"(<ITEM N="+8"/>)", 8},
        {R"(<ITEM N="1.5"/>)", 7},
    };
    for (const Case& c : cases) {
        TNodeObj record;
        record.Node = ParsedRoot(c.Xml);
        // The lower-case name "n" finds the attribute N.
        EXPECT_EQ(record.ReadInteger("n", 7), c.Expected) << c.Xml;
    }
    TNodeObj detached;
    // A record with no element gives the default.
    EXPECT_EQ(detached.ReadInteger("N", 7), 7);
}

// Unlike ReadInteger, missing and empty give the default. A comma works as the decimal separator,
// but two commas, "inf" or letters do not. Exact equality is sound because 45678.25 and 1000 are
// exact in binary.
TEST(NodeFields, ReadFloatAcceptsEitherSeparatorAndDefaultsOtherwise)
{
    struct Case {
        const char* Xml;
        double Expected;
    };
    const Case cases[] = {
        {R"(<ITEM/>)", -1},
        {R"(<ITEM F=""/>)", -1},
        {R"(<ITEM F="45678.25"/>)", 45678.25},
        {R"(<ITEM F="45678,25"/>)", 45678.25},
        {R"(<ITEM F="1e3"/>)", 1000},
        {R"(<ITEM F="abc"/>)", -1},
        {R"(<ITEM F="inf"/>)", -1},
        {R"(<ITEM F="1,5,5"/>)", -1},
    };
    for (const Case& c : cases) {
        TNodeObj record;
        record.Node = ParsedRoot(c.Xml);
        EXPECT_EQ(record.ReadFloat("F", -1), c.Expected) << c.Xml;
    }
}

TEST(NodeFields, NumbersAreWrittenInTheirFileForm)
{
    TNodeObj record;
    record.Node = NewElement("ITEM");
    record.WriteInteger("I", -12);
    record.WriteFloat("D", 45678.75);
    record.WriteFloat("W", 3.0);
    record.WriteFloat("P", 0.1 + 0.2);
    // Attributes keep the order they were written in. 3.0 is written without a fraction, and 0.1 +
    // 0.2, just above 0.3 in binary, is written as "0.3", so floats are not written at full
    // 17-digit precision.
    EXPECT_EQ(SerializeElement(record.Node), R"(<ITEM I="-12" D="45678.75" W="3" P="0.3"/>)");
}

TEST(NodeFields, ReadStringGivesEmptyForMissingAndDefaultWithoutElement)
{
    TNodeObj record;
    EXPECT_EQ(record.ReadString("E", "dflt"), "dflt");
    record.WriteString("E", "ignored");  // no element: nothing happens
    record.Node = NewElement("ITEM");
    // With an element, a missing attribute reads as empty text, not the default.
    EXPECT_EQ(record.ReadString("E", "dflt"), "");
    EXPECT_EQ(GetAttributeText(TXmlElement{}, "E"), "");
}

TEST(NodeStreams, EmptyStreamRoundTripsAsEmptyElement)
{
    TNodeObj record;
    record.Node = NewElement("ITEM");
    // Stream child names are upper-cased like attributes, and an empty stream is an empty child
    // element.
    ASSERT_TRUE(record.WriteStream(record.Node, "list", ""));
    EXPECT_EQ(SerializeElement(record.Node), "<ITEM><LIST/></ITEM>");
    std::string stream = "previous";
    // Reading an empty child replaces the earlier content with an empty string.
    ASSERT_TRUE(record.ReadStream(record.Node, "list", stream));
    EXPECT_EQ(stream, "");
}

TEST(NodeStreams, MissingChildLeavesStreamAndWriteReplacesContent)
{
    TNodeObj record;
    record.Node = NewElement("ITEM");
    std::string stream = "kept";
    // A missing child still counts as success and leaves the caller's string unchanged.
    EXPECT_TRUE(record.ReadStream(record.Node, "NONE", stream));
    EXPECT_EQ(stream, "kept");
    record.WriteStream(record.Node, "DATA", "first");
    // A second write with a differently cased name replaces the content of the same DATA child,
    // not adding another. The 9 bytes include a NUL and 0xFF and are stored as base64 followed by
    // CRLF.
    record.WriteStream(record.Node, "data", std::string("\0\xff second", 9));
    EXPECT_EQ(SerializeElement(record.Node), "<ITEM><DATA>AP8gc2Vjb25k\r\n</DATA></ITEM>");
    record.ReadStream(record.Node, "DATA", stream);
    EXPECT_EQ(stream, std::string("\0\xff second", 9));
    // Reading from an element-less node is the only failure shown.
    EXPECT_FALSE(record.ReadStream(TXmlElement{}, "DATA", stream));
}

TEST(Base64, DecodingSkipsEveryCharacterOutsideTheAlphabet)
{
    struct Case {
        const char* Text;
        const char* Bytes;
    };
    // Padding is optional, and CR, LF, spaces and even an inner '=' are skipped. A lone "T" holds
    // only 6 bits, too few for a byte, so it decodes to nothing.
    const Case cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TWE", "Ma"},
        {"TQ", "M"},
        {"T", ""},
        {"TW\r\nFu\r\n", "Man"},
        {" T W F u ", "Man"},
        {"TW=Fu", "Man"},
        {"MSwy\r\nLDM=\r\n", "1,2,3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base64Decode(c.Text), c.Bytes) << c.Text;
    EXPECT_EQ(Base64Encode("Man"), "TWFu");
    EXPECT_EQ(Base64Encode("Ma"), "TWE=");
    EXPECT_EQ(Base64Encode("M"), "TQ==");
    std::string every;
    for (int c = 0; c < 256; ++c)
        every += static_cast<char>(c);
    // All 256 byte values survive an encode and decode.
    EXPECT_EQ(Base64Decode(Base64Encode(every)), every);
    EXPECT_EQ(Base64Decode("TWFuTW\r\nFuTWFu\r\nTWE="), "ManManManMa");
}

TEST(TextListBlob, SplitsAtEveryKindOfLineBreakWithoutTrimming)
{
    struct Case {
        std::string Bytes;
        std::vector<std::string> Lines;
    };
    // CRLF, CR and LF each end a line and spaces are kept. A final break ends the last line rather
    // than starting an empty one, so "\n" is one empty line and "" is none.
    const Case cases[] = {
        {"", {}},
        {"1\r\n2\r\n", {"1", "2"}},
        {"1\r2\n3", {"1", "2", "3"}},
        {"1\r\n\r\n2", {"1", "", "2"}},
        {" 7 \r\n", {" 7 "}},
        {"\n", {""}},
        {"12345678\r\n9\n10\r\n\n\n\n\n\n\n\n11", {"12345678", "9", "10", "", "", "", "", "", "", "", "11"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeTextList(c.Bytes), c.Lines) << c.Bytes;
    // Encoding ends every line with CRLF, including the last.
    EXPECT_EQ(EncodeTextList({"1", "2"}), "1\r\n2\r\n");
}

TEST(TextListBlob, HoldsChineseInCodePage936)
{
    const std::string bytes = EncodeTextList({"苹果", "镕"});
    // The literal is split after \xE9 because a hex escape would swallow the following "F" as
    // another hex digit.
    EXPECT_EQ(bytes, "\xC6\xBB\xB9\xFB\r\n\xE9"
                     "F\r\n");
    EXPECT_THAT(DecodeTextList(bytes), ElementsAre("苹果", "镕"));
    // A plain ASCII line placed first shows that splitting still finds the line breaks around the
    // multi-byte characters.
    EXPECT_THAT(DecodeTextList("0123456789\r\n" + bytes), ElementsAre("0123456789", "苹果", "镕"));
    // Characters without a code page 936 form, and bytes that are not code page 936.
    EXPECT_EQ(Utf8ToCp936("a😀b"), "a?b");
    // A character with no code page 936 form becomes '?', and a byte that is not code page 936
    // becomes U+FFFD in UTF-8.
    EXPECT_EQ(Cp936ToUtf8("a\xFF"), "a\xEF\xBF\xBD");
}

TEST(NodeList, GetNodeOutsideTheListGivesNothing)
{
    TNodeList list("PACKAGE");
    EXPECT_EQ(list.Count(), 0);
    // Any index outside 0..Count()-1, and any index into an empty list, gives an element that
    // tests false.
    EXPECT_FALSE(list.GetNode(0));
    TNodeObj record;
    record.Node = NewElement("ITEM");
    // AddItem returns the index of the new item.
    EXPECT_EQ(list.AddItem(record), 0);
    TNodeObj second;
    second.Node = NewElement("ITEM");
    EXPECT_EQ(list.AddItem(second), 1);
    EXPECT_TRUE(list.GetNode(1));
    EXPECT_FALSE(list.GetNode(2));
    EXPECT_FALSE(list.GetNode(-1));
    EXPECT_EQ(TNodeList().Count(), 0);
}

TEST(NodeList, AddedRecordIsAViewOfTheListElement)
{
    TNodeList list("PACKAGE");
    TNodeObj record;
    record.Node = NewElement("ITEM");
    list.AddItem(record);
    // The record was written after it was added, and the change shows in the list, so the record
    // and the list share one element.
    record.WriteInteger("N", 5);
    EXPECT_EQ(SerializeElement(list.Node), R"(<PACKAGE><ITEM N="5"/></PACKAGE>)");
    TNodeObj view;
    view.Node = list.GetNode(0);
    view.WriteString("S", "v");
    // A second view from GetNode writes to that same element.
    EXPECT_EQ(record.ReadString("S", ""), "v");
}

TEST(NodeList, EveryChildNodeCountsAsAnItem)
{
    TNodeList list;
    ASSERT_TRUE(list.LoadFromXml("<PACKAGE>\n  <A/>\n  text<B/>\n</PACKAGE>"));
    // The whitespace-only text runs are not counted, so the three items are A, the text run ending
    // in "text", and B.
    EXPECT_EQ(list.Count(), 3);
    TNodeObj textRecord;
    textRecord.Node = list.GetNode(1);
    // Item 1 is a text node and has no attributes, so ReadInteger gives the default.
    EXPECT_EQ(textRecord.ReadInteger("N", 9), 9);
}

// A document read on another thread comes with its root's children listed; a list reading it
// takes them as they stand, or walks the root when the document has changed since.
TEST(NodeList, ChildrenListedAsTheDocumentWasReadAreTheRootsChildren)
{
    for (const bool changedSince : {false, true}) {
        TXmlDocumentRef document;
        ASSERT_TRUE(ParseUtf8Document("<PACKAGE>\n  <A N=\"1\"/>\n  text<B N=\"2\"/>\n</PACKAGE>", document));
        ListRootChildren(*document);
        // ListRootChildren lists the three items as the document stands.
        ASSERT_EQ(document->RootChildren.size(), 3u);
        if (changedSince)
            AppendChild(DocumentElement(document), NewElement("C"));
        TNodeList list;
        // After the root gained C, TakeDocument must not use the stale list of three and walks the
        // root to find four items.
        list.TakeDocument(document, "in.dat");
        ASSERT_EQ(list.Count(), changedSince ? 4 : 3) << changedSince;
        TNodeObj last;
        last.Node = list.GetNode(changedSince ? 3 : 2);
        EXPECT_EQ(SerializeElement(last.Node), changedSince ? "<C/>" : R"(<B N="2"/>)") << changedSince;
    }
}

TEST(NodeList, TextSplitByACommentStaysOneItemAcrossSaves)
{
    TTempFolder folder;
    WriteBytes(folder.File("in.dat"), "<PACKAGE><A/>x<!--c-->y<?pi?>z<B/></PACKAGE>");
    TNodeList list;
    ASSERT_TRUE(list.LoadFromFile(folder.File("in.dat")));
    // The comment and the processing instruction are not items, and the text x, y, z around them
    // counts as one item.
    EXPECT_EQ(list.Count(), 3);
    ASSERT_TRUE(list.SaveToFile(folder.File("out.dat")));
    TNodeList again;
    ASSERT_TRUE(again.LoadFromFile(folder.File("out.dat")));
    // The same count after a save and a reload shows the save does not split that text into
    // separate items.
    EXPECT_EQ(again.Count(), 3);
}

TEST(NodeFiles, LoadingKeepsTheRootWhateverItsNameAndSavesWithoutDeclaration)
{
    TTempFolder folder;
    // The root here is books, not the PACKAGE the list was built with.
    WriteBytes(folder.File("in.dat"), R"(<?xml version="1.0"?><books><ITEM E="a"/></books>)");
    TNodeList list("PACKAGE");
    ASSERT_TRUE(list.LoadFromFile(folder.File("in.dat")));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FileName, folder.File("in.dat"));
    ASSERT_TRUE(list.SaveToFile(folder.File("out.dat")));
    // The root name is kept and the declaration is not written.
    EXPECT_EQ(ReadBytes(folder.File("out.dat")), R"(<books><ITEM E="a"/></books>)");
    // FileName follows the most recent successful load or save.
    EXPECT_EQ(list.FileName, folder.File("out.dat"));
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST(NodeFiles, FailedLoadLeavesTheObjectAsItWas)
{
    TTempFolder folder;
    WriteBytes(folder.File("good.dat"), "<PACKAGE><ITEM/><ITEM/></PACKAGE>");
    WriteBytes(folder.File("empty.dat"), "");
    WriteBytes(folder.File("text.dat"), "just some words");
    WriteBytes(folder.File("tworoots.dat"), "<A/><B/>");
    TNodeList list("PACKAGE");
    ASSERT_TRUE(list.LoadFromFile(folder.File("good.dat")));
    // The bad inputs are a missing file, empty bytes, plain text, two roots, a directory and two
    // broken fixtures. Each load must fail without touching the two items or FileName.
    const std::string bad[] = {folder.File("missing.dat"), folder.File("empty.dat"), folder.File("text.dat"),
        folder.File("tworoots.dat"), folder.Path.string(), Fixture("truncated_words.dat"),
        Fixture("unknown_encoding_words.dat")};
    for (const std::string& path : bad) {
        EXPECT_FALSE(list.LoadFromFile(path)) << path;
        EXPECT_EQ(list.Count(), 2) << path;
        EXPECT_EQ(list.FileName, folder.File("good.dat")) << path;
    }
}

TEST(NodeFiles, FailedSaveKeepsTheOldFileAndFileName)
{
    TTempFolder folder;
    TNodeList list("PACKAGE");
    ASSERT_TRUE(list.SaveToFile(folder.File("list.dat")));
    TNodeObj record;
    record.Node = NewElement("ITEM");
    list.AddItem(record);
    // Saving into a folder that does not exist fails and leaves FileName on the last good save.
    EXPECT_FALSE(list.SaveToFile(folder.File("no-such-folder/list.dat")));
    EXPECT_EQ(list.FileName, folder.File("list.dat"));
    std::filesystem::create_directory(folder.File("folder.dat"));
    EXPECT_FALSE(list.SaveToFile(folder.File("folder.dat")));
    EXPECT_EQ(ReadBytes(folder.File("list.dat")), "<PACKAGE/>");
    // The two entries are list.dat and the folder.dat directory, so the failed saves left no
    // temporary file.
    EXPECT_EQ(folder.EntryCount(), 2u) << "no temporary file is left behind";
    // Save with no argument writes to FileName, which is still list.dat.
    EXPECT_TRUE(list.Save());
    EXPECT_EQ(ReadBytes(folder.File("list.dat")), "<PACKAGE><ITEM/></PACKAGE>");
    // A list never loaded or saved has no file name, so Save fails; a list without a root cannot
    // be saved at all.
    EXPECT_FALSE(TNodeList("PACKAGE").Save());
    EXPECT_FALSE(TNodeList().SaveToFile(folder.File("rootless.dat")));
}

TEST(NodeFiles, ReadOnlyFolderRefusesTheSave)
{
    // The root user passes permission checks, so the read-only folder would not refuse the save.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    TTempFolder folder;
    TNodeList list("PACKAGE");
    ASSERT_TRUE(list.SaveToFile(folder.File("list.dat")));
    std::filesystem::permissions(
        folder.Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The folder is read and execute only, so no new entry can be made in it and replacing
    // list.dat is refused even though it exists.
    EXPECT_FALSE(list.SaveToFile(folder.File("list.dat")));
    // Write permission is given back before the folder goes out of scope, since a folder without
    // it cannot have its entries removed.
    std::filesystem::permissions(folder.Path, std::filesystem::perms::owner_all);
}

TEST(NodeFiles, DeclaredEncodingsAreReadAsUnicode)
{
    TNodeList gbk;
    ASSERT_TRUE(gbk.LoadFromFile(Fixture("gbk_declared_words.dat")));
    ASSERT_EQ(gbk.Count(), 2);
    TNodeObj word;
    word.Node = gbk.GetNode(1);
    // Text from a file declared as GBK is read as UTF-8.
    EXPECT_EQ(word.ReadString("C", ""), "v. 镕（熔化）");

    TTempFolder folder;
    ASSERT_TRUE(gbk.SaveToFile(folder.File("word.dat")));
    const std::string saved = ReadBytes(folder.File("word.dat"));
    EXPECT_EQ(saved.rfind("<PACKAGE>", 0), 0u) << "no declaration";
    EXPECT_NE(saved.find("苹果；苹果树"), std::string::npos) << "UTF-8";

    TNodeList utf16;
    // The UTF-16 file's TD value uses a comma separator and still reads as 45678.75.
    ASSERT_TRUE(utf16.LoadFromFile(Fixture("utf16_comma_date_history.dat")));
    TNodeObj record;
    record.Node = utf16.GetNode(0);
    EXPECT_EQ(record.ReadString("TMSTR", ""), "WL3 第1组");
    EXPECT_EQ(record.ReadFloat("TD", 0), 45678.75);
}

TEST(NodeFiles, FileOfAnotherProgramWithLineBreaksAndIndentation)
{
    TNodeList list;
    ASSERT_TRUE(list.LoadFromFile(Fixture("crlf_indented_words.dat")));
    ASSERT_EQ(list.Count(), 3);
    TNodeObj word;
    word.Node = list.GetNode(2);
    // The lower-case name "e" finds the attribute, and the file's indentation adds no items.
    EXPECT_EQ(word.ReadString("e", ""), "run");
}

TEST(NodeFiles, NestedEntityDefinitionsAreNeverExpanded)
{
    const auto start = std::chrono::steady_clock::now();
    TNodeList list;
    ASSERT_TRUE(list.LoadFromFile(Fixture("billion_laughs_words.dat")));
    TNodeObj word;
    word.Node = list.GetNode(0);
    // The entity reference is kept as its literal text, and the time bound catches any expansion.
    EXPECT_EQ(word.ReadString("E", ""), "&lol9;");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(NodeFiles, AnyUnicodeSurvivesLoadAndSave)
{
    // The texts mix characters outside the BMP, XML special characters, a tab, a line break and an
    // empty string.
    const std::string texts[] = {
        "ˈkʌlə ðə θɪŋ ʒ ŋ",
        "n. 苹果；镕 𠀀 (U+20000)",
        "emoji 😀 and é, ß, Ω",
        "quotes \" ' & < > and a tab\there",
        "line\nbreak",
        "",
    };
    TTempFolder folder;
    TNodeList list("PACKAGE");
    for (const std::string& text : texts) {
        TNodeObj record;
        record.Node = NewElement("ITEM");
        record.WriteString("E", text);
        record.WriteString("ESEN", text);
        list.AddItem(record);
    }
    ASSERT_TRUE(list.SaveToFile(folder.File("a.dat")));
    TNodeList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(folder.File("a.dat")));
    for (std::int32_t i = 0; i < loaded.Count(); ++i) {
        TNodeObj record;
        record.Node = loaded.GetNode(i);
        EXPECT_EQ(record.ReadString("E", "?"), texts[i]);
        EXPECT_EQ(record.ReadString("ESEN", "?"), texts[i]);
    }
    ASSERT_TRUE(loaded.SaveToFile(folder.File("b.dat")));
    // The second save is byte-equal to the first, so load and save are stable.
    EXPECT_EQ(ReadBytes(folder.File("a.dat")), ReadBytes(folder.File("b.dat")));
}

TEST(NodeFiles, IllFormedFilesAreRefusedOrReadSoThatWhatIsSavedIsWellFormedUtf8)
{
    using namespace std::string_literals;
    struct Case {
        const char* What;
        std::string Bytes;
        int Count;          // -1: the file is refused
        const char* Value;  // E of the first item, when read
    };
    // Some bad inputs are refused outright. Others are read with repairs: an undefined entity is
    // kept as text, a raw '<' is accepted, and control bytes are dropped (0x01 and 0x0B go, 0x7F
    // stays). A DOS end mark or zeros after the root are ignored.
    const Case cases[] = {
        {"text after the root", "<PACKAGE><ITEM E=\"a\"/></PACKAGE>tail", -1, ""},
        {"text before the root", "tail<PACKAGE><ITEM E=\"a\"/></PACKAGE>", -1, ""},
        {"an attribute given twice", "<PACKAGE><ITEM E=\"a\" E=\"b\"/></PACKAGE>", -1, ""},
        {"a name XML does not allow", "<PACKAGE><ITEM E=\"a\" \xC3\x97=\"b\"/></PACKAGE>", -1, ""},
        {"a reference to a control character", "<PACKAGE><ITEM E=\"a&#1;\"/></PACKAGE>", -1, ""},
        {"a reference to a surrogate", "<PACKAGE><ITEM E=\"a&#xD800;\"/></PACKAGE>", -1, ""},
        {"a reference to U+FFFE", "<PACKAGE><ITEM E=\"a&#xFFFE;\"/></PACKAGE>", -1, ""},
        {"a reference to NUL", "<PACKAGE><ITEM E=\"a&#0;b\"/></PACKAGE>", -1, ""},
        {"GBK bytes without a declaration", "<PACKAGE><ITEM E=\"\xD5\xC5\xC8\xFD\"/></PACKAGE>", -1, ""},
        {"an overlong UTF-8 form", "<PACKAGE><ITEM E=\"\xC0\xAF\"/></PACKAGE>", -1, ""},
        {"an undefined entity, read as its text", "<PACKAGE><ITEM E=\"a&nbsp;b\"/></PACKAGE>", 1, "a&nbsp;b"},
        {"a raw '<' in a value", "<PACKAGE><ITEM E=\"a<b\"/></PACKAGE>", 1, "a<b"},
        {"control bytes between items", "<PACKAGE><ITEM E=\"a\"/>\x01\x02<ITEM/>\x1f</PACKAGE>", 2, "a"},
        {"control bytes in a value",
            "<PACKAGE><ITEM E=\"a\x01\x7f\x0b"
            "b\"/></PACKAGE>",
            1,
            "a\x7f"
            "b"},
        {"a DOS end mark", "<PACKAGE><ITEM E=\"a\"/></PACKAGE>\x1a", 1, "a"},
        {"the zeros of a cut write", "<PACKAGE><ITEM E=\"a\"/></PACKAGE>\0\0\0"s, 1, "a"},
        {"references to allowed characters", "<PACKAGE><ITEM E=\"&#65;&#x9;&#x1F600;&amp;\"/></PACKAGE>", 1,
            "A\t\xF0\x9F\x98\x80&"},
        {"a name beyond ASCII", "<PACKAGE><ITEM E=\"a\" \xC3\x89=\"b\"/></PACKAGE>", 1, "a"},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        WriteBytes(folder.File("in.dat"), c.Bytes);
        TNodeList list("PACKAGE");
        const bool read = list.LoadFromFile(folder.File("in.dat"));
        EXPECT_EQ(read, c.Count >= 0) << c.What;
        if (!read || c.Count < 0)
            continue;
        EXPECT_EQ(list.Count(), c.Count) << c.What;
        TNodeObj first;
        first.Node = list.GetNode(0);
        EXPECT_EQ(first.ReadString("E", "?"), c.Value) << c.What;
        ASSERT_TRUE(list.SaveToFile(folder.File("out.dat"))) << c.What;
        // Whatever was read, the saved file must pass the strict reader.
        EXPECT_EQ(strictxml::Error(ReadBytes(folder.File("out.dat"))), "") << c.What;
    }
}

TEST(NodeFiles, TextsThatXmlCannotHoldAreSavedAsTextsItCan)
{
    TTempFolder folder;
    TNodeList list("PACKAGE");
    TNodeObj record;
    record.Node = NewElement("ITEM");
    // The literal is split after each hex escape so the next letter, itself a hex digit, is not
    // read as part of it. The 11 bytes are a, 0x01, b, 0xFF, c, three bytes of U+FFFE, d, NUL and
    // e.
    record.WriteString("E", std::string("a\x01"
                                        "b\xFF"
                                        "c\xEF\xBF\xBE"
                                        "d\0e",
                                11));
    list.AddItem(record);
    ASSERT_TRUE(list.SaveToFile(folder.File("out.dat")));
    const std::string saved = ReadBytes(folder.File("out.dat"));
    EXPECT_EQ(strictxml::Error(saved), "") << saved;
    TNodeList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(folder.File("out.dat")));
    record.Node = loaded.GetNode(0);
    // On save 0x01, U+FFFE and NUL are dropped and 0xFF becomes U+FFFD, so "ab", U+FFFD and "cde"
    // come back.
    EXPECT_EQ(record.ReadString("E", "?"), "ab\xEF\xBF\xBD"
                                           "cde");
}

TEST(NodeFiles, TheStrictReaderOfTheseTestsKnowsIllFormedText)
{
    // The strict reader must flag each sample: unclosed tag, trailing text, duplicate or
    // unquoted-apart attributes, a raw '<', an unknown entity, a control character, a bad byte and
    // mismatched tags.
    for (const char* bad : {"<A>", "<A/>x", "<A B='1' B='2'/>", "<A B='<'/>", "<A>&x;</A>", "<A>&#1;</A>",
             "<A>\x01</A>", "<A>\xFF</A>", "<A></B>", "<A B='1'C='2'/>"})
        EXPECT_NE(strictxml::Error(bad), "") << bad;
    // The sample that must pass has a declaration, a comment, references, text, a CDATA section, a
    // child element and trailing space.
    EXPECT_EQ(
        strictxml::Error("<?xml version='1.0'?><!-- c --><A B=\"&lt;&#x41;\">t<![CDATA[<&]]><C/></A> "), "");
}

namespace {

// Counts how often each hook runs so the Assign and load tests can check the calls.
class TCountingNode : public TNodeObj {
public:
    void BeforeSave() override { ++Flushes; }
    void AfterLoad() override { ++Loads; }
    int Flushes = 0;
    int Loads = 0;
};

}  // namespace

TEST(NodeAssign, CopiesDeeplyAndRunsTheHooks)
{
    TCountingNode source;
    source.Node = ParsedRoot(R"(<PACKAGE><ITEM N="1"/></PACKAGE>)");
    TCountingNode copy;
    // Assign with true runs BeforeSave once on the source and AfterLoad once on the copy.
    copy.Assign(source, true);
    EXPECT_EQ(source.Flushes, 1);
    EXPECT_EQ(copy.Loads, 1);
    TNodeObj item;
    item.Node = TXmlElement{copy.Node.Document, copy.Node.Element.first_child()};
    // The write to the copy's child does not show in the source, so the copy is deep.
    item.WriteInteger("N", 2);
    EXPECT_EQ(SerializeElement(source.Node), R"(<PACKAGE><ITEM N="1"/></PACKAGE>)");

    auto owned = std::make_unique<TCountingNode>();
    owned->Node = NewElement("X");
    // The owned node's element becomes the copy's node, and AfterLoad runs again.
    copy.Assign(std::move(owned), false);
    EXPECT_EQ(SerializeElement(copy.Node), "<X/>");
    EXPECT_EQ(copy.Loads, 2);
}

TEST(NodeAssign, LoadFromXmlReplacesTheNodeOnlyWhenWellFormed)
{
    TCountingNode node;
    EXPECT_TRUE(node.LoadFromXml("<A B=\"1\"/>"));
    EXPECT_FALSE(node.LoadFromXml("<A"));
    EXPECT_EQ(SerializeElement(node.Node), R"(<A B="1"/>)");
    // LoadFromXml runs no AfterLoad hook and sets no FileName.
    EXPECT_EQ(node.Loads, 0);
    EXPECT_EQ(node.FileName, "");
}

TEST(AtomicWrite, ReplacesTheWholeFile)
{
    TTempFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder.File("f"), "a much longer first content"));
    ASSERT_TRUE(WriteFileAtomically(folder.File("f"), "short"));
    // A shorter second content leaves none of the longer first content's bytes.
    EXPECT_EQ(ReadBytes(folder.File("f")), "short");
    EXPECT_FALSE(WriteFileAtomically("", "x"));
    // The empty path is refused, and no temporary file is left.
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(WholeFileRead, OnlyARegularFileWithinTheLimitIsRead)
{
    TTempFolder folder;
    WriteBytes(folder.File("four"), "1234");
    std::filesystem::create_symlink("/dev/zero", folder.File("zero"));
    std::filesystem::create_symlink(folder.File("four"), folder.File("link"));
    EXPECT_EQ(ReadWholeFile(folder.File("four"), 4), "1234");
    EXPECT_EQ(ReadWholeFile(folder.File("link"), 4), "1234");
    // The limit is inclusive: a 4-byte file is read with a limit of 4 and refused with 3.
    EXPECT_FALSE(ReadWholeFile(folder.File("four"), 3));
    // A link to a device and a directory are both refused, while a link to a regular file is
    // followed.
    EXPECT_FALSE(ReadWholeFile(folder.File("zero")));
    EXPECT_FALSE(ReadWholeFile(folder.Path.string()));
}
