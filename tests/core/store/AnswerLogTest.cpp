/*
 * Checks the answer log's line format. AnswerLine and NameLine each write one tab-separated line:
 * a mark, escaped fields and a checksum. ReadLogLines hands each whole, valid line to the answer
 * or the name callback and returns how many bytes of whole lines it got through. The cases cover
 * round trips of escaped text, exact bytes, TTestLines building a test's lines from shared fields,
 * damaged lines skipped without losing their neighbours, a torn last line, and BookId telling word
 * lists apart.
 */
#include "core/store/AnswerLog.h"

#include "core/base/ContentHash.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every field is fixed except the id and the answer; passing "" gives an empty answer field, as in
// the second exact-bytes case.
TAnswerRecord Answer(const std::string& id, const std::string& answer = "释义")
{
    return {id, "learner1", "book1", 12, "apple", 1, TAnswerResult::Wrong, answer, 1767225600, "test1"};
}

struct TRead {
    std::vector<TAnswerRecord> Answers;
    std::vector<TLearnerName> Names;
    std::size_t Whole = 0;
};

// The first callback collects answers and the second names; Whole keeps the count ReadLogLines
// returns.
TRead Read(const std::string& bytes)
{
    TRead read;
    read.Whole = ReadLogLines(bytes, {[&](TAnswerRecord&& a) { read.Answers.push_back(std::move(a)); },
                                         [&](TLearnerName&& n) { read.Names.push_back(std::move(n)); }});
    return read;
}

std::vector<std::string> Ids(const TRead& read)
{
    std::vector<std::string> ids;
    for (const TAnswerRecord& answer : read.Answers)
        ids.push_back(answer.Id);
    return ids;
}

TEST(AnswerLog, EveryFieldReadsBackWhateverTheLearnerTyped)
{
    const TAnswerRecord typed{"t-1", "l", "b", 7, "a\\b", 4, TAnswerResult::Right, "x\ty\nz\\n\r", 42, "t"};
    const TLearnerName name{"n-1", "l", "王\t小明\\", 41};
    // Then lines with less in them: nothing of the line before stays behind.
    const TAnswerRecord plain{"t-2", "m", "c", 8, "pear", 5, TAnswerResult::Unanswered, "", 43, "u"};
    const TLearnerName unnamed{"n-2", "m", "", 44};
    const TRead read = Read(AnswerLine(typed) + NameLine(name) + AnswerLine(plain) + NameLine(unnamed));
    ASSERT_EQ(read.Answers.size(), 2u);
    // Compared through AnswerLine so that every field, in order, has to come back.
    EXPECT_EQ(AnswerLine(read.Answers[0]), AnswerLine(typed));
    EXPECT_EQ(AnswerLine(read.Answers[1]), AnswerLine(plain));
    ASSERT_EQ(read.Names.size(), 2u);
    EXPECT_EQ(NameLine(read.Names[0]), NameLine(name));
    EXPECT_EQ(NameLine(read.Names[1]), NameLine(unnamed));
}

// Logs already written are read by checksum: a line is written the same bytes however it is built.
TEST(AnswerLog, LinesAreWrittenByteForByteAsKept)
{
    const TAnswerRecord typed{"t-1", "l", "b", 7, "a\\b", 4, TAnswerResult::Right, "x\ty\nz\\n\r", 42, "t"};
    // Backslash, tab, newline and carriage return are written as two-character escapes, so a\b
    // becomes a\\b; a right answer is written r and a wrong one w.
    EXPECT_EQ(
        AnswerLine(typed), "A\tt-1\tl\tb\t7\ta\\\\b\t4\tr\tx\\ty\\nz\\\\n\\r\t42\tt\td9c5d2f7d0871981\n");
    EXPECT_EQ(AnswerLine(Answer("0123456789abcdef-20000", "")),
        "A\t0123456789abcdef-"
        "20000\tlearner1\tbook1\t12\tapple\t1\tw\t\t1767225600\ttest1\tf829985d334d237d\n");
    // A negative number is written as it is, with its minus sign.
    EXPECT_EQ(NameLine({"n-1", "l", "王\t小明\\", -41}), "N\tn-1\tl\t王\\t小明\\\\\t-41\td6dd42a8fce03f8d\n");
}

// A test's lines share their learner, book, kind, time and test id, escaped once for all.
TEST(AnswerLog, ATestsLinesAreTheLinesOfTheirRecords)
{
    const TAnswerRecord shared{"", "l\\1", "b\t1", 0, "", 4, TAnswerResult::Right, "", 1767225600, "t\n1"};
    std::string lines;
    // Each Add appends one finished line to `lines`.
    TTestLines test(lines, shared);
    test.Add(1, 12, "apple", TAnswerResult::Right, "apple");
    test.Add(2, 7, "a\\b", TAnswerResult::Wrong, "x\ty\r");
    test.Add(20000, 0, "", TAnswerResult::Unanswered, "");

    std::string expected;
    // Each expected id is the test id, a dash and the place, so place 20000 of test "t\n1" gets
    // the id "t\n1-20000" before escaping.
    for (const auto& [place, item, word, result, answer] :
        {std::tuple{1, 12, "apple", TAnswerResult::Right, "apple"},
            std::tuple{2, 7, "a\\b", TAnswerResult::Wrong, "x\ty\r"},
            std::tuple{20000, 0, "", TAnswerResult::Unanswered, ""}})
        expected += AnswerLine({shared.Test + "-" + std::to_string(place), shared.Learner, shared.Book, item,
            word, shared.Kind, result, answer, shared.Time, shared.Test});
    EXPECT_EQ(lines, expected);
}

