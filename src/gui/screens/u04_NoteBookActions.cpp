/*
 * Adds export, print and import buttons to a notebook screen and acts on the notebook whose index
 * the selectedNoteBook callback returns. File pickers, the sheet menu and printer setup go through
 * INoteBookDialogs; Dialogs() returns the one installed with SetNoteBookDialogs, or else the
 * Qt-based TLearnerDialogs. Export and PDF printing build the whole output in memory before
 * writing it with WriteFileAtomically. Import reads a size-capped file, matches it against the
 * word package, adds the words to the word and sentence notebooks at the same index, saves, and
 * calls noteBooksChanged so the screen can refresh. Cancelling a dialog ends the action without a
 * message; results and failures go through Inform.
 */
#include "gui/screens/u04_NoteBookActions.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "core/progress/NoteBookExport.h"
#include "core/progress/NoteBookImport.h"
#include "core/session/u07_PubObject.h"
#include "core/store/unt99_XMLOpModal_File.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/KeyboardReach.h"
#include "gui/kit/u09_Object.h"

namespace {

// Only indices 0 to 3 (笔记本1 to 笔记本4) accept an import.
constexpr int cCustomNoteBooks = 4;
// In the header band, left of the minimise button.
const QPoint cExportAt(520, 9);
// The three buttons stand 72 pixels apart on the same row.
const QPoint cPrintAt(592, 9);
const QPoint cImportAt(664, 9);
// A teacher's list is a few pages of words.
constexpr std::uintmax_t cLargestList = 8u << 20;
// The box would outgrow the screen.
constexpr int cLongestMissingList = 60;

struct TFormatSpec {
    TExportFormat Format;
    const char* Filter;
    const char* Suffix;
};
// The order sets the order of the dialog's filters, and the first one is the default; each Suffix
// is added when the user types a name without one.
const TFormatSpec cFormats[] = {
    {TExportFormat::WordCsv, "单词表格 CSV (*.csv)", "csv"},
    {TExportFormat::WordAnki, "单词 Anki 卡片 (*.txt)", "txt"},
    {TExportFormat::SentenceCsv, "例句表格 CSV (*.csv)", "csv"},
    {TExportFormat::SentenceAnki, "例句 Anki 卡片 (*.txt)", "txt"},
};

class TLearnerDialogs : public INoteBookDialogs {
public:
    std::optional<TExportTarget> PickExportFile(QWidget* parent, const QString& suggestedName) override
    {
        QStringList filters;
        for (const TFormatSpec& spec : cFormats)
            filters << spec.Filter;
        // The dialog starts on the first filter, which matches the .csv in the suggested name.
        QString chosenFilter = filters.front();
        QString path = QFileDialog::getSaveFileName(
            parent, "导出笔记本", suggestedName + ".csv", filters.join(";;"), &chosenFilter);
        if (path.isEmpty())
            return std::nullopt;
        // indexOf returns -1 for an unknown filter text; clamping to 0 falls back to WordCsv.
        const TFormatSpec& spec = cFormats[std::max<qsizetype>(0, filters.indexOf(chosenFilter))];
        // A name such as "list" saved under the Anki word filter becomes list.txt; a name that
        // already has any suffix keeps it.
        if (QFileInfo(path).suffix().isEmpty())
            path += QString(".") + spec.Suffix;
        return TExportTarget{path, spec.Format};
    }

