// Takes the first word of a spelling test on the program folder given as the argument, with
// the real sound player. Says "page ready: yes" once the page waits for an answer, and stays
// on it until its input closes, so the sound can be heard however slowly it starts. Each
// line read from the input presses the page's replay button and is answered by "replayed".
// Exits 0 when the page was ready for an answer.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <string_view>
#include <unistd.h>

#include "core/session/u07_PubObject.h"
#include "core/session/u09_BasePase.h"
#include "core/base/u09_Declare.h"
#include "gui/testwin/u02_Type4.h"
#include "gui/results/u03_ResultEnglish.h"
#include "gui/kit/u09_Object.h"
#include "gui/kit/ImageButton.h"

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    InitEnvironment(argv[1]);
    InitConstants();
    CreateStores();
    LoadStores();
    Tfrm09_Object skinService;
    Tfrm03_ResultEnglish resultEnglish;
    frm03_ResultEnglish = &resultEnglish;

    Tfrm02_Type4 window;
    bool pageReady = false;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &window, [&] {
        char text[64];
        const ssize_t count = read(STDIN_FILENO, text, sizeof text);
        if (count <= 0) {
            input.setEnabled(false);
            window.close();
            return;
        }
        for (const char c : std::string_view(text, static_cast<std::size_t>(count)))
            if (c == '\n') {
                window.btnSound->click();
                std::printf("replayed\n");
                std::fflush(stdout);
            }
    });
    QTimer::singleShot(0, &window, [&] {
        window.btnTestStartClick();
        pageReady = window.PageReady && window.Run.Pages.Current() == 1;
        std::printf("page ready: %s\n", pageReady ? "yes" : "no");
        std::fflush(stdout);
    });
    window.Run.WordListIndex = 1;
    window.RunTest(smWordList, 4);
    return pageReady ? 0 : 1;
}
