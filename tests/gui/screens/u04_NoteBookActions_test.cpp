// The notebook manager's export, print and import, with the learner's dialogs answered by the test.
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "core/progress/NoteBookExport.h"
#include "core/store/unt99_XMLOpModal_File.h"
#include "gui/kit/AALabel.h"
#include "gui/kit/ImageButton.h"
#include "gui/screens/u04_NoteBookActions.h"
#include "gui/screens/u04_NoteBookList.h"

using namespace guitest;
using testbook::Members;
using testbook::Texts;

namespace {

class TAnsweringDialogs : public INoteBookDialogs {
public:
    // Records the suggested name and returns the preset target. An unset field returns an empty
    // optional.
    std::optional<TExportTarget> PickExportFile(QWidget*, const QString& suggestedName) override
    {
        SuggestedName = suggestedName;
        return Export;
    }
    std::optional<QString> PickListFile(QWidget*) override { return List; }
    std::optional<TSheetKind> PickSheetKind(QWidget*, QPoint) override { return Sheet; }
    // Sends the print to a PDF at Pdf and always accepts the printer set-up.
    bool SetUpPrinter(QPrinter& printer, QWidget*) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Pdf);
        return true;
    }

    std::optional<TExportTarget> Export;
    std::optional<QString> List;
    std::optional<TSheetKind> Sheet;
    QString Pdf;
    QString SuggestedName;
};

// The output of a poppler tool on the file; empty when it does not run.
QString PdfTool(const char* tool, const QString& pdf)
{
    QProcess process;
    // pdftotext gets -layout and "-" so the page text comes out on standard output. pdfinfo and
    // pdffonts get only the file name.
    process.start(tool, tool == QString("pdftotext") ? QStringList{"-layout", pdf, "-"} : QStringList{pdf});
    // A tool that is absent, times out after 30 s, or exits with an error yields an empty string,
    // which the print test reports.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class NoteBookActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        testbook::UseBookInMemory(Folder.Data().string() + "/", 80, {1, 2, 2, 5});
        SetNoteBookDialogs(&Dialogs);
        Screen = std::make_unique<Tfrm04_NoteBookList>();
        Screen->show();
    }
    void TearDown() override { SetNoteBookDialogs(nullptr); }

    TNoteBookActions& Actions() { return *Screen->Actions; }
    QString OutPath(const char* name) const
    {
        return QString::fromStdString((Folder.Path() / name).string());
    }
    // The text of the one notice the action gave.
    QString Notice() const
    {
        const auto boxes = Tfrm09_Object::AnsweredBoxes();
        // More or fewer than one box gives a "N boxes" string, so a wrong count fails the
        // comparison visibly.
        return boxes.size() == 1 ? boxes.front().Text : QString("%1 boxes").arg(boxes.size());
    }
    void Act(TImageButton* button)
    {
        // Clears earlier answers and queues one "1", so Notice sees only the box this click opens.
        Tfrm09_Object::ClearAnswers();
        Tfrm09_Object::QueueAnswer(1);
        button->click();
    }

    // Members are destroyed in reverse order, so the screen goes before the dialogs and the folder
    // it uses.
    TProgramFolder Folder;
    TAnsweringDialogs Dialogs;
    std::unique_ptr<Tfrm04_NoteBookList> Screen;
};

TEST_F(NoteBookActions, ExportedCsvImportsIntoAnotherNoteBookAsTheSameNoteBook)
{
    gWordNoteBooks->GetNoteBook(0)->SetItems(Texts({7, 3, 12, 1}));
    // btnNote1 selects notebook index 0. Its name is what the export dialog suggests.
    Screen->btnNote1->click();
    Dialogs.Export = TExportTarget{OutPath("list.csv"), TExportFormat::WordCsv};
    Act(Actions().btnExport);
    EXPECT_EQ(Dialogs.SuggestedName, "笔记本1");
    EXPECT_TRUE(Notice().startsWith("已导出 4 个单词到")) << Notice().toStdString();
    const std::optional<std::string> csv = ReadWholeFile(OutPath("list.csv").toStdString());
    ASSERT_TRUE(csv);
    // The CSV has one more row than the four words exported.
    EXPECT_EQ(ParseCsv(*csv).size(), 5u);

    Screen->btnNote3->click();
    Dialogs.List = OutPath("list.csv");
    Act(Actions().btnImport);
    EXPECT_EQ(Notice(), "此次共添加 4 个单词。");
    // Import into notebook index 2 keeps the file's word order and also fills the matching
    // sentence notebook with sentence 1.
    EXPECT_EQ(Members(*gWordNoteBooks, 2), Texts({7, 3, 12, 1}));
    EXPECT_EQ(Members(*gSentenceNoteBooks, 2), Texts({1}));
    EXPECT_EQ(Screen->lblNoteBookInfo->Caption(), "笔记本3   共 4 个单词");
    // Saved at once.
    TNoteBookList2 saved;
    // A fresh list read from notes2.dat shows that the import was written to disk at once.
    ASSERT_TRUE(saved.LoadFromFile(Folder.Data().string() + "/notes2.dat"));
    EXPECT_EQ(Members(saved, 2), Texts({7, 3, 12, 1}));
}

