// A stand-in for the program's start: the single-copy check, then the environment.
// Says "running" once it holds the lock and ends when its input closes; a notice it is given
// comes out as one line, "told: TITLE: TEXT", its line breaks as spaces.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/base/NoticeSink.h"
#include "core/session/u09_BasePase.h"
#include "core/base/u09_Declare.h"

namespace {

class TPrintedNotices : public INoticeSink {
public:
    void Inform(const std::string& title, const std::string& text) override
    {
        std::string line = "told: " + title + ": " + text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::puts(line.c_str());
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    TPrintedNotices notices;
    SetNoticeSink(&notices);
    CheckSingleInstance(cInstanceLockName, argv[1]);
    InitEnvironment(argv[1]);
    std::puts("running");
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {}
    return 0;
}
