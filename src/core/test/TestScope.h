#pragma once
// What a test is drawn from: the whole book, a group of a Word List, a group of a notebook.
// A new scope is one more row of the table in TestScope.cpp.
#include <cstdint>
#include <span>
#include <string>

#include "core/test/u08_BussObj_Questions.h"

struct TScopeKind {
    std::uint8_t Scope;  // a TTestScope: Scope of the questions, TM in His.dat
    const char* Name;    // as the test centre offers it
    bool HasWordList;    // the learner picks a Word List
    bool HasGroups;      // drawn in groups of gGroupSize, in order or shuffled
    // The caption over the scope's inputs; empty leaves the caption as it was.
    std::string (*Caption)(bool isSentence, const TQuestionSource& source);
    // The scope text of the history record, for the 1-based group drawn (0 without groups).
    std::string (*Describe)(bool isSentence, const TQuestionSource& source, std::int32_t group);
    // How many items the groups are cut from.
    std::int64_t (*ItemCount)(bool isSentence, const TQuestionSource& source);
    // The question numbers of the group (0 without groups), each naming an item of the store.
    TIntArray (*Numbers)(bool isSentence, const TQuestionSource& source, std::int32_t group);
};

std::span<const TScopeKind> ScopeKinds();
// nullptr for a number that names no scope.
const TScopeKind* FindScopeKind(std::uint8_t scope);

// The group count of n items: groups of gGroupSize, the last one holding the remainder.
std::int32_t GroupCountOf(std::int64_t itemCount);

// What the groups are counted from. Word List `wordListIndex` (1-based; the sentence runs
// when isSentence): how many items its range names, cut to the store; 0 outside the lists.
std::int64_t WordListItemCount(bool isSentence, std::int32_t wordListIndex);
// Notebook `noteBookIndex` (0-based): how many of its members name an item of the store.
std::int32_t NoteBookItemCount(bool isSentence, std::int32_t noteBookIndex);
