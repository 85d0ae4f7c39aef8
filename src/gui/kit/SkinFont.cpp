/*
 * Turns the skin's family names into an ordered list of faces. For four Latin-first names the
 * Latin face comes before the Chinese one, and for any other name the Chinese face comes first. Qt
 * takes each glyph from the first face that has it.
 */
#include "gui/kit/SkinFont.h"

#include <QFontMetrics>
#include <QStringList>

QFont SkinFont(const QString& family, int pixelSize, bool bold)
{
    QFont font;
    // Latin-first families keep their Latin look; phonetic symbols need a face that has IPA.
    const bool latinFirst = family.compare("Arial Unicode MS", Qt::CaseInsensitive) == 0 ||
                            family.compare("Tahoma", Qt::CaseInsensitive) == 0 ||
                            family.compare("MS Sans Serif", Qt::CaseInsensitive) == 0 ||
                            family.compare("Arial", Qt::CaseInsensitive) == 0;
    if (latinFirst)
        font.setFamilies({"DejaVu Sans", cChineseFontFamily});
    else
        font.setFamilies({cChineseFontFamily, "DejaVu Sans"});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Antialiasing is a preference that Qt may ignore for some faces.
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The measured height is discarded: measuring once makes Qt load the faces ahead of the first
// screen.
void PrepareFonts() { QFontMetrics(SkinFont("宋体", 12)).height(); }
