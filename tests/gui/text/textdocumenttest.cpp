// The document class: its font, and the pictures a document may load. A
// shared document names pictures by bare file names in the user's picture
// directories; any other local file stays unread, and a name that finds no
// picture file there, or one too large to show, shows the stand-in without
// the reader ever waiting on the file.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>

#include <sys/stat.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/lib/settings.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/textdocument.h"
#include "gui/text/textreader.h"
#include "support/hostilehtml.h"
#include "support/isolatedsettings.h"
#include "support/watchdog.h"

namespace {

// Pixels of `colour` in the document drawn on white.
int pixelsOf(TextDocument &document, const QColor &colour)
{
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    document.drawContents(&painter);
    painter.end();
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            count += canvas.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// Red pixels: the trace of a loaded picture.
int redPixels(TextDocument &document)
{
    return pixelsOf(document, Qt::red);
}

// Pixels of the shared stand-in picture.
int standInPixels(TextDocument &document)
{
    return pixelsOf(document, outsidehtml::StandInImage().pixelColor(0, 0));
}

// A body that shows `source` `times` times in one paragraph.
QString pictures(const QString &source, int times = 1)
{
    return QStringLiteral("<p>") +
           QStringLiteral("<img src=\"%1\">").arg(source.toHtmlEscaped()).repeated(times) +
           QStringLiteral("</p>");
}

// The distinct picture names of the document that load a picture of `size`,
// each answered twice by one and the same decoded pixmap.
int namesShowing(TextDocument &document, const QSize &size)
{
    QSet<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isImageFormat())
                names.insert(fragment.fragment().charFormat().toImageFormat().name());
    int showing = 0;
    for (const QString &name : names) {
        const QPixmap first = document.resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>();
        const QPixmap again = document.resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>();
        EXPECT_FALSE(first.isNull()) << name.toStdString();
        EXPECT_EQ(first.cacheKey(), again.cacheKey()) << name.toStdString();
        showing += first.size() == size ? 1 : 0;
    }
    return showing;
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
        // The picture directories as the console turns them into the search
        // path at log-on.
        m_searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
        Settings settings;
        settings.setPictureDirectories({pictureFolder()});
        QDir::setSearchPaths(QStringLiteral("pictures"), settings.getPictureSearchPaths());
    }

    void TearDown() override { QDir::setSearchPaths(QStringLiteral("pictures"), m_searchPaths); }

    QString pictureFolder() const { return m_folder.filePath(QStringLiteral("pictures")); }
    QString inFolder(const QString &name) const { return pictureFolder() + QLatin1Char('/') + name; }

    IsolatedSettings m_settings;
    QTemporaryDir m_folder;
    QStringList m_searchPaths;
};

// Every road by which another user's body reaches a reader: as the gate lets
// it through, into the document of a reader pane that is laid out and
// painted; and the document alone, as the editors hold it.
struct Shown
{
    int red;
    int standIn;
};

Shown showInReader(const QString &body)
{
    TextReader reader(nullptr);
    auto *document = new TextDocument(&reader);
    reader.setDocument(document);
    reader.resize(240, 160);
    reader.setHtml(outsidehtml::Admit(body));
    reader.show();
    reader.grab();
    return Shown{redPixels(*document), standInPixels(*document)};
}

Shown showInDocument(const QString &body)
{
    TextDocument document;
    document.setHtml(body);
    return Shown{redPixels(document), standInPixels(document)};
}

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
        {"a backslash in the name", QStringLiteral("pictures:..%5Coutside.png"), false},
        {"a NUL in the name", QStringLiteral("pictures:inside.png%00"), false},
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

