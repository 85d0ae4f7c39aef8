// Hands in tests over and over until it is killed, through the operation the result window
// uses. Hand-in g asks the one word (g - 1) mod n + 1 of the n words of the book, answered
// wrong in the even rounds through the book and right in the odd ones. Starts as the
// program does (the data folder's lock, then the stores), says "R" on standard output, and
// begins handing in at the first byte on its input.
#include <unistd.h>

#include <string>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/test/ResultBookkeeping.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    gDataPath = std::string(argv[1]) + "/";
    if (TakeDataFolderLock(gDataPath) != TLockResult::Taken)
        return 4;
    CreateStores();
    LoadStores();
    char go = 0;
    if (write(STDOUT_FILENO, "R", 1) != 1 || read(STDIN_FILENO, &go, 1) != 1)
        return 3;
    const std::int32_t words = gWordPackage->Count();
    for (;;) {
        const std::int32_t handIn = gTestHistory->Count();
        TQuestionList2 questions;
        questions.SetScope(smWholeBook);
        questions.SetTestType(1);
        questions.AddQuestions({handIn % words + 1});
        questions.Item(0)->Status = (handIn / words) % 2 == 0 ? qsWrong : qsCorrect;
        questions.BuildFullView();
        RecordHandIn(questions, "全书随机抽查");
    }
}
