#pragma once
// What a handed-in test changes in the learner's data: the history record, the
// automatic notebooks, the words' reviews, and the ticked questions put into a custom notebook.
#include <cstdint>
#include <future>
#include <optional>
#include <string>

#include "core/base/ReviewScheduler.h"
#include "core/test/u08_BussObj_Questions.h"
#include "core/store/u08_BussObj.h"
#include "core/store/unt99_XMLOpModal_Codec.h"

// StartLogAnswers, WriteHistoryRecord, GradeReviews, UpdateWordNoteBooks and
// UpdateSentenceNoteBooks, then one save of His.dat, both notebook files, review.dat and the
// answer log: a crash leaves all five as they were before or after. Then the answer log goes
// on to the class folder, if one is set.
void RecordHandIn(const TQuestionList2& questions, const std::string& scopeText);
// What the first hand-in of a run would do before its own work, done ahead while the learner
// answers: the book's id for the answer log, the cross index and the automatic notebooks
// decoded and indexed. The sentences are left to their read-ahead.
void PrepareHandIn();
// A line of the answer log for every question, judged or unanswered, under one new test id,
// written on a thread of their own that reads the questions and the book's words; until it is
// done nothing may change those or the answer log. The caller saves.
std::future<void> StartLogAnswers(const TQuestionList2& questions);
// The review grade a question gives its word: right Good (Hard when "首字母" gave the
// first letter), wrong Again; nothing for an unanswered question.
std::optional<ReviewGrade> ReviewGradeOf(const TQuestionItem2& question);
// Grades the word of every judged question at `now`, in question order; a sentence
// question grades the sentence's word. The caller saves.
void GradeReviews(const TQuestionList2& questions, double now);
// Appends the test's record to gTestHistory. The caller saves.
void WriteHistoryRecord(const TQuestionList2& questions, const std::string& scopeText);
// Moves every asked word between the error, passed and untested word notebooks by its
// answer; reads the sentences in a sentence test. The caller saves.
void UpdateWordNoteBooks(const TQuestionList2& questions);
// The same for every asked sentence, or every sentence of an asked word, in the sentence
// notebooks; reads the cross index and the sentences, and changes nothing else. The caller saves.
void UpdateSentenceNoteBooks(const TQuestionList2& questions);
// Puts the ticked questions of the current view into custom notebook `noteBookIndex`
// (0 to 3) of both stores and tells the learner how many words were added. The caller saves.
void AddSelectedToNoteBook(const TQuestionList2& questions, std::int32_t noteBookIndex);

// The sentence numbers of the words, word by word, in sentence order; only sentences of the book.
TIntArray SentencesOfWords(const TIntArray& wordNumbers);
// The word number of each sentence, one per sentence; only words of the book.
TIntArray WordsOfSentences(const TIntArray& sentenceNumbers);
// The same on decimal texts; a text that is no number names nothing.
TTextList WordsToSentences(const TTextList& wordNumbers);
TTextList SentencesToWords(const TTextList& sentenceNumbers);
// Makes `store` again from its partner store of the other kind (`toSentences`: the partner
// holds word notebooks): each notebook under its partner's names, its members translated
// through the cross index. Of the automatic notebooks an item sits in exactly one, the
// error notebook winning over the passed one, and every other item of the book is untested.
void RebuildNoteBooksFromPartner(TNoteBookList2& store, const TNoteBookList2& partner, bool toSentences);
