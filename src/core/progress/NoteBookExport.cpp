/*
 * Turns a notebook into entries and writes them out as a spreadsheet CSV or as Anki notes, and
 * reads CSV text back into records for the word-list import. WordEntries or SentenceEntries come
 * first and resolve the notebook's numbers. Their entries then go to FormatCsv or FormatAnkiNotes.
 * ParseCsv is the reverse of CsvField and CsvRecord.
 */
#include "core/progress/NoteBookExport.h"

#include "core/store/u08_BussObj.h"
#include "core/store/u09_BussObj_Sentence.h"

namespace {

std::string CsvField(std::string_view text)
{
    // A field is quoted only when it holds a comma, quote, CR or LF; anything else is written as
    // it is.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // Each quote inside is doubled, so a"b becomes "a""b" once the outer quotes are added.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvRecord(const std::vector<std::string_view>& fields)
{
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i)
        record += (i ? "," : "") + CsvField(fields[i]);
    return record + "\r\n";
}

// With markup on, a quote, tab or line break never reaches the file: Anki would take a
// leading quote for a quoted field and a tab or line break for the end of one.
std::string AnkiText(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\t': escaped += ' '; break;
        case '\r': break;
        case '\n': escaped += "<br>"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A tag is one word: blanks would split it in two.
std::string AnkiTag(std::string_view name)
{
    std::string tag;
    for (const char c : name)
        tag += (c == ' ' || c == '\t' || c == '\r' || c == '\n') ? '_' : c;
    // The underscored name still goes through AnkiText, so &, <, > and quotes in it are escaped as
    // in the other columns.
    return AnkiText(tag);
}

}  // namespace

std::string SlashedPhonetic(std::string_view phonetic)
{
    // Empty input stays empty rather than becoming "//"; a phonetic opening with '/' or '['
    // already has its marks. "ab" becomes "/ab/".
    if (phonetic.empty() || phonetic.starts_with('/') || phonetic.starts_with('['))
        return std::string(phonetic);
    return "/" + std::string(phonetic) + "/";
}

std::vector<TNoteBookEntry> WordEntries(const TNoteBook2& noteBook, const TWordPackage& words)
{
    std::vector<TNoteBookEntry> entries;
    for (std::int32_t i = 0; i < noteBook.Count(); ++i) {
        // Notebook numbers are 1-based into the package. A number outside 1..Count is skipped
        // without notice, so the result may hold fewer entries than the notebook.
        const std::int32_t number = noteBook.GetNumber(i);
        if (number < 1 || number > words.Count())
            continue;
        const std::unique_ptr<TWordItem> word = words.GetWord(number - 1);
        entries.push_back(
            {word->GetEnglish(), word->GetPhonetic(), word->GetChinese(), word->GetSoundFile()});
    }
    return entries;
}

std::vector<TNoteBookEntry> SentenceEntries(const TNoteBook2& noteBook, TSentenceList& sentences)
{
    std::vector<TNoteBookEntry> entries;
    for (std::int32_t i = 0; i < noteBook.Count(); ++i) {
        const std::int32_t number = noteBook.GetNumber(i);
        if (number < 1 || number > sentences.Count())
            continue;
        // A sentence has no phonetic, so the Anki back shows only the Chinese and the CSV leaves
        // out that column.
        const TSentenceItem& sentence = sentences.GetSentence(number - 1);
        entries.push_back(
            {sentence.GetEnglishSentence(), "", sentence.GetChineseSentence(), sentence.GetSoundFile()});
    }
    return entries;
}

std::string FormatCsv(const std::vector<TNoteBookEntry>& entries, bool sentences)
{
    // The byte order mark is written once, ahead of the header row.
    std::string csv(cUtf8ByteOrderMark);
    csv += sentences ? CsvRecord({"English", "Chinese"}) : CsvRecord({"English", "Phonetic", "Chinese"});
    for (const TNoteBookEntry& entry : entries)
        csv += sentences ? CsvRecord({entry.English, entry.Chinese})
                         : CsvRecord({entry.English, entry.Phonetic, entry.Chinese});
    return csv;
}

std::string FormatAnkiNotes(const std::vector<TNoteBookEntry>& entries, std::string_view noteBookName)
{
    // The directives say tabs separate columns, fields carry HTML, and column 4 holds the tags.
    // Records end in LF, not CR LF.
    std::string notes = "#separator:tab\n#html:true\n#tags column:4\n";
    const std::string tag = AnkiTag(noteBookName);
    for (const TNoteBookEntry& entry : entries) {
        std::string back = AnkiText(entry.Chinese);
        if (!entry.Phonetic.empty())
            back = AnkiText(SlashedPhonetic(entry.Phonetic)) + "<br>" + back;
        const std::string sound = entry.SoundFile.empty() ? "" : "[sound:" + AnkiText(entry.SoundFile) + "]";
        notes += AnkiText(entry.English) + '\t' + back + '\t' + sound + '\t' + tag + '\n';
    }
    return notes;
}

std::vector<std::vector<std::string>> ParseCsv(std::string_view text)
{
    if (text.starts_with(cUtf8ByteOrderMark))
        text.remove_prefix(cUtf8ByteOrderMark.size());
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    const auto endRecord = [&] {
        // A blank line has no field started and an empty record, so it adds nothing. A line
        // holding only "," gives two empty fields.
        if (fieldStarted || !record.empty()) {
            record.push_back(std::move(field));
            records.push_back(std::move(record));
        }
        record.clear();
        field.clear();
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, commas and line breaks are kept as text. A doubled quote yields one
            // quote, and a lone quote ends the quoted part.
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            // A comma ends the field and marks the next one as started, so "a," gives the fields
            // "a" and "".
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = true;
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one line end; a lone CR or a lone LF ends a record too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Picks up a last record with no line end after it; after a trailing line end it adds nothing,
    // since the state was reset.
    endRecord();
    return records;
}
