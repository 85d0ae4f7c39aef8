#include "core/test/ResultBookkeeping.h"

#include <cstdio>
#include <future>
#include <memory>
#include <span>

#include "core/session/ClassFolder.h"
#include "core/session/u07_PubObject.h"
#include "core/base/NoticeSink.h"
#include "core/base/DayClock.h"
#include "core/test/TestRun.h"

namespace {

constexpr std::int32_t cErrorBook = 4;
constexpr std::int32_t cPassedBook = 5;
constexpr std::int32_t cUntestedBook = 6;

bool IsWordTest(const TQuestionList2& questions)
{
    const TTestKind* kind = FindTestKind(questions.TestType);
    return kind && !kind->IsSentence;
}

// The words, and the sentences, that questions of these numbers ask about.
TIntArray WordsOf(const TQuestionList2& questions, const TIntArray& ids)
{
    return IsSentenceKind(questions.TestType) ? WordsOfSentences(ids) : ids;
}

TIntArray SentencesOf(const TQuestionList2& questions, const TIntArray& ids)
{
    return IsSentenceKind(questions.TestType) ? ids : SentencesOfWords(ids);
}

// The asked numbers, right ones and the rest.
struct TAnswerIds {
    explicit TAnswerIds(const TQuestionList2& questions)
    {
        for (const auto& item : questions.Items)
            (item->Status == qsCorrect ? Right : Wrong).push_back(item->ItemId);
    }
    TIntArray Right;
    TIntArray Wrong;
};

TIntArray NumbersOf(const TTextList& texts)
{
    TIntArray numbers;
    numbers.reserve(texts.size());
    for (const std::string& text : texts)
        if (const std::optional<std::int32_t> number = ParseInteger(text))
            numbers.push_back(*number);
    return numbers;
}

TTextList TextsOf(const TIntArray& numbers)
{
    TTextList texts;
    texts.reserve(numbers.size());
    for (const std::int32_t number : numbers)
        texts.push_back(FormatInteger(number));
    return texts;
}

// Right ones enter the passed book; wrong and unanswered ones the error book; both leave the untested book.
void MoveByAnswer(TNoteBookList2& store, const TIntArray& right, const TIntArray& wrong)
{
    TNoteBook2* passed = store.GetNoteBook(cPassedBook);
    TNoteBook2* error = store.GetNoteBook(cErrorBook);
    TNoteBook2* untested = store.GetNoteBook(cUntestedBook);
    if (!passed || !error || !untested)
        return;
    passed->AddNumbers(right);
    passed->RemoveNumbers(wrong);
    error->RemoveNumbers(right);
    error->AddNumbers(wrong);
    // One pass over the untested book, as the wrong ones and then the right ones leave it.
    TIntArray asked(wrong);
    asked.insert(asked.end(), right.begin(), right.end());
    untested->RemoveNumbers(asked);
}

// Every word of the book was asked: the three books are the answers themselves.
void ReplaceByAnswer(TNoteBookList2& store, const TIntArray& right, const TIntArray& wrong)
{
    TNoteBook2* passed = store.GetNoteBook(cPassedBook);
    TNoteBook2* error = store.GetNoteBook(cErrorBook);
    TNoteBook2* untested = store.GetNoteBook(cUntestedBook);
    if (!passed || !error || !untested)
        return;
    error->SetItems(TextsOf(wrong));
    passed->SetItems(TextsOf(right));
    untested->SetItems({});
}

// The word each question of a test tests, with the book looked up once for the whole test.
class TTestedWords {
public:
    explicit TTestedWords(const TQuestionList2& questions)
        : Sentences(IsSentenceKind(questions.TestType))
        , WordCount(gWordPackage->Count())
        , SentenceCount(Sentences ? gSentenceList->Count() : 0)
    {
    }

    // 0 when the question's number names nothing in the book.
    std::int32_t Of(const TQuestionItem2& question) const
    {
        std::int32_t word = question.ItemId;
        if (Sentences) {
            if (word < 1 || word > SentenceCount)
                return 0;
            word = gSentenceList->GetSentence(word - 1).GetWordNo();
        }
        return word >= 1 && word <= WordCount ? word : 0;
    }

private:
    bool Sentences;
    std::int32_t WordCount;
    std::int32_t SentenceCount;
};

TAnswerResult ResultOf(const TQuestionItem2& question)
{
    switch (question.Status) {
    case qsCorrect: return TAnswerResult::Right;
    case qsWrong: return TAnswerResult::Wrong;
    default: return TAnswerResult::Unanswered;
    }
}

// As the result review shows it: the typed text, or the picked choice's meaning or first spelling.
std::string AnswerGiven(
    const TQuestionList2& questions, const TQuestionItem2& question, const TWordTexts& words)
{
    if (question.Status == qsUnanswered)
        return {};
    if (questions.IsTyped)
        return question.UserAnswer;
    const std::int32_t chosen = question.ChosenId - 1;
    if (!questions.AnswerIsEnglish)
        return std::string(words.Chinese(chosen));
    const TTextList forms = SplitForms(words.English(chosen), '/');
    return forms.empty() ? std::string() : forms.front();
}

std::string Format(const char* pattern, int first, int second = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, first, second);
    return text;
}

