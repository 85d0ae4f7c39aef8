/*
 * Loads Qt's own qtbase texts for Simplified Chinese from Qt's translation folder and installs
 * them.
 */
#include "gui/kit/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* InstallQtChineseTexts()
{
    auto* texts = new QTranslator(QCoreApplication::instance());
    if (!texts->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(texts)) {
        // On failure Qt keeps its built-in texts.
        delete texts;
        return nullptr;
    }
    return texts;
}
