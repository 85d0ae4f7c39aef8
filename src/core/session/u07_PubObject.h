#pragma once
// The nine process-wide stores, their loading at start and the saves the screens call.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "core/store/u08_BussObj.h"
#include "core/store/u09_BussObj.h"
#include "core/store/u09_BussObj_Review.h"
#include "core/store/AnswerLog.h"

// The sentences are read from sens.dat at their first use, not at start: only the sentence
// test, the sentence notebooks, the sentence side of a hand-in and the rebuilds of derived
// files need them, and sens.dat is most of the data folder.
class TSentenceStore {
public:
    TSentenceList& operator*();
    TSentenceList* operator->() { return &**this; }
    // Replaces the sentences; nothing is left to read.
    TSentenceStore& operator=(std::unique_ptr<TSentenceList> sentences);
    // sens.dat is read at the first use from now on.
    void ReadAtFirstUse() { Pending = true; }
    // Starts reading sens.dat on a worker thread when it is still to be read: where a use is
    // coming, it then finds the sentences read or waits only for the rest.
    void ReadAhead();

private:
    std::unique_ptr<TSentenceList> Sentences;
    bool Pending = false;
};

// A step of the start that fills some stores from their files: it runs at the first use of
// any of them, once a run.
class TLoadStep {
public:
    void Arm(std::function<void()> load) { Load = std::move(load); }
    void Disarm() { Load = nullptr; }
    bool Pending() const { return Load != nullptr; }
    // Fills the stores unless they have been filled.
    void Run();

private:
    std::function<void()> Load;
};

// A store whose file is read at its first use, by its loading step. A store replaced before
// that has its file read first all the same, so that nothing read later overwrites the new one.
template <class TStore> class TStoreAtFirstUse {
public:
    explicit TStoreAtFirstUse(TLoadStep& step)
        : Step(step)
    {
    }
    TStore& operator*()
    {
        Step.Run();
        return *Store;
    }
    TStore* operator->() { return &**this; }
    TStoreAtFirstUse& operator=(std::unique_ptr<TStore> store)
    {
        Step.Run();
        Store = std::move(store);
        return *this;
    }
    // Without loading: for the stores' creation.
    void Reset(std::unique_ptr<TStore> store) { Store = std::move(store); }
    // Whether the store has been made.
    explicit operator bool() const { return Store != nullptr; }
    // Whether its file has been read: asking does not read it.
    bool Read() const { return Store != nullptr && !Step.Pending(); }

private:
    TLoadStep& Step;
    std::unique_ptr<TStore> Store;
};

extern TStoreAtFirstUse<TWordPackage> gWordPackage;          // word.dat
extern TStoreAtFirstUse<TWordList> gWordList;                // word.lst
extern TSentenceStore gSentenceList;                         // sens.dat
extern TStoreAtFirstUse<TTestHistoryPackage> gTestHistory;   // His.dat
extern TStoreAtFirstUse<TWordList> gWordListSen;             // wlsen2.dat
extern TStoreAtFirstUse<TNoteBookList2> gWordNoteBooks;      // notes2.dat
extern TStoreAtFirstUse<TNoteBookList2> gSentenceNoteBooks;  // snotes2.dat
extern TStoreAtFirstUse<TWordSenCross> gWordSenCross;        // WSCross.dat
extern TStoreAtFirstUse<TReviewStore> gReviews;              // review.dat
extern std::unique_ptr<TAnswerLog> gAnswerLog;               // answers.log, learner.id

inline constexpr const char* cAnswerLogFile = "answers.log";
inline constexpr const char* cLearnerIdFile = "learner.id";

// The nine stores, empty; replaces any held before. Starts a run: a learner's file that
// cannot be saved is named in a notice ("提示") once per run, through the notice sink.
void CreateStores();
// Fills the stores from gDataPath, rebuilding the derived files and starting the
// learner's files that are missing. A learner's file that exists but cannot be read
// is kept aside under a new name before anything can overwrite it; a notebook file that
// is missing or unreadable is rebuilt from its partner. Nothing derived from a content
// file that exists but cannot be read is saved in this run.
// StartLoadingStores then FinishLoadingStores.
void LoadStores();
// The start of LoadStores, as the program starts: finishes a save a crash cut short and
// starts reading what the main window shows (the history, the reviews and, for the due words,
// the book) on a worker thread. Each store is filled at its first use; the cross index, the
// notebooks and the sentence runs after the book and the learner's files.
void StartLoadingStores();
// Starts reading the files of the stores still waiting on a worker thread (the sentences
// stay waiting for their first use); `whenRead` runs on that thread when they are read, for
// FinishLoadingStores to take them.
void ReadStoresAhead(std::function<void()> whenRead);
// Waits until no worker reads ahead, so that none calls back into what is about to go.
void WaitForReadersAhead();
// Fills every store still waiting (the sentences stay waiting for their first use), and
// ends the start: from now on what is found wrong is told in a notice of its own.
void FinishLoadingStores();
// What the loading of the start found wrong with the data files and did about it, for the
// learner to read once, after FinishLoadingStores: a paragraph per file; empty when all was
// well. A sens.dat that cannot be read is named here when the start needed its sentences;
// otherwise it is named in a notice ("提示") at their first use.
std::string StartNotice();
// The sentence run of every Word List, from the Word Lists and the cross index; saved.
void BuildWordListSen();
// Each save writes its files all or none; a start after a crash finishes or drops a save
// of several files that was under way.
void SaveHistory();
void SaveNoteBooks();
// What a hand-in changed, the history, both notebook files, the reviews and the answer log's
// new lines, in one save. `historyText`, `sentenceNoteBooksText`: those stores' texts, when
// they are being made already; `answerLines`: the answer log's lines, when they are still
// being written. Nothing else may change the answer log until they are.
// It returns once the save is sure to be made, by a start after a crash if need be; the files
// are put in place on a thread meanwhile, until FinishSaves.
void SaveHandIn(std::shared_future<std::string> historyText = {},
    std::shared_future<std::string> sentenceNoteBooksText = {}, std::future<void> answerLines = {});
// Waits until the files of the last hand-in are in place, and tells the learner when they could
// not be (its answer lines then wait for the next save). Every save, the class-folder copy,
// clearing the data and a start wait for it; read the learner's files only after it.
void FinishSaves();
// The answer log's new lines alone.
void SaveAnswerLog();
// An empty history, saved.
void NewHistory();
// Both notebook stores back to their seven defaults, saved.
void ResetNoteBooks();
// An empty history, both notebook stores at their defaults and no reviews, saved together.
void ResetAllData();
// Keeps the learner's files in a new folder under the data folder (the last five such
// folders are kept), then ResetAllData. The folder; nothing, and nothing reset, when the
// files could not be kept.
std::optional<std::string> ClearAllData();