TEST_F(NoteBookActions, ImportNamesTheWordsTheBookLacksAndGoesOnlyIntoACustomNoteBook)
{
    testbook::WriteFile(Folder.Path() / "teacher.txt", "w2\nzebra\nW5\nw2\nquokka\n");
    Dialogs.List = OutPath("teacher.txt");
    Act(Actions().btnImport);
    // With no notebook selected, the import stops with a notice and adds nothing.
    EXPECT_EQ(Notice(), "请先在左边选出要导入的笔记本（笔记本1至笔记本4）。");

    gWordNoteBooks->GetNoteBook(1)->SetItems(Texts({5}));
    Screen->btnNote2->click();
    Act(Actions().btnImport);
    // Notebook 2 already holds word 5. The first "w2" is added, "W5" finds word 5 already there,
    // the second "w2" is not counted again, and the two unknown words are listed in file order.
    EXPECT_EQ(Notice(),
        "此次共添加 1 个单词，1 个单词已在笔记本中。\n下列 2 个单词本书没有，没有加入：\nzebra，quokka");
    EXPECT_EQ(Members(*gWordNoteBooks, 1), Texts({5, 2}));

    Dialogs.List = OutPath("no such list.txt");
    Act(Actions().btnImport);
    EXPECT_TRUE(Notice().startsWith("这个文件读不出来")) << Notice().toStdString();
}

TEST_F(NoteBookActions, AFailedExportSaysSoAndAnEmptyNoteBookExportsNothing)
{
    gWordNoteBooks->GetNoteBook(0)->SetItems(Texts({1}));
    Screen->btnNote1->click();
    // The target's folder does not exist, so the failure notice names the full path.
    Dialogs.Export = TExportTarget{OutPath("no folder/list.txt"), TExportFormat::WordAnki};
    Act(Actions().btnExport);
    EXPECT_EQ(Notice(), "导出失败，文件没有写成：\n" + OutPath("no folder/list.txt"));

    // Only word items were set in this notebook, so its sentence notebook is empty and no file is
    // written.
    Dialogs.Export = TExportTarget{OutPath("sentences.csv"), TExportFormat::SentenceCsv};
    Act(Actions().btnExport);
    EXPECT_EQ(Notice(), "该笔记本没有例句！");
    EXPECT_FALSE(QFile::exists(OutPath("sentences.csv")));
}

TEST_F(NoteBookActions, WordAndDictationSheetsPrintOnNumberedA4PagesWithTheirFontsEmbedded)
{
    TTextList all;
    // Eighty words are enough to fill more than one page.
    for (int n = 1; n <= 80; ++n)
        all.push_back(std::to_string(n));
    gWordNoteBooks->GetNoteBook(3)->SetItems(all);
    Screen->btnNote4->click();

    Dialogs.Sheet = TSheetKind::Words;
    Dialogs.Pdf = OutPath("words.pdf");
    Act(Actions().btnPrint);
    // Printing to the PDF opens no notice box.
    EXPECT_TRUE(Tfrm09_Object::AnsweredBoxes().empty());
    const QString info = PdfTool("pdfinfo", Dialogs.Pdf);
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) missing, or no PDF";
    // A4 is 595 points wide and, depending on rounding, 841 or 842 points high.
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\))")))
        << info.toStdString();
    const int pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info).captured(1).toInt();
    EXPECT_GE(pages, 2);
    const QString words = PdfTool("pdftotext", Dialogs.Pdf);
    for (const char* text : {"笔记本4 单词表", "w1", "释义w1", "w80", "释义w80"})
        EXPECT_TRUE(words.contains(text)) << text;
    // The CJK face draws 页 with the glyph of a radical, which is what the PDF's text names.
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(words.contains(QRegularExpression(QString("第 %1 .，共 %2 .").arg(page).arg(pages))))
            << page;
    // pdftotext ends each page with a form feed, so the count equals the page count.
    EXPECT_EQ(words.count("\f"), pages);
    const QString fonts = PdfTool("pdffonts", Dialogs.Pdf);
    EXPECT_TRUE(fonts.contains("CJK")) << fonts.toStdString();
    const QRegularExpression embedded(R"(\s+yes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$)");
    // The first two lines of pdffonts output are headers. On each font line that follows, the
    // first yes/no column after the type and encoding is the embedded flag, and it must be yes.
    for (const QString& line : fonts.split('\n', Qt::SkipEmptyParts).mid(2)) {
        EXPECT_TRUE(line.contains(embedded)) << "not embedded: " << line.toStdString();
    }

    Dialogs.Sheet = TSheetKind::Dictation;
    Dialogs.Pdf = OutPath("dictation.pdf");
    Act(Actions().btnPrint);
    const QString dictation = PdfTool("pdftotext", Dialogs.Pdf);
    EXPECT_TRUE(dictation.contains("笔记本4 听写单"));
    EXPECT_TRUE(dictation.contains("释义w80"));
    // w80 is matched as a whole word so that "释义w80" does not count. It is in the word sheet but
    // not in the dictation sheet.
    const QRegularExpression english(R"((^|\s)w80(\s|$))", QRegularExpression::MultilineOption);
    EXPECT_TRUE(words.contains(english));
    EXPECT_FALSE(dictation.contains(english)) << "the English is left out";
}

TEST_F(NoteBookActions, TabReachesTheThreeButtonsAfterTheStartButton)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Screen->btnStartTest->setFocus(Qt::TabFocusReason);
    // Tab order runs from the start button to export, print and import, then to help.
    for (TImageButton* button : {Actions().btnExport, Actions().btnPrint, Actions().btnImport}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Screen->btnHelp);
}

}  // namespace
