/*
 * Generates a class's answer logs from one generator seeded with shape.Seed: a book id, then for
 * each learner an id, a skill and a name line, and on about four days of five a test of
 * QuestionsPerTest answers. Each learner's lines are collected in one string and written to a file
 * named by the learner id.
 */
#include "ClassLogs.h"

#include <cstdio>
#include <fstream>
#include <random>

#include "core/store/AnswerLog.h"

namespace {

constexpr std::int64_t cDay = 24 * 3600;
// A day is skipped when a draw in [0, 1) exceeds this.
constexpr double cTestingDays = 0.8;
// Hard questions come from words 1 to 60 only, so these words recur for every learner.
constexpr int cHardWords = 60;

std::string Hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::int64_t WriteClassLogs(const std::string& folder, const TClassShape& shape)
{
    std::mt19937_64 random(shape.Seed);
    std::uniform_int_distribution<int> anyWord(1, shape.BookWords);
    std::uniform_int_distribution<int> hardWord(1, cHardWords);
    std::uniform_int_distribution<int> anyKind(1, 5);
    std::uniform_real_distribution<double> chance(0, 1);
    const std::string book = Hex(random());
    std::int64_t records = 0;
    for (int learner = 0; learner < shape.Learners; ++learner) {
        const std::string id = Hex(random());
        // Right-answer chance in [0.55, 0.95), lowered by 0.35 on hard words.
        const double skill = 0.55 + 0.4 * chance(random);
        std::string log = NameLine({Hex(random()), id, "学生" + std::to_string(learner + 1), shape.FirstDay});
        for (int day = 0; day < shape.Days; ++day) {
            if (chance(random) > cTestingDays)
                continue;
            const std::string test = Hex(random());
            const std::int64_t time = shape.FirstDay + day * cDay + 8 * 3600 + learner * 60;
            const int kind = anyKind(random);
            for (int q = 0; q < shape.QuestionsPerTest; ++q) {
                const bool hard = chance(random) < 0.25;
                const int item = hard ? hardWord(random) : anyWord(random);
                const double p = hard ? skill - 0.35 : skill;
                const double draw = chance(random);
                // With p = 0.7, draws below 0.7 are right, those up to 0.75 unanswered, the rest
                // wrong.
                const TAnswerResult result = draw < p          ? TAnswerResult::Right
                                             : draw < p + 0.05 ? TAnswerResult::Unanswered
                                                               : TAnswerResult::Wrong;
                const std::string word = "w" + std::to_string(item);
                std::string answer = result == TAnswerResult::Right ? word : "";
                if (result == TAnswerResult::Wrong)
                    answer = "w" + std::to_string(item + 1 + static_cast<int>(random() % 3));
                log += AnswerLine({test + "-" + std::to_string(q + 1), id, book, item, word, kind, result,
                    answer, time + q * 20, test});
                ++records;
            }
        }
        std::ofstream(folder + "/" + id + "-00000000.answers", std::ios::binary) << log;
    }
    return records;
}
