/*
 * Test helpers that fill the global word, sentence and notebook stores with small numbered books
 * in memory, and give each test its own temporary folder and whole-file reads and writes.
 * UseBookInMemory sets the order: data path, store creation, words, sentences, then the cross
 * index and both notebook stores, which are built from what was just added.
 */
#pragma once
// Small books built in memory through the store classes, and temporary folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"

namespace testbook {

// A fresh folder under the test's temporary directory, removed afterwards.
class TTempFolder {
public:
    TTempFolder()
    {
        // current_test_info is null outside a running test, so the fixed names "suite" and "test"
        // are used instead.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and a counter shared by all instances keep apart two folders of one test,
        // and folders of parallel test processes.
        std::string name = std::string("vellora-") + (test ? test->test_suite_name() : "suite") + "-" +
                           (test ? test->name() : "test") + "-" + std::to_string(::getpid()) + "-" +
                           std::to_string(NextNumber()++);
        // Parameterised test names contain '/', which would otherwise make nested folders.
        for (char& c : name)
            if (c == '/')
                c = '_';
        Path = std::filesystem::temp_directory_path() / name;
        // Removing first clears any folder left behind under the same name.
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TTempFolder()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // Ends in '/' so a file name can be appended directly.
    std::string Folder() const { return Path.string() + "/"; }

    std::filesystem::path Path;

private:
    // A function-local static keeps one counter across all instances without a separate definition
    // in this header.
    static int& NextNumber()
    {
        static int number = 0;
        return number;
    }
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline void AddWord(TWordPackage& words, const std::string& english)
{
    TWordItem word;
    word.WriteString("E", english);
    // C is built from E, so every word gets a distinct meaning that traces back to its word.
    word.WriteString("C", "释义" + english);
    words.AddItem(word);
}

// Words "w1" .. "wN".
inline void AddWords(TWordPackage& words, int count)
{
    for (int i = 1; i <= count; ++i)
        AddWord(words, "w" + std::to_string(i));
}

// Sentences in file order, each naming the word it illustrates.
inline void AddSentences(TSentenceList& sentences, const std::vector<int>& wordOfSentence)
{
    for (int wordNumber : wordOfSentence) {
        TSentenceItem sentence;
        sentence.WriteInteger("WID", wordNumber);
        // MIDX is the sentence's 1-based position in the list: wordOfSentence {3, 3, 5} gives MIDX
        // 1, 2, 3 with WID 3, 3, 5.
        sentence.WriteInteger("MIDX", sentences.Count() + 1);
        sentences.AddItem(sentence);
    }
}

inline void AddWordList(TWordList& lists, int first, int last)
{
    TWordListItem list;
    list.SetBegin(first);
    list.SetEnd(last);
    lists.AddItem(list);
}

// The global stores filled in memory with `wordCount` words and the given sentences; the
// cross index built, both notebook stores at their defaults, saves going to `dataFolder`.
inline void UseBookInMemory(
    const std::string& dataFolder, int wordCount, const std::vector<int>& wordOfSentence)
{
    gDataPath = dataFolder;
    CreateStores();
    AddWords(*gWordPackage, wordCount);
    AddSentences(*gSentenceList, wordOfSentence);
    // Build takes the sentence list, so it runs after every sentence has been added.
    gWordSenCross->Build(*gSentenceList);
    gWordNoteBooks->ResetDefaults(*gWordPackage);
    gSentenceNoteBooks->ResetDefaults(*gSentenceList);
}

inline TTextList Texts(std::initializer_list<int> numbers)
{
    TTextList texts;
    for (int n : numbers)
        texts.push_back(std::to_string(n));
    return texts;
}

inline TTextList Members(const TNoteBookList2& store, int index) { return store.GetNoteBook(index)->Items(); }

}  // namespace testbook
