#pragma once
// A notebook on paper: a word sheet (English, phonetic and Chinese in columns) or a dictation
// sheet (the Chinese only, with room to write the word), on A4 pages with page numbers.
#include <QString>
#include <vector>

#include "core/progress/NoteBookExport.h"

class QPagedPaintDevice;

enum class TSheetKind { Words, Dictation };

// Paints every page onto the device (a printer, a PDF writer); false when it cannot be painted on.
bool PaintWordSheet(QPagedPaintDevice& device, const QString& title,
    const std::vector<TNoteBookEntry>& entries, TSheetKind kind);
