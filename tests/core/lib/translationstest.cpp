// Every translation key used in the sources must have its English text in
// the translation file, or the user would see the bare key.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// One message of a Qt .ts file. Context and source together form the key, as the same source may
// occur in several contexts.
struct Translation
{
    QString context;
    QString source;
    QString text;
};

// Walks the file once and relies on the element order: a name sets the context for the messages
// after it, a source starts a record, and a translation completes it. A file that cannot be opened
// gives an empty list.
QList<Translation> readTs(const QString &path)
{
    QList<Translation> translations;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return translations;
    QXmlStreamReader xml(&file);
    QString context;
    Translation current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            // Building a new record also clears the text left from the previous message.
            current = Translation{context, xml.readElementText(), QString()};
        } else if (xml.name() == QLatin1String("translation")) {
            current.text = xml.readElementText();
            translations.append(current);
        }
    }
    // The loop ends on a parse error as well as at the end of the file, so without this check a
    // damaged file would pass as a short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return translations;
}

} // namespace

TEST(TranslationsTest, EveryKeyInTheSourcesHasEnglishText)
{
    const QString root = QStringLiteral(BRINDLEX_SOURCE_DIR);
    const QTemporaryDir directory;
    const QString used = directory.filePath(QStringLiteral("used.ts"));
    QProcess lupdate;
    // Writing to a new file in a temporary directory means it lists only keys found in the sources
    // now, with nothing carried over from earlier runs.
    lupdate.start(QStringLiteral(BRINDLEX_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-extensions"), QStringLiteral("cpp,h"), root + QStringLiteral("/library"),
                   root + QStringLiteral("/product"), QStringLiteral("-ts"), used});
    // Allows two minutes; the result is also false if the program could not be started.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(0, lupdate.exitCode()) << lupdate.readAllStandardError().toStdString();

    QSet<QString> english;
    for (const Translation &t : readTs(root + QStringLiteral("/resources/translations/client_en.ts"))) {
        // A message with empty text does not count as translated, so its key will be reported.
        if (!t.text.isEmpty())
            english.insert(t.context + QLatin1Char('\n') + t.source);
    }
    const QList<Translation> keys = readTs(used);
    // With no keys extracted, the loop below would find nothing missing and the test would pass
    // without checking anything.
    ASSERT_FALSE(keys.isEmpty());
    QStringList missing;
    for (const Translation &key : keys) {
        // The line feed keeps the two parts apart: without it, "ab" + "c" and "a" + "bc" would be
        // the same key.
        if (!english.contains(key.context + QLatin1Char('\n') + key.source))
            missing << key.context + QStringLiteral(" / ") + key.source;
    }
    EXPECT_TRUE(missing.isEmpty()) << "keys without English text:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}
