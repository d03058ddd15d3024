/*
 * Installs the English translator for the application and remembers whether that worked.
 */
#include "support/englishtexts.h"

#include <QCoreApplication>
#include <QTranslator>

#include "resources/resources.h"

namespace {

bool installed = false;

} // namespace

void InstallEnglishTexts()
{
    // Static because Qt keeps only a pointer to an installed translator.
    static QTranslator english;
    resources::registerClientResources();
    if (!installed && english.load(QStringLiteral(":build/client_en.qm")))
        installed = QCoreApplication::installTranslator(&english);
}

bool EnglishTextsInstalled()
{
    return installed;
}
