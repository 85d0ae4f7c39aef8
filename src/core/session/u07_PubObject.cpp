#include "core/session/u07_PubObject.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "core/session/u09_BasePase.h"
#include "core/base/NoticeSink.h"
#include "core/test/ResultBookkeeping.h"
#include "core/store/unt99_XMLOpModal_Commit.h"
#include "core/store/unt99_XMLOpModal_Dom.h"
#include "core/store/unt99_XMLOpModal_File.h"
#include "core/base/DayClock.h"

namespace fs = std::filesystem;

namespace {

// The book, the learner's history and reviews (what the main window shows), and the rest.
TLoadStep gBookStep;
TLoadStep gLearnerStep;
TLoadStep gHistoryStep;
TLoadStep gRestStep;

}  // namespace

TStoreAtFirstUse<TWordPackage> gWordPackage(gBookStep);
TStoreAtFirstUse<TWordList> gWordList(gBookStep);
TSentenceStore gSentenceList;
TStoreAtFirstUse<TTestHistoryPackage> gTestHistory(gHistoryStep);
TStoreAtFirstUse<TWordList> gWordListSen(gRestStep);
TStoreAtFirstUse<TNoteBookList2> gWordNoteBooks(gRestStep);
TStoreAtFirstUse<TNoteBookList2> gSentenceNoteBooks(gRestStep);
TStoreAtFirstUse<TWordSenCross> gWordSenCross(gRestStep);
TStoreAtFirstUse<TReviewStore> gReviews(gLearnerStep);
std::unique_ptr<TAnswerLog> gAnswerLog;

namespace {

// The seven notebooks every screen relies on.
constexpr std::int32_t cNoteBookCount = 7;

// A data file by its documented name, matched without regard to letter case.
std::string DataFile(const std::string& name) { return ResolveCaseFolded(gDataPath, name); }

// A link that never reaches a file is there all the same: unreadable, not missing, so that it
// is kept aside rather than refusing every save.
bool IsThere(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error) || error == std::errc::too_many_symbolic_link_levels;
}

bool DataFileExists(const std::string& name) { return IsThere(DataFile(name)); }

// The book's own files lie in the data folder, or in an installed program's book folder.
std::string BookFolder() { return gBookPath.empty() ? gDataPath : gBookPath; }

// A file of the book, which an installed program reads from its own folder.
std::string ContentFile(const std::string& name) { return ResolveCaseFolded(BookFolder(), name); }

bool ContentFileExists(const std::string& name) { return IsThere(ContentFile(name)); }

