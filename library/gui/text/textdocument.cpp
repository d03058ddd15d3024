#include "gui/text/textdocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QThread>

#include <utility>
#include <vector>

#include "gui/text/letterfaces.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/picturefile.h"

namespace {

// The document font. A free sans face that every Debian desktop installs
// (fonts-dejavu-core), so the text looks the same on every client.
constexpr char DefaultFontFamily[] = "DejaVu Sans";
constexpr int DefaultFontPointSize = 10;

constexpr char ResourceScheme[] = "qrc";
constexpr char DataScheme[] = "data";

// The path inside the compiled-in resources, or an empty text when the name
// is not a resource.
QString resourcePath(const QUrl &name)
{
    const QString path = name.path(QUrl::FullyDecoded);
    if (name.scheme() == QLatin1String(ResourceScheme))
        return QLatin1Char(':') + path;
    if (name.scheme().isEmpty() && path.startsWith(QLatin1Char(':')))
        return path;
    return QString();
}

bool isPictureName(const QUrl &name)
{
    return name.scheme() == QLatin1String(picturefile::Scheme);
}

// The picture file a bare name finds, decoded; the stand-in when it finds
// none that may be read, or one that does not decode.
QImage readPicture(const QString &name)
{
    const picturefile::Found found = picturefile::Find(name);
    if (!found.file)
        return outsidehtml::StandInImage();
    QImageReader reader(found.file.get());
    const QImage image = reader.read();
    return image.isNull() ? outsidehtml::StandInImage() : image;
}

} // namespace

TextDocument::TextDocument(QObject *parent)
    : QTextDocument(parent)
{
    setDefaultFont(defaultFont());
}

const QFont &TextDocument::defaultFont()
{
    static const QFont font(QString::fromLatin1(DefaultFontFamily), DefaultFontPointSize);
    return font;
}

void TextDocument::keepShapedLetters(QTextDocument &document, int from)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > from)
            block.layout()->setCacheEnabled(true);
    }
}

void TextDocument::drawWithoutFallbacks(QTextDocument &document)
{
    LetterFaces::OfFonts fonts;
    const QFont base = document.defaultFont();
    std::vector<std::pair<int, int>> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool boxes = false, fallback = false;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd() && !fallback; ++it) {
            const QTextFragment fragment = it.fragment();
            const LetterFaces &faces = *fonts.of(fragment, base).faces;
            // A letter like the one before it tells nothing new.
            char32_t last = 0;
            for (const char32_t letter : fragment.text().toUcs4()) {
                if (letter == last || !LetterFaces::lookedUp(letter))
                    continue;
                last = letter;
                const LetterFaces::Drawn drawn = faces.of(letter);
                boxes = boxes || drawn == LetterFaces::Drawn::Nowhere;
                fallback = drawn == LetterFaces::Drawn::Fallback;
                if (fallback)
                    break;
            }
        }
        if (boxes && !fallback)
            blocks.emplace_back(block.position(), block.position() + block.length() - 1);
    }
    if (blocks.empty())
        return;
    const bool undo = document.isUndoRedoEnabled();
    const bool modified = document.isModified();
    document.setUndoRedoEnabled(false);
    QTextCharFormat own;
    own.setFontStyleStrategy(QFont::NoFontMerging);
    QTextCursor cursor(&document);
    // One change for the layout to hear of, not one a paragraph.
    cursor.beginEditBlock();
    for (const auto &[from, to] : blocks) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(own);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);
}

bool TextDocument::isAllowedResource(const QUrl &name)
{
    if (isPictureName(name))
        return !picturefile::NameIn(name).isEmpty();
    if (name.scheme() == QLatin1String(DataScheme))
        return true;
    const QString resource = resourcePath(name);
    return !resource.isEmpty() && !resource.contains(QLatin1String(".."));
}

QVariant TextDocument::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource && name.toString() == outsidehtml::StandInPicture())
        return keptPicture(name);
    if (!isAllowedResource(name)) {
        // A refused name still gets an answer that is not empty: on an empty
        // one Qt would go on and open the name as a file itself.
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return QByteArray();
    }
    // A picture name names a picture and nothing else, a style sheet neither.
    if (isPictureName(name))
        return type == QTextDocument::ImageResource ? keptPicture(name) : QVariant(QByteArray());
    if (name.scheme() == QLatin1String(DataScheme))
        return QTextDocument::loadResource(type, name);
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    return file.readAll();
}

QVariant TextDocument::keptPicture(const QUrl &name)
{
    // Qt asks again at every layout and paint; the pictures go with the
    // content, as Qt's own for data URLs do.
    if (m_picturesFor != rootFrame()) {
        m_pictures.clear();
        m_picturesFor = rootFrame();
    }
    const auto kept = m_pictures.constFind(name);
    if (kept != m_pictures.constEnd())
        return *kept;
    const QImage image =
        isPictureName(name) ? readPicture(picturefile::NameIn(name)) : outsidehtml::StandInImage();
    // Qt paints a pixmap on the thread of the application and a picture
    // elsewhere; either, converted at each paint, would cost a copy.
    const QCoreApplication *application = QCoreApplication::instance();
    const bool onApplicationThread =
        application != nullptr && QThread::currentThread() == application->thread();
    const QVariant shown = onApplicationThread ? QVariant(QPixmap::fromImage(image)) : QVariant(image);
    m_pictures.insert(name, shown);
    return shown;
}