// The word each question tests, 0 where its number names nothing in the book.
TIntArray TestedWordsOf(const TQuestionList2& questions)
{
    const TTestedWords testedWords(questions);
    TIntArray words;
    words.reserve(questions.Items.size());
    for (const auto& item : questions.Items)
        words.push_back(testedWords.Of(*item));
    return words;
}

// The book's words are read, and its id hashed, once a run.
const TWordTexts& BookWords()
{
    if (!gAnswerLog->Words) {
        gAnswerLog->Words.emplace(*gWordPackage);
        gAnswerLog->Book = BookId(*gAnswerLog->Words);
    }
    return *gAnswerLog->Words;
}

}  // namespace

void RecordHandIn(const TQuestionList2& questions, const std::string& scopeText)
{
    std::future<void> logged = StartLogAnswers(questions);
    WriteHistoryRecord(questions, scopeText);
    // Nothing else changes the history now: its text is made while the rest goes on.
    std::shared_future<std::string> historyText =
        std::async(std::launch::async, [] { return gTestHistory->SaveToXml(); }).share();
    // The sentence notebooks, and their text, on a thread of their own: they share nothing with
    // the word notebooks or the reviews. What it reads is read and indexed here first, as the
    // stores load and index themselves on their first use.
    gSentenceList->Count();
    gWordSenCross->Prepare();
    std::shared_future<std::string> sentenceNoteBooksText =
        std::async(std::launch::async, [&questions, &store = *gSentenceNoteBooks] {
            UpdateSentenceNoteBooks(questions);
            return store.SaveToXml();
        }).share();
    GradeReviews(questions, NowDayCount());
    UpdateWordNoteBooks(questions);
    SaveHandIn(std::move(historyText), std::move(sentenceNoteBooksText), std::move(logged));
    CopyToClassFolder();
}

void PrepareHandIn()
{
    BookWords();
    gWordSenCross->Prepare();
    for (const TNoteBookList2* store : {&*gWordNoteBooks, &*gSentenceNoteBooks})
        for (const std::int32_t automatic : {cErrorBook, cPassedBook, cUntestedBook})
            if (TNoteBook2* noteBook = store->GetNoteBook(automatic))
                noteBook->Prepare();
}

std::future<void> StartLogAnswers(const TQuestionList2& questions)
{
    const TWordTexts& words = BookWords();
    TAnswerRecord shared;
    shared.Learner = gAnswerLog->LearnerId;
    shared.Book = gAnswerLog->Book;
    shared.Kind = questions.TestType;
    shared.Time = TimeFromDayCount(NowDayCount());
    shared.Test = NewLogId();
    // Only the lines are left to the thread: they read the questions and the book's words,
    // nothing else. A sentence's word is found here, as the sentences are read by one thread.
    return std::async(std::launch::async, [&questions, &words, tested = TestedWordsOf(questions),
                                              lines = gAnswerLog->AddTest(shared)]() mutable {
        // A whole-book test logs tens of thousands of lines.
        for (std::size_t i = 0; i < tested.size(); ++i) {
            const TQuestionItem2& item = *questions.Items[i];
            lines.Add(static_cast<std::int32_t>(i + 1), item.ItemId, words.English(tested[i] - 1),
                ResultOf(item), AnswerGiven(questions, item, words));
        }
    });
}

std::optional<ReviewGrade> ReviewGradeOf(const TQuestionItem2& question)
{
    switch (question.Status) {
    case qsCorrect: return question.FirstLetterGiven ? ReviewGrade::Hard : ReviewGrade::Good;
    case qsWrong: return ReviewGrade::Again;
    default: return std::nullopt;
    }
}

void GradeReviews(const TQuestionList2& questions, double now)
{
    const TTestedWords testedWords(questions);
    TReviewBatch reviews(now);
    for (const auto& item : questions.Items) {
        const std::optional<ReviewGrade> grade = ReviewGradeOf(*item);
        if (!grade)
            continue;
        if (const std::int32_t word = testedWords.Of(*item)) {
            ReviewState& memory = gReviews->Memory(word);
            memory = reviews.Review(memory, *grade);
        }
    }
}

void WriteHistoryRecord(const TQuestionList2& questions, const std::string& scopeText)
{
    const TTestScore score = ScoreOf(questions);
    TTestHistoryItem record;
    record.SetTestType(questions.TestType);
    // His.dat knows three scopes; the review set is tested as a notebook is.
    record.SetScope(questions.Scope == smReviewSet ? std::uint8_t{smNoteBook} : questions.Scope);
    record.SetQuestionCount(score.Total);
    record.SetWrongCount(score.Wrong);
    record.SetUnansweredCount(score.Unanswered);
    record.SetRightCount(score.Right);
    record.SetTestDate(NowDayCount());
    record.SetScopeText(scopeText);
    if (score.Total > 0)
        record.SetScore(score.Score);
    gTestHistory->AddItem(record);
}

