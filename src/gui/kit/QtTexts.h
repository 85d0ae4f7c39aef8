#pragma once
// Qt's own dialogs (choosing a file, printing) in Chinese, as every other text of the program.

class QTranslator;

// Installs Qt's Chinese texts, owned by the application; nothing when this system lacks them.
QTranslator* InstallQtChineseTexts();
