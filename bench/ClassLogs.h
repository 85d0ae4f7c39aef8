#pragma once
// A class folder of generated answer logs: learners who test most days for a number of
// days, each on a synthetic book, with some words they keep missing.
#include <cstdint>
#include <string>

struct TClassShape {
    int Learners = 40;
    int Days = 120;
    int QuestionsPerTest = 20;
    int BookWords = 2000;
    std::int64_t FirstDay = 1'767'225'600;  // 1 January 2026, UTC
    std::uint64_t Seed = 1;
};

// Writes one class file per learner into `folder`; the number of answer records written.
std::int64_t WriteClassLogs(const std::string& folder, const TClassShape& shape);