    std::optional<QString> PickListFile(QWidget* parent) override
    {
        const QString path =
            QFileDialog::getOpenFileName(parent, "导入单词表", {}, "单词表 (*.txt *.csv);;所有文件 (*)");
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<TSheetKind> PickSheetKind(QWidget* parent, QPoint at) override
    {
        QMenu menu(parent);
        QAction* words = menu.addAction("单词表（英文、音标、中文）");
        QAction* dictation = menu.addAction("听写单（只有中文，留出写的地方）");
        // exec returns null when the menu is dismissed, and that leads to nullopt.
        const QAction* chosen = menu.exec(at);
        if (chosen == words)
            return TSheetKind::Words;
        if (chosen == dictation)
            return TSheetKind::Dictation;
        return std::nullopt;
    }

    bool SetUpPrinter(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

// While this is null, Dialogs() returns the learner dialogs.
INoteBookDialogs* gNoteBookDialogs = nullptr;

INoteBookDialogs& Dialogs()
{
    static TLearnerDialogs learnerDialogs;
    return gNoteBookDialogs ? *gNoteBookDialogs : learnerDialogs;
}

bool IsSentenceFormat(TExportFormat format)
{
    return format == TExportFormat::SentenceCsv || format == TExportFormat::SentenceAnki;
}

void Inform(const QString& text) { frm09_Object->Inform("提示", text); }

// Into memory first: a PDF is then written as every export is, all or nothing.
bool SavePdf(
    const QString& path, const QString& title, const std::vector<TNoteBookEntry>& entries, TSheetKind kind)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(cAppTitle);
        // If painting fails, nothing is written to disk.
        if (!PaintWordSheet(writer, title, entries, kind))
            return false;
    }
    // The inner block has already ended the writer, so the buffer holds all of its output before
    // the bytes are taken.
    return WriteFileAtomically(
        path.toStdString(), std::string_view(buffer.data().constData(), buffer.size()));
}

QString MissingWordsText(const std::vector<std::string>& missing)
{
    QStringList shown;
    // With 75 missing words, the text reports 75, names the first 60 and ends with "……".
    for (std::size_t i = 0; i < missing.size() && i < cLongestMissingList; ++i)
        shown << QString::fromStdString(missing[i]);
    QString text = QString("\n下列 %1 个单词本书没有，没有加入：\n").arg(missing.size()) + shown.join("，");
    if (missing.size() > cLongestMissingList)
        text += QString("……");
    return text;
}

}  // namespace

// Passing nullptr brings back the learner dialogs.
void SetNoteBookDialogs(INoteBookDialogs* dialogs) { gNoteBookDialogs = dialogs; }

// Parenting to ground gives this object the screen's lifetime.
TNoteBookActions::TNoteBookActions(
    QWidget* ground, std::function<int()> selectedNoteBook, std::function<void()> noteBooksChanged)
    : QObject(ground)
    , FGround(ground)
    , FSelectedNoteBook(std::move(selectedNoteBook))
    , FNoteBooksChanged(std::move(noteBooksChanged))
{
    btnExport = NewReachableButton(ground, cExportAt, "导出笔记本");
    btnPrint = NewReachableButton(ground, cPrintAt, "打印笔记本");
    btnImport = NewReachableButton(ground, cImportAt, "导入单词表");
    connect(btnExport, &QAbstractButton::clicked, this, &TNoteBookActions::btnExportClick);
    connect(btnPrint, &QAbstractButton::clicked, this, &TNoteBookActions::btnPrintClick);
    connect(btnImport, &QAbstractButton::clicked, this, &TNoteBookActions::btnImportClick);
}

void TNoteBookActions::LoadSkin()
{
    frm09_Object->LoadButtonImages("nbexport", btnExport, true, true, true, false, ".gif");
    frm09_Object->LoadButtonImages("nbprint", btnPrint, true, true, true, false, ".gif");
    frm09_Object->LoadButtonImages("nbimport", btnImport, true, true, true, false, ".gif");
}

// Tab then runs from control to export, to print, to import.
void TNoteBookActions::FollowInTabOrder(QWidget* control)
{
    QWidget::setTabOrder(control, btnExport);
    QWidget::setTabOrder(btnExport, btnPrint);
    QWidget::setTabOrder(btnPrint, btnImport);
}

void TNoteBookActions::btnExportClick()
{
    // One index selects both notebooks; if either one is missing, the export stops without a
    // message.
    const int index = FSelectedNoteBook();
    const TNoteBook2* words = gWordNoteBooks->GetNoteBook(index);
    const TNoteBook2* sentences = gSentenceNoteBooks->GetNoteBook(index);
    if (!words || !sentences)
        return;
    const std::optional<TExportTarget> target =
        Dialogs().PickExportFile(FGround, QString::fromStdString(words->Name));
    if (!target)
        return;
    const bool ofSentences = IsSentenceFormat(target->Format);
    // Sentence formats read the sentence notebook against gSentenceList; word formats read the
    // word notebook against gWordPackage.
    const std::vector<TNoteBookEntry> entries =
        ofSentences ? SentenceEntries(*sentences, *gSentenceList) : WordEntries(*words, *gWordPackage);
    if (entries.empty()) {
        Inform(ofSentences ? "该笔记本没有例句！" : "该笔记本没有单词！");
        return;
    }
    const bool csv = target->Format == TExportFormat::WordCsv || target->Format == TExportFormat::SentenceCsv;
    // Anki notes are named after the word notebook, even for the sentence formats.
    const std::string bytes = csv ? FormatCsv(entries, ofSentences) : FormatAnkiNotes(entries, words->Name);
    if (!WriteFileAtomically(target->Path.toStdString(), bytes)) {
        Inform("导出失败，文件没有写成：\n" + target->Path);
        return;
    }
    // For example: "已导出 12 个单词到" followed by the path.
    Inform(QString("已导出 %1 %2到\n%3")
               .arg(entries.size())
               .arg(ofSentences ? "个例句" : "个单词", target->Path));
}

void TNoteBookActions::btnPrintClick()
{
    // Printing uses the word notebook only.
    const TNoteBook2* words = gWordNoteBooks->GetNoteBook(FSelectedNoteBook());
    if (!words)
        return;
    const std::vector<TNoteBookEntry> entries = WordEntries(*words, *gWordPackage);
    if (entries.empty()) {
        Inform("该笔记本没有单词！");
        return;
    }
    const std::optional<TSheetKind> kind =
        Dialogs().PickSheetKind(FGround, btnPrint->mapToGlobal(QPoint(0, btnPrint->height())));
    if (!kind)
        return;
    const QString title =
        QString::fromStdString(words->Name) + (*kind == TSheetKind::Words ? " 单词表" : " 听写单");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // A4 is only a preset; the learner can change it in the print dialog.
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!Dialogs().SetUpPrinter(printer, FGround))
        return;
    // When the learner chose PDF output in the dialog, the file is written through SavePdf, so it
    // is written whole or not at all; otherwise the sheet is painted to the printer.
    const bool printed = printer.outputFormat() == QPrinter::PdfFormat
                             ? SavePdf(printer.outputFileName(), title, entries, *kind)
                             : PaintWordSheet(printer, title, entries, *kind);
    if (!printed)
        Inform(printer.outputFormat() == QPrinter::PdfFormat
                   ? "PDF 文件没有写成：\n" + printer.outputFileName()
                   : QString("打印失败。"));
}