struct TDamage {
    const char* Name;
    std::string Line;  // what stands between two whole lines
};

void PrintTo(const TDamage& damage, std::ostream* out) { *out << damage.Name; }

class DamagedLine : public ::testing::TestWithParam<TDamage> {};

// A line is whole or not read at all; the lines around it read as ever.
TEST_P(DamagedLine, IsPassedOverAndTheOthersRead)
{
    // The damage sits between two good lines, so a reader that lost its place would drop "c" as
    // well.
    const TRead read = Read(AnswerLine(Answer("a")) + GetParam().Line + AnswerLine(Answer("c")));
    EXPECT_EQ(Ids(read), (std::vector<std::string>{"a", "c"}));
}

std::string Changed(std::string line, const std::string& from, const std::string& to)
{
    // `from` must occur in the line: when find gives npos, replace throws std::out_of_range.
    return line.replace(line.find(from), from.size(), to);
}

// A line whose checksum holds for whatever it carries.
std::string Sealed(const std::string& fields) { return fields + "\t" + HexOf(ContentHash(fields)) + "\n"; }

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The fields of an answer line for "b", before its checksum.
std::string AnswerFields() { return AnswerLine(Answer("b")).substr(0, AnswerLine(Answer("b")).rfind('\t')); }

// The Sealed cases carry a matching checksum, so they are refused for their fields alone: extra
// fields, an unknown or cut escape, an empty id or an empty learner. ChecksumInCapitals shows the
// checksum must be in lower case.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedLine,
    ::testing::Values(TDamage{"CutShortThenContinued", AnswerLine(Answer("b")).substr(0, 30) + "\n"},
        TDamage{"AFieldChanged", Changed(AnswerLine(Answer("b")), "\tw\t", "\tr\t")},
        TDamage{"ChecksumChanged", Changed(AnswerLine(Answer("b")), "\ttest1\t", "\ttest1\t0")},
        TDamage{"Empty", "\n"}, TDamage{"NotALogLine", "hello\tworld\n"},
        TDamage{"UnknownMark", Changed(AnswerLine(Answer("b")), "A\t", "X\t")},
        TDamage{"CarriageReturnAdded", Changed(AnswerLine(Answer("b")), "\n", "\r\n")},
        TDamage{
            "ChecksumInCapitals", AnswerFields() + "\t" + Upper(HexOf(ContentHash(AnswerFields()))) + "\n"},
        TDamage{"OneFieldMore", Sealed(AnswerFields() + "\textra")},
        TDamage{"ManyFieldsMore", Sealed(AnswerFields() + std::string(20, '\t'))},
        TDamage{"AnUnknownEscape", Sealed(Changed(AnswerFields(), "\tapple\t", "\tap\\ple\t"))},
        TDamage{"AnEscapeCutShort", Sealed(Changed(AnswerFields(), "\tapple\t", "\tapple\\\t"))},
        TDamage{"AnEmptyId", Sealed(Changed(AnswerFields(), "A\tb\t", "A\t\t"))},
        TDamage{"AnEmptyLearnerOfAName", Sealed("N\tn1\t\tAnn\t5")}),
    [](const auto& info) { return std::string(info.param.Name); });

// A line without its newline is left unread and Whole stops before it, so a caller can read again
// from that offset once the rest is written.
TEST(AnswerLog, ALineWithoutItsEndIsNotReadYetAndReadingResumesBeforeIt)
{
    const std::string whole = AnswerLine(Answer("a"));
    const std::string torn = AnswerLine(Answer("b"));
    const TRead read = Read(whole + torn.substr(0, torn.size() - 1));
    EXPECT_EQ(Ids(read), (std::vector<std::string>{"a"}));
    EXPECT_EQ(read.Whole, whole.size());
}

TEST(AnswerLog, BookIdFollowsTheWordsInOrder)
{
    const auto book = [](std::initializer_list<const char*> words) {
        TWordPackage package;
        for (const char* english : words) {
            TWordItem word;
            word.WriteString("E", english);
            package.AddItem(word);
        }
        // Only the English text "E" of each word is set.
        return BookId(package);
    };
    EXPECT_EQ(book({"apple", "pear"}), book({"apple", "pear"}));
    EXPECT_NE(book({"apple", "pear"}), book({"pear", "apple"}));
    // Both lists join to the same letters, so BookId must keep where each word ends.
    EXPECT_NE(book({"apple", "pear"}), book({"apple", "pea", "r"}));
}

}  // namespace
