/*
 * Builds a book's six data files through the stores' own item and package types, with every random
 * choice taken from one generator seeded with a fixed value. Words are written first and their
 * package stays in memory, as does the sentence list, because the two notebook files are built
 * from those stores. The sentence counts and then the history draw in turn from the shared
 * generator, so this order decides the output. SyntheticBookFolder builds the default book once
 * per process, on first use.
 */
#include "SyntheticBook.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "core/store/u08_BussObj.h"
#include "core/store/u09_BussObj.h"

namespace {

const char* const cMeanings[] = {"n. 苹果；苹果树", "v. 跑；奔跑；经营", "adj. 美丽的；漂亮的",
    "adv. 很快地；迅速地", "n. 颜色；色彩", "v. 镕化；熔炼"};
const char* const cPhonetics[] = {"ˈæpəl", "rʌn", "ˈbjuːtɪfəl", "ˈkwɪkli", "ˈkʌlə", "smɛlt"};

// Spells number in base 26, lowest digit first with a as zero, then adds ing: 1 gives bing, 26
// gives abing, 27 gives bbing. The last letter before ing is never a, so different numbers give
// different words.
std::string WordText(std::int32_t number)
{
    std::string word;
    for (std::int32_t rest = number; rest > 0; rest /= 26)
        word += static_cast<char>('a' + rest % 26);
    return word + "ing";
}

// How many sentences each word gets: none for every tenth word, 1 to 5 for
// the others, adding up to the sentence count where the limits allow.
std::vector<std::int32_t> SentencesPerWord(const TSyntheticBookSize& size, std::mt19937& random)
{
    std::vector<std::int32_t> counts(static_cast<std::size_t>(size.Words), 0);
    std::vector<std::size_t> illustrated;
    for (std::int32_t w = 0; w < size.Words; ++w)
        if (w % 10 != 9)
            illustrated.push_back(static_cast<std::size_t>(w));
    // Every illustrated word starts with one sentence; random picks then add one at a time, and a
    // pick of a word already at five is simply drawn again.
    std::int64_t total = 0;
    for (std::size_t w : illustrated) {
        counts[w] = 1;
        ++total;
    }
    // With no illustrated words the range is [0, 0], but wanted is then zero and the loop below
    // never picks.
    std::uniform_int_distribution<std::size_t> pick(0, illustrated.empty() ? 0 : illustrated.size() - 1);
    const std::int64_t most = static_cast<std::int64_t>(illustrated.size()) * 5;
    // Capping at five per illustrated word lets the loop end: of the default 20,000 words, 18,000
    // are illustrated, starting at 18,000 sentences and growing to 60,000 of at most 90,000.
    const std::int64_t wanted = std::min<std::int64_t>(size.Sentences, most);
    while (total < wanted) {
        const std::size_t w = illustrated[pick(random)];
        if (counts[w] < 5) {
            ++counts[w];
            ++total;
        }
    }
    return counts;
}

bool WriteWords(const std::string& folder, const TSyntheticBookSize& size, TWordPackage& words)
{
    for (std::int32_t number = 1; number <= size.Words; ++number) {
        TWordItem word;
        const std::string english = WordText(number);
        word.WriteString("TFN", english + ".mp3");
        word.WriteString("C", cMeanings[number % 6]);
        // Every seventh word carries a plural form after a slash.
        word.WriteString("E", number % 7 == 0 ? english + "/" + english + "s" : english);
        word.WriteString("P", cPhonetics[number % 6]);
        words.AddItem(word);
    }
    return words.SaveToFile(folder + "/word.dat");
}

bool WriteWordLists(const std::string& folder, const TSyntheticBookSize& size)
{
    TWordList lists;
    // Each list gets Words / WordLists words and the last one takes the remainder: 20,000 words in
    // 500 lists give 40 a list, while 20,010 would leave the last list 50.
    const std::int32_t perList = size.Words / std::max(1, size.WordLists);
    for (std::int32_t n = 0; n < size.WordLists; ++n) {
        TWordListItem item;
        item.SetBegin(n * perList + 1);
        item.SetEnd(n == size.WordLists - 1 ? size.Words : (n + 1) * perList);
        lists.AddItem(item);
    }
    return lists.SaveToFile(folder + "/word.lst");
}

bool WriteSentences(
    const std::string& folder, const TSyntheticBookSize& size, std::mt19937& random, TSentenceList& sentences)
{
    const std::vector<std::int32_t> counts = SentencesPerWord(size, random);
    // Sentence numbers run on from 1 across all words and also name each sentence's sound file.
    std::int32_t number = 0;
    for (std::int32_t w = 0; w < size.Words; ++w) {
        const std::string target = WordText(w + 1);
        for (std::int32_t k = 0; k < counts[static_cast<std::size_t>(w)]; ++k) {
            TSentenceItem sentence;
            sentence.WriteInteger("WID", w + 1);
            sentence.WriteInteger("MIDX", ++number);
            sentence.WriteString("ESEN",
                "They were " + target + " near the river, as example " + std::to_string(k + 1) + " shows.");
            sentence.WriteString("CSEN", "他们在河边" + std::string(cMeanings[w % 6]) + "。");
            sentence.WriteString("TE", target);
            sentence.WriteString("TFN", "s" + std::to_string(number) + ".mp3");
            sentences.AddItem(sentence);
        }
    }
    return sentences.SaveToFile(folder + "/sens.dat");
}

bool WriteHistory(const std::string& folder, const TSyntheticBookSize& size, std::mt19937& random)
{
    TTestHistoryPackage history;
    std::uniform_int_distribution<std::int32_t> small(0, 10);
    for (std::int32_t n = 0; n < size.HistoryRecords; ++n) {
        TTestHistoryItem record;
        const std::int32_t questions = 40;
        // Wrong counts of 0 to 10 and unanswered of 0 to 5 leave 25 to 40 right of 40; with 4
        // wrong and 2 unanswered, 34 are right and the integer score is 85.
        const std::int32_t wrong = small(random);
        const std::int32_t unanswered = small(random) / 2;
        record.SetTestType(1 + n % 5);
        record.SetScope(1 + n % 3);
        record.SetQuestionCount(questions);
        record.SetWrongCount(wrong);
        record.SetUnansweredCount(unanswered);
        record.SetRightCount(questions - unanswered - wrong);
        record.SetTestDate(45000.0 + n * 0.37);
        record.SetScopeText("WL" + std::to_string(1 + n % size.WordLists) + " 第1组");
        record.SetScore((questions - unanswered - wrong) * 100 / questions);
        history.AddItem(record);
    }
    return history.SaveToFile(folder + "/His.dat");
}

bool WriteNoteBooks(const std::string& path, const TNodeList& store)
{
    TNoteBookList2 noteBooks;
    noteBooks.ResetDefaults(store);
    return noteBooks.SaveToFile(path);
}

}  // namespace