void TNoteBookActions::btnImportClick()
{
    const int index = FSelectedNoteBook();
    TNoteBook2* words = gWordNoteBooks->GetNoteBook(index);
    TNoteBook2* sentences = gSentenceNoteBooks->GetNoteBook(index);
    // Both notebooks must exist and the index must be one of the four custom notebooks.
    if (index < 0 || index >= cCustomNoteBooks || !words || !sentences) {
        Inform("请先在左边选出要导入的笔记本（笔记本1至笔记本4）。");
        return;
    }
    const std::optional<QString> path = Dialogs().PickListFile(FGround);
    if (!path)
        return;
    const std::optional<std::string> bytes = ReadWholeFile(path->toStdString(), cLargestList);
    if (!bytes) {
        Inform("这个文件读不出来：\n" + *path);
        return;
    }
    const TListMatch match = MatchWordList(ParseWordList(*bytes), *gWordPackage);
    // No matched and no missing words means the file held no words at all.
    if (match.WordNumbers.empty() && match.Missing.empty()) {
        Inform("这个文件里没有单词。");
        return;
    }
    const TImportResult result = ImportWordList(match, *words, *sentences);
    // The notebooks are saved before noteBooksChanged, so the refreshed screen shows what was
    // stored.
    SaveNoteBooks();
    FNoteBooksChanged();
    QString text = QString("此次共添加 %1 个单词").arg(result.Added);
    if (result.AlreadyThere > 0)
        text += QString("，%1 个单词已在笔记本中").arg(result.AlreadyThere);
    text += "。";
    if (!match.Missing.empty())
        text += MissingWordsText(match.Missing);
    Inform(text);
}