void UpdateWordNoteBooks(const TQuestionList2& questions)
{
    const TAnswerIds ids(questions);
    const TIntArray right = WordsOf(questions, ids.Right);
    const TIntArray wrong = WordsOf(questions, ids.Wrong);
    if (IsWordTest(questions) && questions.Count() == gWordPackage->Count())
        ReplaceByAnswer(*gWordNoteBooks, right, wrong);
    else
        MoveByAnswer(*gWordNoteBooks, right, wrong);
}

void UpdateSentenceNoteBooks(const TQuestionList2& questions)
{
    const TAnswerIds ids(questions);
    MoveByAnswer(*gSentenceNoteBooks, SentencesOf(questions, ids.Right), SentencesOf(questions, ids.Wrong));
}

void AddSelectedToNoteBook(const TQuestionList2& questions, std::int32_t noteBookIndex)
{
    TNoteBook2* wordBook = gWordNoteBooks->GetNoteBook(noteBookIndex);
    TNoteBook2* sentenceBook = gSentenceNoteBooks->GetNoteBook(noteBookIndex);
    if (!wordBook || !sentenceBook)
        return;
    TIntArray ids;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(questions.View.size()); ++i) {
        const TQuestionItem2* item = questions.ViewItem(i);
        if (item && item->Selected)
            ids.push_back(item->ItemId);
    }
    const TIntArray words = WordsOf(questions, ids);
    const auto wordCount = static_cast<std::int32_t>(words.size());
    const std::int32_t added = IsWordTest(questions) && wordCount == gWordPackage->Count()
                                   ? wordBook->SetItems(TextsOf(words))
                                   : wordBook->AddNumbers(words);
    sentenceBook->AddNumbers(SentencesOf(questions, ids));
    if (added < wordCount)
        SendNotice(
            "提示", Format("%d 个单词已存在,\n\r\n\r此次共添加 %d 个单词。", wordCount - added, added));
    else
        SendNotice("提示", Format("此次共添加 %d 个单词", added));
}

TIntArray SentencesOfWords(const TIntArray& wordNumbers)
{
    TIntArray sentences;
    // The sentences are read only when a word has any.
    std::optional<std::int32_t> sentenceCount;
    for (const std::int32_t word : wordNumbers) {
        const std::span<const std::int32_t> numbers = gWordSenCross->SentenceNumbers(word);
        if (!numbers.empty() && !sentenceCount)
            sentenceCount = gSentenceList->Count();
        // A cross index older than sens.dat may name sentences it no longer has.
        for (const std::int32_t sentence : numbers)
            if (sentence >= 1 && sentence <= *sentenceCount)
                sentences.push_back(sentence);
    }
    return sentences;
}

TIntArray WordsOfSentences(const TIntArray& sentenceNumbers)
{
    if (sentenceNumbers.empty())
        return {};
    TIntArray words;
    const std::int32_t sentenceCount = gSentenceList->Count();
    const std::int32_t wordCount = gWordPackage->Count();
    for (const std::int32_t sentence : sentenceNumbers) {
        // A number outside the store would read whichever sentence was asked for last.
        if (sentence < 1 || sentence > sentenceCount)
            continue;
        const std::int32_t word = gSentenceList->GetSentence(sentence - 1).GetWordNo();
        if (word >= 1 && word <= wordCount)
            words.push_back(word);
    }
    return words;
}

TTextList WordsToSentences(const TTextList& wordNumbers)
{
    return TextsOf(SentencesOfWords(NumbersOf(wordNumbers)));
}

TTextList SentencesToWords(const TTextList& sentenceNumbers)
{
    return TextsOf(WordsOfSentences(NumbersOf(sentenceNumbers)));
}

void RebuildNoteBooksFromPartner(TNoteBookList2& store, const TNoteBookList2& partner, bool toSentences)
{
    const auto translate = toSentences ? WordsToSentences : SentencesToWords;
    store.ResetDefaults(toSentences ? static_cast<const TNodeList&>(*gSentenceList) : *gWordPackage);
    const std::unique_ptr<TNoteBook2> everyItem = std::move(store.NoteBooks[cUntestedBook]);
    store.ClearNoteBooks();
    for (const auto& source : partner.NoteBooks) {
        auto noteBook = std::make_unique<TNoteBook2>();
        noteBook->Name = source->Name;
        noteBook->ShortName = source->ShortName;
        noteBook->AddItems(translate(source->Items()));
        store.AddNoteBook(std::move(noteBook));
    }
    TNoteBook2* error = store.GetNoteBook(cErrorBook);
    TNoteBook2* passed = store.GetNoteBook(cPassedBook);
    TNoteBook2* untested = store.GetNoteBook(cUntestedBook);
    if (!error || !passed || !untested)
        return;
    passed->RemoveItems(error->Items());
    everyItem->RemoveItems(error->Items());
    everyItem->RemoveItems(passed->Items());
    untested->SetItems(everyItem->Items());
}
