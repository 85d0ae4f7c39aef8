// Loads arbitrary bytes through every store's LoadFromFile and exercises what
// was loaded; a save of what loaded must load again and save the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "core/store/u08_BussObj.h"
#include "core/store/u09_BussObj.h"
#include "core/store/u09_BussObj_Review.h"

namespace {

// Made once per process by mkdtemp, in /dev/shm when it is writable and in /tmp otherwise. It has
// no trailing slash, so callers add "/". Every run reuses it and overwrites the same few file
// names.
const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/vellora-fuzz-XXXXXX");
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

// Aborting turns a broken expectation into a crash, which the fuzzer records along with the input
// that caused it.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Nothing is exercised unless the load succeeds. At most 50 words are read, and parts 0 and 3 ask
// for the first part and a later one that a word may lack.
void ExerciseWords(const std::string& path)
{
    TWordPackage words;
    if (!words.LoadFromFile(path))
        return;
    for (std::int32_t i = 0; i < words.Count() && i < 50; ++i) {
        auto word = words.GetWord(i);
        word->GetChinese();
        word->GetPhonetic();
        word->GetSoundFile();
        word->GetEnglishPart(0);
        word->GetEnglishPart(3);
    }
    TIntArray numbers;
    // The second argument is 1 + Count/2. For 10 words that is 6, and it stays within 1..Count for
    // any count of at least 4.
    if (words.Count() >= 4)
        words.RandomOptions(4, 1 + words.Count() / 2, numbers);
    // This runs even when the package loaded with no words.
    words.RandomSelection(10, numbers);
}

void ExerciseWordLists(const std::string& path)
{
    TWordList lists;
    if (!lists.LoadFromFile(path))
        return;
    TIntArray numbers;
    // Asking from item 40 reaches past the end of any list shorter than 41 items.
    for (std::int32_t i = 0; i < lists.Count() && i < 50; ++i)
        lists.GetItem(i).GetGroup(40, 40, numbers);
}

void ExerciseSentences(const std::string& path)
{
    TSentenceList sentences;
    if (!sentences.LoadFromFile(path))
        return;
    for (std::int32_t i = 0; i < sentences.Count() && i < 50; ++i) {
        TSentenceItem& sentence = sentences.GetSentence(i);
        sentence.GetBlankedSentence();
        sentence.GetTargetPart(1);
        sentence.GetChineseSentence();
    }
    // The cross is built from the loaded sentences, not read from a file. A key that is not an
    // integer is looked up as word 0.
    TWordSenCross cross;
    cross.Build(sentences);
    TIntArray numbers;
    for (const std::string& key : cross.WordKeys())
        cross.GetSentenceNumbers(ParseInteger(key).value_or(0), numbers);
}

void ExerciseHistory(const std::string& path)
{
    TTestHistoryPackage history;
    if (!history.LoadFromFile(path))
        return;
    for (std::int32_t i = 0; i < history.Count() && i < 50; ++i) {
        auto record = history.GetItem(i);
        record->GetScore();
        record->GetTestDate();
        record->GetScopeText();
    }
}

void ExerciseNoteBooks(const std::string& path)
{
    TNoteBookList2 noteBooks;
    // The load result is ignored, so whatever NoteBooks holds after a failed load is still worked
    // on. Removing items that may be absent and adding "3" twice test both edge cases.
    noteBooks.LoadFromFile(path);
    TIntArray numbers;
    for (const auto& noteBook : noteBooks.NoteBooks) {
        noteBook->GetRange(0, 40, numbers);
        noteBook->RemoveItems({"1", "2"});
        noteBook->AddItems({"3", "3"});
    }
    const std::string saved = Folder() + "/notes2.dat";
    // Only a save that succeeds must load again, and only the notebook count is compared.
    if (!noteBooks.SaveToFile(saved))
        return;
    TNoteBookList2 again;
    Check(again.LoadFromFile(saved));
    Check(again.NoteBooks.size() == noteBooks.NoteBooks.size());
}

void ExerciseCross(const std::string& path)
{
    TWordSenCross cross;
    if (!cross.LoadFromFile(path))
        return;
    TIntArray numbers;
    for (const std::string& key : cross.WordKeys())
        cross.GetSentenceNumbers(ParseInteger(key).value_or(0), numbers);
    const std::string saved = Folder() + "/WSCross.dat";
    // A cross that loaded must always save, and its reload must keep the same number of word keys.
    Check(cross.SaveToFile(saved));
    TWordSenCross again;
    Check(again.LoadFromFile(saved));
    Check(again.WordKeys().size() == cross.WordKeys().size());
}

// The review store reads its file from the text as it saves it, and as XML otherwise: either
// way it takes a file exactly where any store takes it, and what it read saves and loads back.
void ExerciseReviews(const std::string& path)
{
    TReviewStore reviews;
    const bool read = reviews.LoadFromFile(path);
    TNodeList anyStore;
    // The review store must accept exactly the files the plain node list accepts.
    Check(read == anyStore.LoadFromFile(path));
    if (!read)
        return;
    const std::string saved = Folder() + "/review.dat";
    Check(reviews.SaveToFile(saved));
    TReviewStore again;
    Check(again.LoadFromFile(saved));
    Check(again.SaveToXml() == reviews.SaveToXml());
}

// What a load gives, saved, loads again and saves to the very same bytes.
void CheckSaveIsStable(const std::string& path)
{
    TNodeList list;
    if (!list.LoadFromFile(path))
        return;
    const std::string first = Folder() + "/first.dat";
    const std::string second = Folder() + "/second.dat";
    // The first save may differ from the input bytes. Only the second save of that output must
    // repeat it byte for byte.
    Check(list.SaveToFile(first));
    TNodeList reloaded;
    Check(reloaded.LoadFromFile(first));
    Check(reloaded.SaveToFile(second));
    Check(ReadWholeFile(first) == ReadWholeFile(second));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The same input file is rewritten each run, and every check below reads it. They save only
    // under other names, so none of them changes what the next one reads.
    const std::string path = Folder() + "/input.dat";
    if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    ExerciseWords(path);
    ExerciseWordLists(path);
    ExerciseSentences(path);
    ExerciseHistory(path);
    ExerciseNoteBooks(path);
    ExerciseCross(path);
    ExerciseReviews(path);
    CheckSaveIsStable(path);
    return 0;
}
