// The document class: its font, and the pictures a document may load. A
// shared document names pictures by bare file names in the user's picture
// directories; any other local file stays unread.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "gui/text/textdocument.h"

namespace {

// Red pixels of the document drawn on white: the trace of a loaded picture.
int redPixels(TextDocument &document)
{
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    document.drawContents(&painter);
    painter.end();
    int red = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            red += canvas.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    return red;
}

class TextDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("pictures")));
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(m_folder.filePath(QStringLiteral("pictures/inside.png"))));
        ASSERT_TRUE(image.save(m_folder.filePath(QStringLiteral("outside.png"))));
        m_searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
        QDir::setSearchPaths(QStringLiteral("pictures"), {m_folder.filePath(QStringLiteral("pictures"))});
    }

    void TearDown() override { QDir::setSearchPaths(QStringLiteral("pictures"), m_searchPaths); }

    QTemporaryDir m_folder;
    QStringList m_searchPaths;
};

} // namespace

TEST(TextDocumentFontTest, EveryDocumentStartsInTheDocumentFont)
{
    TextDocument document;
    EXPECT_EQ(document.defaultFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(document.defaultFont().pointSize(), 10);
    EXPECT_FALSE(document.defaultFont().italic());
    EXPECT_EQ(document.defaultFont().weight(), QFont::Normal);
    EXPECT_EQ(&TextDocument::defaultFont(), &TextDocument::defaultFont());
}

TEST_F(TextDocumentTest, LoadsOnlyBarePictureNamesAndCompiledInResources)
{
    const QString outside = m_folder.filePath(QStringLiteral("outside.png"));
    const struct
    {
        const char *name;
        QString source;
        bool shown;
    } cases[] = {
        {"bare name in the search path", QStringLiteral("pictures:inside.png"), true},
        {"escape from the search path", QStringLiteral("pictures:../outside.png"), false},
        {"escape, encoded", QStringLiteral("pictures:..%2Foutside.png"), false},
        {"a folder in the name", QStringLiteral("pictures:sub/inside.png"), false},
        {"absolute path", outside, false},
        {"file URL", QUrl::fromLocalFile(outside).toString(), false},
        {"relative path", QStringLiteral("../outside.png"), false},
        {"resource escape", QStringLiteral(":/../outside.png"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument document;
        document.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(c.source.toHtmlEscaped()));
        EXPECT_EQ(redPixels(document) > 0, c.shown);
        EXPECT_EQ(TextDocument::isAllowedResource(QUrl(c.source)), c.shown);
    }
}

TEST_F(TextDocumentTest, CompiledInIconsLoad)
{
    TextDocument document;
    document.setHtml(QStringLiteral("<p><img src=\":/texttests/star.svg\"></p>"));
    const QVariant star =
        document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/texttests/star.svg")));
    EXPECT_TRUE(star.toByteArray().contains("<svg"));
    QFile missing(QStringLiteral(":/texttests/missing.svg"));
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(
        document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/texttests/missing.svg")))
            .isValid());
}
