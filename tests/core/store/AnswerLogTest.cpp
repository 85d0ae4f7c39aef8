#include "core/store/AnswerLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TAnswerRecord Answer(const std::string& id, const std::string& answer = "释义")
{
    return {id, "learner1", "book1", 12, "apple", 1, TAnswerResult::Wrong, answer, 1767225600, "test1"};
}

struct TRead {
    std::vector<TAnswerRecord> Answers;
    std::vector<TLearnerName> Names;
    std::size_t Whole = 0;
};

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
    const TRead read = Read(AnswerLine(typed) + NameLine(name));
    ASSERT_EQ(read.Answers.size(), 1u);
    EXPECT_EQ(AnswerLine(read.Answers[0]), AnswerLine(typed));
    ASSERT_EQ(read.Names.size(), 1u);
    EXPECT_EQ(read.Names[0].Name, name.Name);
    EXPECT_EQ(read.Names[0].Time, 41);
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
    const TRead read = Read(AnswerLine(Answer("a")) + GetParam().Line + AnswerLine(Answer("c")));
    EXPECT_EQ(Ids(read), (std::vector<std::string>{"a", "c"}));
}

std::string Changed(std::string line, const std::string& from, const std::string& to)
{
    return line.replace(line.find(from), from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedLine,
    ::testing::Values(TDamage{"CutShortThenContinued", AnswerLine(Answer("b")).substr(0, 30) + "\n"},
        TDamage{"AFieldChanged", Changed(AnswerLine(Answer("b")), "\tw\t", "\tr\t")},
        TDamage{"ChecksumChanged", Changed(AnswerLine(Answer("b")), "\ttest1\t", "\ttest1\t0")},
        TDamage{"Empty", "\n"}, TDamage{"NotALogLine", "hello\tworld\n"},
        TDamage{"UnknownMark", Changed(AnswerLine(Answer("b")), "A\t", "X\t")},
        TDamage{"CarriageReturnAdded", Changed(AnswerLine(Answer("b")), "\n", "\r\n")}),
    [](const auto& info) { return std::string(info.param.Name); });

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
        return BookId(package);
    };
    EXPECT_EQ(book({"apple", "pear"}), book({"apple", "pear"}));
    EXPECT_NE(book({"apple", "pear"}), book({"pear", "apple"}));
    EXPECT_NE(book({"apple", "pear"}), book({"apple", "pea", "r"}));
}

}  // namespace