// "-20261211-101500" for the moment of the clock in use.
std::string AsideStamp()
{
    const std::time_t moment = TimeFromDayCount(NowDayCount());
    std::tm local{};
    localtime_r(&moment, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Names the renames of a save of several files while they are made.
constexpr const char* cCommitJournal = "commit.journal";
// Clearing keeps the files it replaces in a folder of their own, this many at most.
constexpr const char* cClearedFolder = "cleared";
constexpr std::size_t cClearedSetsKept = 5;

// What one run has learnt about its data files.
struct TRunState {
    // The learner's files whose failed save the learner has been told of.
    std::set<std::string> ReportedSaveFailures;
    // Content files that exist but could not be read at start.
    std::set<std::string> UnreadContent;
    // Files never written in this run: what the start derived from an unread content file
    // would be wrong, and once on disk it would stay wrong after the content is mended.
    std::set<std::string> HeldBack;
    // What the start found wrong and did about it, a sentence each.
    std::vector<std::string> Findings;
    // While the start loads the stores, what it finds goes into Findings.
    bool Loading = false;
    // Files being read on worker threads, by path, and the workers.
    std::map<std::string, std::future<TXmlDocumentRef>> Ahead;
    std::vector<std::future<void>> Readers;
};

TRunState& Run()
{
    static TRunState state;
    return state;
}

bool IsHeldBack(const std::string& name) { return Run().HeldBack.count(name) > 0; }

struct TLearnerFile {
    TNodeObj& Store;
    const char* Name;
    // The store's text when it is being made already.
    std::shared_future<std::string> Text = {};
};

// The learner hears of a file that cannot be written once per file and run, or would
// never know that the change is not on disk; one notice names the files of one save.
void ReportSaveFailure(const std::vector<std::string>& names)
{
    if (!GetNoticeSink())
        return;
    std::string paths;
    for (const std::string& name : names)
        if (Run().ReportedSaveFailures.insert(name).second)
            paths += DataFile(name) + "\n";
    if (paths.empty())
        return;
    SendNotice(
        "提示", "无法保存文件：\n" + paths +
                    "\n本次的更改仍保留在程序中，但退出后将会丢失。请检查磁盘空间和数据文件夹的写入权限。");
}

// Every file of the learner's own, in the order a commit writes them.
std::vector<TLearnerFile> LearnerFiles(std::shared_future<std::string> historyText = {},
    std::shared_future<std::string> sentenceNoteBooksText = {})
{
    return {{*gTestHistory, "His.dat", std::move(historyText)}, {*gWordNoteBooks, "notes2.dat"},
        {*gSentenceNoteBooks, "snotes2.dat", std::move(sentenceNoteBooksText)}, {*gReviews, "review.dat"}};
}

// Each store is a document of its own: all but the last are written out on threads of their
// own while this one writes the last.
void MakeTextsSideBySide(std::vector<TLearnerFile>& files)
{
    for (std::size_t i = 0; i + 1 < files.size(); ++i)
        if (!files[i].Text.valid() && files[i].Store.Node)
            files[i].Text =
                std::async(std::launch::async, [&store = files[i].Store] { return store.SaveToXml(); });
}

std::string TextOf(TLearnerFile& file)
{
    return file.Text.valid() ? file.Text.get() : file.Store.SaveToXml();
}

// The answer log's new lines join a commit as an append; the learner's id joins the first one.
bool StageAnswers(TFileCommit& commit)
{
    const std::string log = DataFile(cAnswerLogFile);
    // A line cut short by other means than a commit stays a line of its own, passed over.
    const std::string lineEnd = EndsInsideLine(log) ? "\n" : "";
    return (gAnswerLog->LearnerIdSaved ||
               commit.Add(DataFile(cLearnerIdFile), gAnswerLog->LearnerId + "\n")) &&
           commit.Append(log, lineEnd + gAnswerLog->Pending());
}

// A hand-in's commit, recorded, whose files are put in place on a thread while the learner
// goes on: from its journal a start after a crash would finish it all the same.
struct TPendingInstall {
    std::future<bool> Installed;
    std::vector<std::string> Names;
    // The answer log's lines it appends, and whether the learner's id was on disk before it.
    std::string Lines;
    bool LearnerIdSaved = false;
};

TPendingInstall& PendingInstall()
{
    static TPendingInstall pending;
    return pending;
}

enum class TInstall { Now, InBackground };

// The files of one change are written all or none: a file that cannot be written leaves
// every file as it was, and the change stays in memory. Files held back are left out.
// `withAnswers`: the answer log's waiting lines go in the same commit; `answerLines`, when
// valid, is still writing some of them, and the other files are written meanwhile.
// `install`: in the background, the save returns once its journal is on disk.
void SaveLearnerFiles(const std::vector<TLearnerFile>& files, bool withAnswers = false,
    std::future<void> answerLines = {}, TInstall install = TInstall::Now)
{
    FinishSaves();
    std::vector<TLearnerFile> saved;
    std::vector<std::string> names;
    for (const TLearnerFile& file : files) {
        if (!IsHeldBack(file.Name)) {
            saved.push_back(file);
            names.push_back(file.Name);
        }
    }
    auto commit = std::make_unique<TFileCommit>(DataFile(cCommitJournal));
    MakeTextsSideBySide(saved);
    bool staged = true;
    for (TLearnerFile& file : saved)
        staged = staged && file.Store.Node && commit->Add(DataFile(file.Name), TextOf(file));
    if (answerLines.valid())
        answerLines.get();
    const bool answers = withAnswers && !gAnswerLog->Pending().empty();
    if (answers) {
        names.push_back(cAnswerLogFile);
        staged = staged && StageAnswers(*commit);
    }
    if (!staged || !commit->Record()) {
        ReportSaveFailure(names);
        return;
    }
    if (install == TInstall::InBackground) {
        const bool learnerIdSaved = gAnswerLog->LearnerIdSaved;
        PendingInstall() = {
            std::async(std::launch::async, [commit = std::move(commit)] { return commit->Install(); }),
            std::move(names), answers ? gAnswerLog->TakePending() : std::string(), learnerIdSaved};
        return;
    }
    if (!commit->Install()) {
        ReportSaveFailure(names);
        return;
    }
    if (answers)
        gAnswerLog->Saved();
}

// A save cut short by a crash: a recorded commit is finished first. Temporary files are
// removed only under the data folder's lock, as another copy's save may be under way.
void FinishInterruptedSaves()
{
    FinishSaves();
    FinishRecordedCommit(DataFile(cCommitJournal));
    if (HoldsDataFolderLock(gDataPath))
        RemoveAbandonedTemporaries(gDataPath);
}

// A folder clearing made: "20261211-101500", then "20261211-101500-2" in the same second.
struct TClearedSet {
    std::string Stamp;
    int Number = 1;
    fs::path Path;
};

// The sets clearing made, oldest first.
std::vector<TClearedSet> ClearedSets(const std::string& setsFolder)
{
    static const std::regex shape(R"((\d{8}-\d{6})(-(\d{1,9}))?)");
    std::vector<TClearedSet> sets;
    std::error_code error;
    for (fs::directory_iterator entry(setsFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::smatch parts;
        if (std::regex_match(name, parts, shape) && entry->is_directory(error))
            sets.push_back({parts[1], parts[3].matched ? std::stoi(parts[3]) : 1, entry->path()});
    }
    std::sort(sets.begin(), sets.end(), [](const TClearedSet& a, const TClearedSet& b) {
        return std::tie(a.Stamp, a.Number) < std::tie(b.Stamp, b.Number);
    });
    return sets;
}

// Removes the oldest sets beyond the number kept, never the one just made.
void PruneClearedSets(const std::string& setsFolder, const fs::path& newest)
{
    std::vector<TClearedSet> sets = ClearedSets(setsFolder);
    std::error_code error;
    for (std::size_t i = 0; sets.size() > cClearedSetsKept && i < sets.size();) {
        if (sets[i].Path == newest) {
            ++i;
            continue;
        }
        fs::remove_all(sets[i].Path, error);
        sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// A copy of the learner's files in a new folder; nothing when one of them cannot be copied.
std::optional<std::string> KeepClearedSet()
{
    const std::string setsFolder = DataFile(cClearedFolder);
    const std::string stamp = AsideStamp().substr(1);
    int number = 1;
    for (const TClearedSet& set : ClearedSets(setsFolder))
        if (set.Stamp == stamp)
            number = std::max(number, set.Number + 1);
    const std::string folder = setsFolder + "/" + stamp + (number > 1 ? "-" + std::to_string(number) : "");
    std::error_code error;
    if (!fs::create_directories(folder, error))
        return std::nullopt;
    for (const TLearnerFile& file : LearnerFiles()) {
        if (!DataFileExists(file.Name))
            continue;
        const std::optional<std::string> bytes = ReadWholeFile(DataFile(file.Name));
        if (!bytes || !WriteFileAtomically(folder + "/" + file.Name, *bytes)) {
            fs::remove_all(folder, error);
            return std::nullopt;
        }
    }
    PruneClearedSets(setsFolder, folder);
    return folder;
}

// Moves an unreadable learner's file out of the way of the next save, keeping it; where it
// went, or "" when it stays. Where the rename fails the folder is not writable, so no save
// can replace the file either. A linked file is moved beside its target, and the link stays
// for the saves to write through.
std::string KeepAside(const std::string& path)
{
    std::error_code error;
    fs::path moved = path;
    if (fs::is_symlink(path, error))
        moved = fs::canonical(path, error);
    if (error)
        moved = path;
    const std::string base = moved.string() + ".unreadable" + AsideStamp();
    std::string aside = base;
    for (int n = 2; fs::exists(aside, error); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(moved, aside, error);
    return error ? std::string() : aside;
}

// Why a data file that exists could not be loaded, as the learner reads it.
std::string WhyUnreadable(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!error && !fs::is_regular_file(status))
        return "不是普通文件";
    const std::uintmax_t size = fs::file_size(path, error);
    const std::uintmax_t largest = LargestDataFile(path);
    if (!error && size > largest)
        return "超过 " + std::to_string(largest >> 20) + " MB，未读取";
    return "已损坏，无法读取";
}

void Report(std::string finding)
{
    if (!finding.empty())
        Run().Findings.push_back(std::move(finding));
}

// "His.dat 已损坏，无法读取，已另存为 …" for a learner's file that cannot be read, kept aside.
std::string KeptAsideFinding(const std::string& name, const std::string& path)
{
    const std::string why = WhyUnreadable(path);
    const std::string aside = KeepAside(path);
    return name + " " + why + "，" + (aside.empty() ? "且无法移走（数据文件夹不可写）" : "已另存为 " + aside);
}

// A content file that exists but could not be read holds back every file the start would
// derive from it. What the learner reads of it.
std::string UnreadContentFinding(const std::string& name)
{
    Run().UnreadContent.insert(name);
    return name + " " + WhyUnreadable(ContentFile(name)) +
           "，其中的内容没有载入。请修复或重新安装这个文件；在此之前，由它得出的文件不会保存。";
}

// Starts reading the files one after the other on a worker thread, for LoadFile to take;
// `whenRead` runs on that thread after the last.
void ReadAhead(const std::vector<std::string>& paths, std::function<void()> whenRead = {})
{
    if (paths.empty() && !whenRead)
        return;
    std::vector<std::promise<TXmlDocumentRef>> documents(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        Run().Ahead[paths[i]] = documents[i].get_future();
    Run().Readers.push_back(std::async(std::launch::async,
        [paths, documents = std::move(documents), whenRead = std::move(whenRead)]() mutable {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                TXmlDocumentRef document;
                if (LoadDocument(paths[i], document))
                    ListRootChildren(*document);
                documents[i].set_value(document);
            }
            if (whenRead)
                whenRead();
        }));
}

// Fills the store from the file, read ahead or now; false, and the store unchanged, when the
// file cannot be read.
bool LoadFile(TNodeObj& store, const std::string& path)
{
    const auto ahead = Run().Ahead.find(path);
    if (ahead == Run().Ahead.end())
        return store.LoadFromFile(path);
    const TXmlDocumentRef document = ahead->second.get();
    Run().Ahead.erase(ahead);
    if (!document)
        return false;
    store.TakeDocument(document, path);
    return true;
}

// A content file that is missing leaves its store empty. What is wrong with it; "" when it was
// read or is missing.
std::string LoadContent(TNodeList& store, const std::string& name)
{
    if (!ContentFileExists(name) || LoadFile(store, ContentFile(name)))
        return {};
    return UnreadContentFinding(name);
}

// Whether a data file that exists may be read, judged without reading it.
bool IsWithinReach(const std::string& path)
{
    std::error_code error;
    const bool regular = fs::is_regular_file(path, error);
    return regular && !error && fs::file_size(path, error) <= LargestDataFile(path) && !error;
}

// The sentences wait for their first use; a sens.dat that plainly cannot be read is named at start.
void LoadSentencesWhenUsed()
{
    if (ContentFileExists("sens.dat") && IsWithinReach(ContentFile("sens.dat")))
        gSentenceList.ReadAtFirstUse();
    else
        Report(LoadContent(*gSentenceList, "sens.dat"));
}

// The sentences, from the worker that read them ahead when there is one. Read after the start,
// a sens.dat that cannot be read is named the moment its sentences are wanted.
void LoadPendingSentences(TSentenceList& sentences)
{
    const std::string finding = LoadContent(sentences, "sens.dat");
    if (Run().Loading)
        Report(finding);
    else if (!finding.empty())
        SendNotice("提示", finding);
}

bool ContentUnread(const std::string& name)
{
    // Whether sens.dat can be read is known once it has been.
    if (name == "sens.dat")
        gSentenceList->Count();
    return Run().UnreadContent.count(name) > 0;
}

void LoadHistory()
{
    if (!DataFileExists("His.dat")) {
        NewHistory();
        return;
    }
    const std::string path = DataFile("His.dat");
    if (LoadFile(*gTestHistory, path))
        return;
    Report(KeptAsideFinding("His.dat", path) + "；考试记录从空白开始。");
    NewHistory();
}

// Missing, the learner has reviewed nothing yet.
void LoadReviews()
{
    if (!DataFileExists("review.dat"))
        return;
    const std::string path = DataFile("review.dat");
    if (LoadFile(*gReviews, path))
        return;
    Report(KeptAsideFinding("review.dat", path) + "；复习记录从空白开始。");
    gReviews = std::make_unique<TReviewStore>();
}

// Made at the first start and kept: every line of the answer log names the learner by it.
void LoadLearnerId()
{
    if (!DataFileExists(cLearnerIdFile))
        return;
    const std::string path = DataFile(cLearnerIdFile);
    const std::optional<std::string> text = ReadWholeFile(path, 1024);
    const std::string id = text ? StripLineBreaks(*text) : std::string();
    if (IsLogId(id)) {
        gAnswerLog->LearnerId = id;
        gAnswerLog->LearnerIdSaved = true;
        return;
    }
    Report(KeptAsideFinding(cLearnerIdFile, path) + "；学生编号重新生成。");
}

// Every hand-in appends to the answer log: one that is not a file would refuse every hand-in.
void KeepAsideAnswerLogThatIsNoFile()
{
    if (!DataFileExists(cAnswerLogFile))
        return;
    const std::string path = DataFile(cAnswerLogFile);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status) || status.type() == fs::file_type::not_found)
        return;
    Report(KeptAsideFinding(cAnswerLogFile, path) + "；答题记录从空白开始。");
}

enum class TFileState { Missing, Unreadable, Read };

// Read counts only with every notebook the screens use.
TFileState LoadNoteBookFile(TNoteBookList2& store, const std::string& name)
{
    if (!DataFileExists(name))
        return TFileState::Missing;
    const bool read = store.LoadFromFile(DataFile(name)) &&
                      static_cast<std::int32_t>(store.NoteBooks.size()) >= cNoteBookCount;
    return read ? TFileState::Read : TFileState::Unreadable;
}

// One notebook file of the pair.
struct TNoteBookFile {
    const char* Name;
    TNoteBookList2& Store;
    TFileState State;
    // The content file its items are numbered by.
    const char* Content;
};

// A notebook file that is missing or unreadable, made again from its readable partner. It is
// saved only when both content files were read; an unreadable one is kept aside before that
// save, and left in place otherwise.
void RebuildFromPartner(const TNoteBookFile& lost, const TNoteBookFile& partner, bool toSentences)
{
    RebuildNoteBooksFromPartner(lost.Store, partner.Store, toSentences);
    const bool saveable = !ContentUnread(lost.Content) && !ContentUnread(partner.Content);
    const std::string rebuilt = std::string("已根据 ") + partner.Name + " 重建";
    std::string finding;
    if (lost.State == TFileState::Missing)
        finding = std::string(lost.Name) + " 不存在，" + rebuilt;
    else if (saveable)
        finding = KeptAsideFinding(lost.Name, DataFile(lost.Name)) + "；" + rebuilt;
    else
        finding =
            std::string(lost.Name) + " " + WhyUnreadable(DataFile(lost.Name)) + "，原文件不动；" + rebuilt;
    if (saveable) {
        SaveLearnerFiles({{lost.Store, lost.Name}});
        Report(finding + "。");
    } else {
        Run().HeldBack.insert(lost.Name);
        Report(finding + "，但本次运行中不会保存。");
    }
}

// Neither file can be read: both start again from the defaults, unreadable ones kept aside.
void ResetBoth(const TNoteBookFile& words, const TNoteBookFile& sentences)
{
    for (const TNoteBookFile* file : {&words, &sentences}) {
        if (file->State == TFileState::Unreadable)
            Report(KeptAsideFinding(file->Name, DataFile(file->Name)) + "；笔记本恢复为初始状态。");
        if (ContentUnread(file->Content))
            Run().HeldBack.insert(file->Name);
    }
    ResetNoteBooks();
}

// After the cross index: a notebook file is rebuilt from its partner through it.
void LoadNoteBooks()
{
    const TNoteBookFile words{
        "notes2.dat", *gWordNoteBooks, LoadNoteBookFile(*gWordNoteBooks, "notes2.dat"), "word.dat"};
    const TNoteBookFile sentences{
        "snotes2.dat", *gSentenceNoteBooks, LoadNoteBookFile(*gSentenceNoteBooks, "sNotes2.dat"), "sens.dat"};
    if (words.State == TFileState::Read && sentences.State == TFileState::Read)
        return;
    if (words.State == TFileState::Read)
        RebuildFromPartner(sentences, words, true);
    else if (sentences.State == TFileState::Read)
        RebuildFromPartner(words, sentences, false);
    else
        ResetBoth(words, sentences);
}

// The cross index holds nothing of the learner's: missing or unreadable, it is built again.
void LoadCrossIndex()
{
    if (DataFileExists("WSCross.dat") && gWordSenCross->LoadFromFile(DataFile("WSCross.dat")))
        return;
    gWordSenCross->Build(*gSentenceList);
    if (ContentUnread("sens.dat"))
        Run().HeldBack.insert("WSCross.dat");
    else
        gWordSenCross->SaveToFile(DataFile("WSCross.dat"));
}

// Like the cross index, the sentence runs are built again when missing or unreadable.
void LoadWordListSen()
{
    if (DataFileExists("wlsen2.dat") && LoadFile(*gWordListSen, DataFile("wlsen2.dat")))
        return;
    if (ContentUnread("word.lst") || IsHeldBack("WSCross.dat"))
        Run().HeldBack.insert("wlsen2.dat");
    BuildWordListSen();
}

// The word numbers the cross index knows, as a range to scan.
struct TWordRange {
    std::int32_t First = std::numeric_limits<std::int32_t>::max();
    std::int32_t Last = std::numeric_limits<std::int32_t>::min();
};

TWordRange IndexedWords(const TWordSenCross& cross)
{
    TWordRange range;
    for (const std::string& key : cross.WordKeys()) {
        if (const std::optional<std::int32_t> word = ParseInteger(key)) {
            range.First = std::min(range.First, *word);
            range.Last = std::max(range.Last, *word);
        }
    }
    return range;
}

}  // namespace

TSentenceList& TSentenceStore::operator*()
{
    if (Pending) {
        Pending = false;
        LoadPendingSentences(*Sentences);
    }
    return *Sentences;
}

TSentenceStore& TSentenceStore::operator=(std::unique_ptr<TSentenceList> sentences)
{
    Sentences = std::move(sentences);
    Pending = false;
    return *this;
}

void TSentenceStore::ReadAhead()
{
    const std::string path = ContentFile("sens.dat");
    if (Pending && !Run().Ahead.count(path))
        ::ReadAhead({path});
}

void TLoadStep::Run()
{
    if (!Load)
        return;
    // What it loads may use the stores it fills.
    const std::function<void()> load = std::move(Load);
    Load = nullptr;
    load();
}

void CreateStores()
{
    FinishSaves();
    for (TLoadStep* step : {&gBookStep, &gLearnerStep, &gHistoryStep, &gRestStep})
        step->Disarm();
    Run() = {};
    gWordPackage.Reset(std::make_unique<TWordPackage>());
    gWordList.Reset(std::make_unique<TWordList>());
    gSentenceList = std::make_unique<TSentenceList>();
    gTestHistory.Reset(std::make_unique<TTestHistoryPackage>());
    gWordListSen.Reset(std::make_unique<TWordList>());
    gWordNoteBooks.Reset(std::make_unique<TNoteBookList2>());
    gSentenceNoteBooks.Reset(std::make_unique<TNoteBookList2>());
    gWordSenCross.Reset(std::make_unique<TWordSenCross>());
    gReviews.Reset(std::make_unique<TReviewStore>());
    gAnswerLog = std::make_unique<TAnswerLog>();
}

void LoadStores()
{
    StartLoadingStores();
    FinishLoadingStores();
}

void StartLoadingStores()
{
    Run().Loading = true;
    FinishInterruptedSaves();
    LoadLearnerId();
    KeepAsideAnswerLogThatIsNoFile();
    // review.dat is not read ahead: its own reader is quicker than the general one a worker
    // would use, and than the walk over what that one read. The book is, as the due words are
    // counted against it.
    if (DataFileExists("review.dat") && ContentFileExists("word.dat"))
        ReadAhead({ContentFile("word.dat")});
    gBookStep.Arm([] {
        Report(LoadContent(*gWordPackage, "word.dat"));
        Report(LoadContent(*gWordList, "word.lst"));
        LoadSentencesWhenUsed();
    });
    gLearnerStep.Arm([] { LoadReviews(); });
    gHistoryStep.Arm([] { LoadHistory(); });
    gRestStep.Arm([] {
        gBookStep.Run();
        gLearnerStep.Run();
        gHistoryStep.Run();
        LoadCrossIndex();
        LoadNoteBooks();
        LoadWordListSen();
    });
}

void ReadStoresAhead(std::function<void()> whenRead)
{
    std::vector<std::string> waiting;
    if (gBookStep.Pending())
        for (const char* name : {"word.dat", "word.lst"})
            if (ContentFileExists(name) && !Run().Ahead.count(ContentFile(name)))
                waiting.push_back(ContentFile(name));
    if (gHistoryStep.Pending() && DataFileExists("His.dat") && !Run().Ahead.count(DataFile("His.dat")))
        waiting.push_back(DataFile("His.dat"));
    if (gRestStep.Pending() && DataFileExists("wlsen2.dat"))
        waiting.push_back(DataFile("wlsen2.dat"));
    ReadAhead(waiting, std::move(whenRead));
}

void WaitForReadersAhead()
{
    for (std::future<void>& reader : Run().Readers)
        reader.wait();
}

void FinishLoadingStores()
{
    gRestStep.Run();
    Run().Loading = false;
}

std::string StartNotice()
{
    std::string notice;
    for (const std::string& finding : Run().Findings)
        notice += (notice.empty() ? "" : "\n\n") + finding;
    return notice;
}

void BuildWordListSen()
{
    gWordListSen = std::make_unique<TWordList>();
    // Words outside the indexed range have no sentence, so the scans stay within it
    // however wide a damaged Word List claims to be.
    const TWordRange indexed = IndexedWords(*gWordSenCross);
    TIntArray sentences;
    for (std::int32_t i = 0; i < gWordList->Count(); ++i) {
        const TWordListItem& wordList = gWordList->GetItem(i);
        const std::int64_t from = std::max(wordList.GetBegin(), indexed.First);
        const std::int64_t to = std::min(wordList.GetEnd(), indexed.Last);
        std::int32_t first = -1;
        std::int32_t last = -1;
        for (std::int64_t word = from; word <= to; ++word) {
            gWordSenCross->GetSentenceNumbers(static_cast<std::int32_t>(word), sentences);
            if (!sentences.empty()) {
                first = sentences.front();
                break;
            }
        }
        for (std::int64_t word = to; word >= from; --word) {
            gWordSenCross->GetSentenceNumbers(static_cast<std::int32_t>(word), sentences);
            if (!sentences.empty()) {
                last = sentences.back();
                break;
            }
        }
        TWordListItem run;
        run.SetBegin(first);
        run.SetEnd(last);
        gWordListSen->AddItem(run);
    }
    if (!IsHeldBack("wlsen2.dat"))
        gWordListSen->SaveToFile(DataFile("wlSen2.dat"));
}

void SaveHistory() { SaveLearnerFiles({{*gTestHistory, "His.dat"}}); }

void SaveNoteBooks()
{
    SaveLearnerFiles({{*gWordNoteBooks, "notes2.dat"}, {*gSentenceNoteBooks, "snotes2.dat"}});
}

void SaveHandIn(std::shared_future<std::string> historyText,
    std::shared_future<std::string> sentenceNoteBooksText, std::future<void> answerLines)
{
    SaveLearnerFiles(LearnerFiles(std::move(historyText), std::move(sentenceNoteBooksText)), true,
        std::move(answerLines), TInstall::InBackground);
}

void FinishSaves()
{
    TPendingInstall& pending = PendingInstall();
    if (!pending.Installed.valid())
        return;
    if (!pending.Installed.get()) {
        // Its lines wait again, as those of a save that failed outright do.
        gAnswerLog->Unsaved(std::move(pending.Lines), pending.LearnerIdSaved);
        ReportSaveFailure(pending.Names);
    }
    pending = {};
}

void SaveAnswerLog() { SaveLearnerFiles({}, true); }

void NewHistory()
{
    gTestHistory = std::make_unique<TTestHistoryPackage>();
    SaveHistory();
}

void ResetNoteBooks()
{
    gWordNoteBooks->ResetDefaults(*gWordPackage);
    gSentenceNoteBooks->ResetDefaults(*gSentenceList);
    SaveNoteBooks();
}

void ResetAllData()
{
    gTestHistory = std::make_unique<TTestHistoryPackage>();
    gWordNoteBooks->ResetDefaults(*gWordPackage);
    gSentenceNoteBooks->ResetDefaults(*gSentenceList);
    gReviews = std::make_unique<TReviewStore>();
    SaveLearnerFiles(LearnerFiles());
}

std::optional<std::string> ClearAllData()
{
    FinishSaves();
    std::optional<std::string> kept = KeepClearedSet();
    if (kept)
        ResetAllData();
    return kept;
}