// A name finds only a picture file of the user's picture folders: a special
// file, a folder, a link out of them or a file past the size bound shows the
// stand-in, and the reader waits on none of them.
TEST_F(TextDocumentTest, NamesShowOnlyPictureFilesOfThePictureFolders)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(inFolder(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), inFolder(QStringLiteral("zero.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside.png"), inFolder(QStringLiteral("away.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("inside.png"), inFolder(QStringLiteral("alias.png"))));
    ASSERT_TRUE(QDir(pictureFolder()).mkdir(QStringLiteral("folder.png")));
    // A picture that a decoder reads whole, followed by more bytes than
    // the bound lets a picture file have: sparse, so it costs no disk.
    ASSERT_TRUE(QFile::copy(inFolder(QStringLiteral("inside.png")), inFolder(QStringLiteral("large.png"))));
    {
        QFile large(inFolder(QStringLiteral("large.png")));
        ASSERT_TRUE(large.resize(64 * 1024 * 1024 + 1));
    }
    const struct
    {
        const char *name;
        bool shown;
    } cases[] = {
        {"inside.png", true}, {"alias.png", true},   {"pipe.png", false},  {"zero.png", false},
        {"away.png", false},  {"folder.png", false}, {"large.png", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString body = pictures(QStringLiteral("pictures:") + QLatin1String(c.name));
        const Watchdog watchdog(std::chrono::seconds(60), std::string("showing ") + c.name);
        for (const Shown &shown : {showInReader(body), showInDocument(body)}) {
            EXPECT_EQ(shown.red > 0, c.shown);
            EXPECT_EQ(shown.standIn > 0, !c.shown);
        }
    }
}

// One large photograph named many times: the gate weighs each distinct name
// in the body's pixel budget, which data pictures share, and the reader
// decodes each picture it shows once, however often it lays out and paints.
TEST_F(TextDocumentTest, NamedPicturesAreWeighedInTheBudgetAndDecodedOnce)
{
    // One colour: a few kilobytes on disk, 48 MB decoded.
    const QSize size(4000, 3000);
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(inFolder(QStringLiteral("photo.png"))));
    QString names;
    for (int name = 0; name < 64; ++name) {
        const QString link = QStringLiteral("photo%1.png").arg(name);
        ASSERT_TRUE(QFile::link(QStringLiteral("photo.png"), inFolder(link)));
        names += pictures(QStringLiteral("pictures:") + link);
    }
    const QString gif = QString::fromStdString(hostilehtml::HugeScreenGif(4096, 1));
    const struct
    {
        const char *name;
        QString body;
        int showing;
    } cases[] = {
        {"one name 64 times", pictures(QStringLiteral("pictures:photo.png"), 64), 1},
        {"64 names", names, 1},
        {"a data picture that fills the budget first",
         pictures(gif) + pictures(QStringLiteral("pictures:photo.png")), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog(std::chrono::seconds(120), std::string("showing ") + c.name);
        TextReader reader(nullptr);
        auto *document = new TextDocument(&reader);
        reader.setDocument(document);
        reader.resize(240, 160);
        reader.setHtml(outsidehtml::Admit(c.body));
        reader.show();
        for (int width : {240, 320, 200}) {
            reader.resize(width, 160);
            reader.grab();
        }
        EXPECT_EQ(namesShowing(*document, size), c.showing);
    }
}

// A reader keeps its document from body to body: the pictures decoded for
// one body go with it, and the next shows the files as they are then.
TEST_F(TextDocumentTest, NewContentShowsPicturesAsTheyAreNow)
{
    TextReader reader(nullptr);
    auto *document = new TextDocument(&reader);
    reader.setDocument(document);
    const QString body = pictures(QStringLiteral("pictures:inside.png"));
    reader.setHtml(outsidehtml::Admit(body));
    ASSERT_GT(redPixels(*document), 0);
    QImage blue(20, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(inFolder(QStringLiteral("inside.png"))));
    EXPECT_GT(redPixels(*document), 0);
    reader.setHtml(outsidehtml::Admit(body));
    EXPECT_EQ(redPixels(*document), 0);
    EXPECT_GT(pixelsOf(*document, Qt::blue), 0);
}

// A picture name names a picture only: read as a style sheet it gives
// nothing, and the reader never waits on what it finds.
TEST_F(TextDocumentTest, APictureNameIsNoStyleSheet)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(inFolder(QStringLiteral("pipe.css"))).constData(), 0600), 0);
    QFile sheet(inFolder(QStringLiteral("sheet.css")));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    ASSERT_GT(sheet.write("p { background-color: #ff0000 }"), 0);
    sheet.close();
    for (const char *name : {"sheet.css", "pipe.css"}) {
        SCOPED_TRACE(name);
        const QString body = QStringLiteral("<link type=\"text/css\" href=\"pictures:%1\"><p>after</p>")
                                 .arg(QLatin1String(name));
        const Watchdog watchdog(std::chrono::seconds(60), std::string("reading the style sheet ") + name);
        for (const Shown &shown : {showInReader(body), showInDocument(body)})
            EXPECT_EQ(shown.red, 0);
    }
}
