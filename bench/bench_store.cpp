// The stores against a bare pugixml parse of the same files, on the large
// synthetic book. Run with --benchmark_repetitions=9
// --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <fstream>

#include <pugixml.hpp>

#include "BothClocks.h"
#include "SyntheticBook.h"
#include "core/store/u08_BussObj.h"
#include "core/store/u09_BussObj.h"
#include "core/store/u09_BussObj_Review.h"
#include "core/store/unt99_XMLOpModal_File.h"

namespace {

// BookFile adds the slash itself, so every file sits directly in the synthetic book folder.
std::string BookFile(const char* name) { return SyntheticBookFolder() + "/" + name; }

// WSCross.dat as the program writes it after building the index.
const std::string& CrossFile()
{
    // Runs once, on first use: the index built from sens.dat is saved over WSCross.dat, so the
    // loads read exactly what this build writes.
    static const std::string path = [] {
        TSentenceList sentences;
        sentences.LoadFromFile(BookFile("sens.dat"));
        TWordSenCross cross;
        cross.Build(sentences);
        cross.SaveToFile(BookFile("WSCross.dat"));
        return BookFile("WSCross.dat");
    }();
    return path;
}

// review.dat after a whole-book test, every word graded once.
const std::string& ReviewFile()
{
    // Gives one review to each word numbered 1 to Count(): every fourth is Again and the rest
    // Good, so 20,000 words give 5,000 Again and 15,000 Good. The fixed third argument keeps the
    // file the same from run to run.
    static const std::string path = [] {
        TWordPackage words;
        words.LoadFromFile(BookFile("word.dat"));
        TReviewStore reviews;
        for (std::int32_t word = 1; word <= words.Count(); ++word)
            reviews.Put(word, Review({}, word % 4 == 0 ? ReviewGrade::Again : ReviewGrade::Good, 46367.4375));
        reviews.SaveToFile(BookFile("review.dat"));
        return BookFile("review.dat");
    }();
    return path;
}

// The same records a line each, as no save writes them: read from the text as a saved file is.
const std::string& LaidOutReviewFile()
{
    static const std::string path = [] {
        std::ifstream saved(ReviewFile(), std::ios::binary);
        std::string text;
        // A newline goes before every '<' except the first, so "<a><b/></a>" becomes
        // "<a>\n<b/>\n</a>".
        for (char c = 0; saved.get(c);) {
            if (c == '<' && !text.empty())
                text += '\n';
            text += c;
        }
        WriteFileAtomically(BookFile("review-laid-out.dat"), text);
        return BookFile("review-laid-out.dat");
    }();
    return path;
}

// Laid out a line each behind an XML declaration: read through the XML reader.
const std::string& DeclaredReviewFile()
{
    static const std::string path = [] {
        // Built from the laid-out file, so it differs from it only by the declaration line in
        // front.
        std::ifstream laidOut(LaidOutReviewFile(), std::ios::binary);
        // The extra parentheses around the first iterator stop the line from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(laidOut)), std::istreambuf_iterator<char>());
        WriteFileAtomically(
            BookFile("review-declared.dat"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text);
        return BookFile("review-declared.dat");
    }();
    return path;
}

// Each name's position is the benchmark argument and must match the loader at the same position in
// BM_StoreLoad. DenseRange(0, 9) covers all ten.
const char* const cFiles[] = {"word.dat", "word.lst", "sens.dat", "His.dat", "notes2.dat", "snotes2.dat",
    "WSCross.dat", "review.dat", "review-laid-out.dat", "review-declared.dat"};

std::string FileOfRange(const benchmark::State& state)
{
    // Four names map to files generated on first use; the rest are read from the book folder as
    // they are.
    const std::string name = cFiles[state.range(0)];
    if (name == "WSCross.dat")
        return CrossFile();
    if (name == "review-laid-out.dat")
        return LaidOutReviewFile();
    if (name == "review-declared.dat")
        return DeclaredReviewFile();
    return name == "review.dat" ? ReviewFile() : BookFile(name.c_str());
}

void BM_BareParse(benchmark::State& state)
{
    const std::string path = FileOfRange(state);
    // The label reports each of the ten runs under its file's name.
    state.SetLabel(cFiles[state.range(0)]);
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(path.c_str()));
    }
}
BENCHMARK(BM_BareParse)->DenseRange(0, 9)->Apply(BothClocks);