bool WriteSyntheticBook(const std::string& folder, const TSyntheticBookSize& size)
{
    std::mt19937 random(20260101);
    TWordPackage words;
    TSentenceList sentences;
    // Each write runs only if the ones before succeeded; the first failure ends the chain with
    // false and leaves the files already written in place.
    return WriteWords(folder, size, words) && WriteWordLists(folder, size) &&
           WriteSentences(folder, size, random, sentences) && WriteHistory(folder, size, random) &&
           WriteNoteBooks(folder + "/notes2.dat", words) &&
           WriteNoteBooks(folder + "/snotes2.dat", sentences);
}

TSyntheticBookSize SyntheticBookOfWords(std::int32_t words)
{
    const TSyntheticBookSize standard;
    TSyntheticBookSize size;
    size.Words = words;
    // Scaled in 64 bits because 60,000 × 40,000 exceeds the 32-bit range; 40,000 words give
    // 120,000 sentences and 1,000 Word Lists, and fewer than 40 words still get one list.
    size.Sentences = static_cast<std::int32_t>(std::int64_t{standard.Sentences} * words / standard.Words);
    size.WordLists = std::max<std::int32_t>(
        1, static_cast<std::int32_t>(std::int64_t{standard.WordLists} * words / standard.Words));
    return size;
}

const std::string& SyntheticBookFolder()
{
    // Built on the first call only; later calls, the exit handler's among them, get the same
    // string.
    static const std::string folder = [] {
        if (const char* given = std::getenv("VELLORA_BENCH_BOOK"); given && *given) {
            std::filesystem::create_directories(given);
            // A book already in the given folder is reused as it is and is not removed at exit.
            if (!std::filesystem::exists(std::filesystem::path(given) / "word.dat"))
                WriteSyntheticBook(given);
            return std::string(given);
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "vellora-book-XXXXXX").string();
        // mkdtemp replaces the trailing Xs of pattern in place and returns the folder it made.
        std::string made = ::mkdtemp(pattern.data());
        WriteSyntheticBook(made);
        // The handler calls back into this function, which by then returns the stored folder
        // instead of building another.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(SyntheticBookFolder(), ignored);
        });
        return made;
    }();
    return folder;
}
