#pragma once
// The five kinds of test. Plain data, so that tools which do not link the core can share it.
#include <array>
#include <cstdint>

struct TTestKind {
    std::int32_t Number;   // TestType of the questions, TT in His.dat
    const char* Name;      // as every screen and the history name it
    bool IsSentence;       // asks example sentences instead of words
    bool IsTyped;          // the learner types the answer instead of picking it
    bool AnswerIsEnglish;  // the expected answer is English
    std::int32_t QuestionsPerPage;
};

inline constexpr std::array<TTestKind, 5> cTestKinds{{
    {1, "看英文选中文", false, false, false, 4},
    {2, "看中文选英文", false, false, true, 4},
    {3, "听音选中文", false, false, false, 1},
    {4, "单词拼写", false, true, true, 1},
    {5, "填写句子", true, true, true, 1},
}};

// The kind numbered `number`; nullptr outside the five (a damaged record may hold any number).
constexpr const TTestKind* FindTestKind(std::int32_t number)
{
    for (const TTestKind& kind : cTestKinds)
        if (kind.Number == number)
            return &kind;
    return nullptr;
}

constexpr bool IsSentenceKind(std::int32_t number)
{
    const TTestKind* kind = FindTestKind(number);
    return kind && kind->IsSentence;
}
