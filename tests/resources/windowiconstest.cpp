// The window and action icons compiled into the "client" resources: every
// picture of the icon table is there at its size with something drawn on it,
// and every icon path the sources open is one of them.
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

const QString IconPrefix = QStringLiteral(":icons/");

// The first column of each row: the picture's name below ":icons/".
QStringList tableNames()
{
    QStringList names;
    QFile table(QStringLiteral(BRINDLEX_WINDOW_ICON_TABLE));
    EXPECT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text)) << BRINDLEX_WINDOW_ICON_TABLE;
    QTextStream in(&table);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            names << line.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    }
    return names;
}

// Opaque pixels and transparent ones: a glyph, not a blank or a filled square.
void expectDrawn(const QImage &image)
{
    bool ink = false;
    bool clear = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            ink = ink || alpha == 255;
            clear = clear || alpha == 0;
        }
    }
    EXPECT_TRUE(ink);
    EXPECT_TRUE(clear);
}

} // namespace

TEST(WindowIconsTest, EveryTablePictureIsCompiledInAtItsSize)
{
    const QStringList names = tableNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.size(), QSet<QString>(names.cbegin(), names.cend()).size()) << "a name stands twice";
    const QRegularExpression sizeFolder(QStringLiteral("^(32|256)x\\1/"));
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QRegularExpressionMatch size = sizeFolder.match(name);
        ASSERT_TRUE(size.hasMatch());
        const int pixels = size.captured(1).toInt();
        const QImage image(IconPrefix + name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(QSize(pixels, pixels), image.size());
        expectDrawn(image);
    }
}

TEST(WindowIconsTest, EveryIconPathInTheSourcesIsInTheTable)
{
    const QStringList names = tableNames();
    const QSet<QString> drawn(names.cbegin(), names.cend());
    // Whole paths only: a folder prefix that code completes at run time is
    // not a picture name.
    const QRegularExpression path(QStringLiteral("\":icons/([^\"]+\\.png)\""));
    const QString root = QStringLiteral(BRINDLEX_SOURCE_DIR);
    int found = 0;
    for (const QString &folder : {QStringLiteral("/library"), QStringLiteral("/product")}) {
        QDirIterator files(root + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = path.globalMatch(text); match.hasNext();) {
                const QString name = match.next().captured(1);
                EXPECT_TRUE(drawn.contains(name))
                    << file.fileName().toStdString() << ": " << name.toStdString();
                ++found;
            }
        }
    }
    EXPECT_GT(found, 0);
}