// A new store for each call, so every timed load also includes building and destroying the store.
template <typename TStore> bool LoadInto(const std::string& path)
{
    TStore store;
    return store.LoadFromFile(path);
}

void BM_StoreLoad(benchmark::State& state)
{
    const std::string path = FileOfRange(state);
    state.SetLabel(cFiles[state.range(0)]);
    using TLoader = bool (*)(const std::string&);
    // Position i must hold the store that reads cFiles[i]. Both notebook files go to
    // TNoteBookList2, and all three review files go to TReviewStore.
    const TLoader loaders[] = {LoadInto<TWordPackage>, LoadInto<TWordList>, LoadInto<TSentenceList>,
        LoadInto<TTestHistoryPackage>, LoadInto<TNoteBookList2>, LoadInto<TNoteBookList2>,
        LoadInto<TWordSenCross>, LoadInto<TReviewStore>, LoadInto<TReviewStore>, LoadInto<TReviewStore>};
    const TLoader load = loaders[state.range(0)];
    for (auto _ : state)
        if (!load(path))
            state.SkipWithError("load failed");
}
BENCHMARK(BM_StoreLoad)->DenseRange(0, 9)->Apply(BothClocks);

void BM_CrossIndexBuild(benchmark::State& state)
{
    // Loaded once outside the timing, so each iteration times only Build into a new index.
    TSentenceList sentences;
    sentences.LoadFromFile(BookFile("sens.dat"));
    for (auto _ : state) {
        TWordSenCross cross;
        cross.Build(sentences);
        // Using the key count keeps the build from being optimised away.
        benchmark::DoNotOptimize(cross.WordKeys().size());
    }
}
BENCHMARK(BM_CrossIndexBuild)->Apply(BothClocks);

// Builds an inclusive range as decimal strings: Numbers(1, 3) gives "1", "2", "3".
TTextList Numbers(std::int32_t first, std::int32_t last)
{
    TTextList texts;
    for (std::int32_t n = first; n <= last; ++n)
        texts.push_back(std::to_string(n));
    return texts;
}

// 20,000 new numbers added to a 20,000-member notebook, then removed again.
void BM_NoteBookAddThenRemove(benchmark::State& state)
{
    TNoteBook2 noteBook;
    // 1 to 20000 and 20001 to 40000 never overlap, so each pass adds and then removes the full
    // 20,000.
    noteBook.SetItems(Numbers(1, 20000));
    const TTextList others = Numbers(20001, 40000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(noteBook.AddItems(others));
        benchmark::DoNotOptimize(noteBook.RemoveItems(others));
    }
}
BENCHMARK(BM_NoteBookAddThenRemove)->Apply(BothClocks);

void BM_NoteBookSave(benchmark::State& state)
{
    // Argument 0 saves notes2.dat and 1 saves snotes2.dat.
    const char* name = state.range(0) == 0 ? "notes2.dat" : "snotes2.dat";
    state.SetLabel(name);
    TNoteBookList2 noteBooks;
    noteBooks.LoadFromFile(BookFile(name));
    // Saving under a -copy name leaves the loaded source file as it was. Every iteration
    // overwrites the same target.
    const std::string target = BookFile(state.range(0) == 0 ? "notes2-copy.dat" : "snotes2-copy.dat");
    for (auto _ : state)
        if (!noteBooks.SaveToFile(target))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_NoteBookSave)->DenseRange(0, 1)->Apply(BothClocks);

}  // namespace

BENCHMARK_MAIN();
