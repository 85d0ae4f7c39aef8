#pragma once
// A program folder on the sample content with the two shared result windows, for one run.
#include <filesystem>

#include "gui/results/u03_ResultChinese.h"
#include "gui/results/u03_ResultEnglish.h"
#include "gui/screens/GuiTestSupport.h"

namespace screenshots {

class TSampleRun {
public:
    TSampleRun()
    {
        frm03_ResultChinese = &ResultChinese;
        frm03_ResultEnglish = &ResultEnglish;
    }
    ~TSampleRun()
    {
        frm03_ResultChinese = nullptr;
        frm03_ResultEnglish = nullptr;
    }
    TSampleRun(const TSampleRun&) = delete;
    TSampleRun& operator=(const TSampleRun&) = delete;

    guitest::TProgramFolder Folder{
        std::filesystem::path(VELLORA_APP_DIR) / "data", std::filesystem::path(VELLORA_APP_DIR) / "Pic"};
    Tfrm03_ResultChinese ResultChinese;
    Tfrm03_ResultEnglish ResultEnglish;
};

}  // namespace screenshots
