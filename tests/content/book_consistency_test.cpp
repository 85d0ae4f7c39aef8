// The sample book as the program folder holds it: data files that agree with
// each other, a sound for every word and sentence, the help pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mp3_frames.h"
#include "core/store/u09_BussObj.h"

namespace fs = std::filesystem;

namespace {

// The assembled program folder, given by the build.
const fs::path kAppDir = VELLORA_APP_DIR;

struct LoadedBook {
    TWordPackage words;
    TWordList wordLists;
    TSentenceList sentences;
    bool loaded = false;

    LoadedBook()
    {
        const fs::path data = kAppDir / "data";
        // Becomes true only if all three data files load. && stops at the first failure, so the
        // later files are not read after one fails.
        loaded = words.LoadFromFile((data / "word.dat").string()) &&
                 wordLists.LoadFromFile((data / "word.lst").string()) &&
                 sentences.LoadFromFile((data / "sens.dat").string());
    }
};

LoadedBook& Book()
{
    // Built on first use and shared, so the files are loaded once for all the tests.
    static LoadedBook book;
    return book;
}

TEST(SampleBook, LoadsAndIsABookOfWordLists)
{
    LoadedBook& book = Book();
    ASSERT_TRUE(book.loaded);
    // Lower bounds only, so the sample book can grow without breaking the test.
    EXPECT_GE(book.words.Count(), 480);
    EXPECT_GE(book.wordLists.Count(), 10);
    EXPECT_GE(book.sentences.Count(), 700);
}

TEST(SampleBook, WordListsLieInsideTheBookWithoutOverlapping)
{
    LoadedBook& book = Book();
    ASSERT_TRUE(book.loaded);
    int previousEnd = 0;
    // n counts from 0; the trace names lists from 1.
    for (int n = 0; n < book.wordLists.Count(); ++n) {
        const TWordListItem& list = book.wordLists.GetItem(n);
        const int begin = list.GetBegin(), end = list.GetEnd();
        SCOPED_TRACE("Word List " + std::to_string(n + 1));
        EXPECT_GE(begin, 1);
        EXPECT_LE(begin, end);
        EXPECT_LE(end, book.words.Count());
        // Each list starts after the previous list's end, so lists are in book order and never
        // overlap. Words between two lists are not caught here.
        EXPECT_GT(begin, previousEnd);
        // Full groups of 40 and a partial last group.
        EXPECT_GE(end - begin + 1, 40);
        EXPECT_LE(end - begin + 1, 60);
        previousEnd = end;
    }
}

TEST(SampleBook, EveryWordHasItsTexts)
{
    LoadedBook& book = Book();
    ASSERT_TRUE(book.loaded);
    std::set<std::string> soundFiles;
    for (int i = 0; i < book.words.Count(); ++i) {
        const auto word = book.words.GetWord(i);
        SCOPED_TRACE("word " + std::to_string(i + 1) + " " + word->GetEnglish());
        EXPECT_FALSE(word->GetEnglish().empty());
        EXPECT_FALSE(word->GetChinese().empty());
        EXPECT_FALSE(word->GetPhonetic().empty());
        // insert reports false when another word already used this sound file name.
        EXPECT_TRUE(soundFiles.insert(word->GetSoundFile()).second) << "sound file shared with another word";
    }
}

TEST(SampleBook, SentencesBelongToWordsInBookOrder)
{
    LoadedBook& book = Book();
    ASSERT_TRUE(book.loaded);
    int previousWord = 0;
    for (int i = 0; i < book.sentences.Count(); ++i) {
        const TSentenceItem& sentence = book.sentences.GetSentence(i);
        SCOPED_TRACE("sentence " + std::to_string(i + 1));
        // Sentence numbers run 1, 2, 3, ... without gaps, in file order.
        EXPECT_EQ(sentence.GetSentenceNo(), i + 1);
        EXPECT_GE(sentence.GetWordNo(), 1);
        EXPECT_LE(sentence.GetWordNo(), book.words.Count());
        // A Word List's sentences form one run only when they follow the words' order.
        EXPECT_GE(sentence.GetWordNo(), previousWord);
        previousWord = sentence.GetWordNo();
        EXPECT_FALSE(sentence.GetChineseSentence().empty());
    }
}

// A target that stands in its sentence only capitalised leaves the fill-in test without a
// blank, and the word typed as shown is judged wrong.
TEST(SampleBook, EverySentenceShowsABlankForItsTarget)
{
    LoadedBook& book = Book();
    ASSERT_TRUE(book.loaded);
    for (int i = 0; i < book.sentences.Count(); ++i) {
        const TSentenceItem& sentence = book.sentences.GetSentence(i);
        const std::string english = sentence.GetEnglishSentence();
        SCOPED_TRACE("sentence " + std::to_string(i + 1) + ": " + english);
        // ASSERT ends the test at the first sentence without a target.
        ASSERT_FALSE(sentence.GetTarget().empty());
        // A blanked sentence equal to the plain one means the target was never replaced.
        EXPECT_NE(sentence.GetBlankedSentence(), english)
            << "TE " << sentence.GetTarget() << " is not blanked";
    }
}

void ExpectDecodable(const fs::path& path)
{
    // Needs at least 0.1 seconds of frames besides a decodable stream, so a file holding one tiny
    // frame fails.
    const Mp3Check check = CheckMp3(path);
    EXPECT_TRUE(check.decodable) << path << ": " << check.problem;
    EXPECT_GT(check.seconds, 0.1) << path;
}

TEST(SampleBook, EverySoundIsADecodableMp3)
{
    LoadedBook& book = Book();
    ASSERT_TRUE(book.loaded);
    const fs::path sound = kAppDir / "sound";
    for (int i = 0; i < book.words.Count(); ++i)
        ExpectDecodable(sound / "word" / book.words.GetWord(i)->GetSoundFile());
    for (int i = 0; i < book.sentences.Count(); ++i) {
        ExpectDecodable(sound / "sentence" / book.sentences.GetSentence(i).GetSoundFile());
    }
    ExpectDecodable(sound / "AnswerOK.mp3");
    ExpectDecodable(sound / "AnswerErr.mp3");
}

TEST(SampleBook, HasAHelpPageForEveryScreen)
{
    for (const char* page : {"frmMain", "frmTestCenter", "frmTestType1", "frmTestType2", "frmTestType3",
             "frmTestType4", "frmTestType5", "frmTestResult", "frmNoteBook", "frmHistory"}) {
        // A missing page reads as empty text, so it fails the search below like a page without the
        // charset line.
        std::ifstream in(kAppDir / "help" / (std::string(page) + ".htm"));
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("<meta charset=\"utf-8\">"), std::string::npos) << page;
    }
}

TEST(Mp3Check, RefusesWhatAPlayerCouldNotDecode)
{
    // Each bad case is made from a sound the check accepts, so it fails only because of the change
    // made to it.
    const fs::path good = kAppDir / "sound" / "AnswerOK.mp3";
    ASSERT_TRUE(CheckMp3(good).decodable);
    std::ifstream in(good, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const fs::path dir = fs::temp_directory_path() / "vellora_mp3_check";
    fs::create_directories(dir);
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 10)},
        {"not audio", "<html>not a sound</html>"},
        {"empty", ""},
        {"garbage inside", bytes.substr(0, 400) + "xxxx" + bytes.substr(400)},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / "bad.mp3";
        // Every case writes the same file name, overwriting the previous case.
        std::ofstream(file, std::ios::binary) << c.content;
        EXPECT_FALSE(CheckMp3(file).decodable) << c.name;
    }
    fs::remove_all(dir);
}

}  // namespace
