// Build-time tool over the SVG icon set the client compiles in.
//
//   icontool layout <package folder> <set folder>
//     Sorts the package's flat group folders into the per-group, per-size
//     layout of the "content" resources, checks the counts against the
//     catalogue, copies the licence and writes content.qrc for rcc.
//   icontool render <icon table> <set folder> <output folder>
//     Draws the window and action icons named in the table from glyphs of the
//     laid-out set, as PNG files under the table's names.
//
// Exits with 1 and a message on the first thing that is not as expected, so
// the build stops rather than compiling an incomplete set.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <stdexcept>

#include "gui/content/iconcatalogue.h"

namespace {

using namespace content::icons;

constexpr char QrcFileName[] = "content.qrc";
constexpr char LicenseFileName[] = "LICENSE";

// The package names the audiovisual group "av"; every other group folder has
// the catalogue's name.
QString packageFolder(const GroupEntry &entry)
{
    return entry.group == Audiovisual ? QStringLiteral("av") : QString::fromLatin1(entry.directory);
}

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

void createFolderOf(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        fail(QStringLiteral("cannot create the folder of %1").arg(path));
}

void copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        fail(QStringLiteral("cannot copy %1 to %2").arg(from, to));
}

QString productionFolder(const QString &root, const QString &group)
{
    return root + QLatin1Char('/') + group + QString::fromLatin1(ProductionDirectory);
}

// The size folder of a package file: the last number before "px" (the few
// 26x24 drawings belong to 24 px); empty for a name without a size.
QString sizeDirectoryOf(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("_(?:\\d+x)?(\\d+px)\\.svg$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

int sizeIndexOf(const QString &directory)
{
    for (const SizeEntry &entry : Sizes) {
        if (directory == QLatin1String(entry.directory))
            return entry.size;
    }
    return -1;
}

void layout(const QString &package, const QString &set)
{
    QDir(set).removeRecursively();
    QStringList resources;
    for (const GroupEntry &group : Groups) {
        const QString source = productionFolder(package, packageFolder(group));
        const QStringList files = QDir(source).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
        std::array<int, SizeCount> counts{};
        for (const QString &file : files) {
            const QString sizeDirectory = sizeDirectoryOf(file);
            const int size = sizeIndexOf(sizeDirectory);
            if (size < 0)
                continue; // a size the catalogue does not know (the one 12 px drawing)
            if (!offersSize(group.group, size))
                fail(QStringLiteral("%1%2 is in a size the catalogue does not offer").arg(source, file));
            const QString relative = QString::fromLatin1(group.directory) +
                                     QString::fromLatin1(ProductionDirectory) + sizeDirectory +
                                     QLatin1Char('/') + file;
            const QString target = set + QLatin1Char('/') + relative;
            createFolderOf(target);
            copyFile(source + file, target);
            resources << relative;
            ++counts[size];
        }
        if (counts != group.iconCounts) {
            QStringList found;
            for (int count : counts)
                found << QString::number(count);
            fail(QStringLiteral("group %1 has %2 icons per size in %3, not what the catalogue lists")
                     .arg(QLatin1String(group.directory), found.join(QLatin1Char('/')), source));
        }
    }
    copyFile(package + QLatin1Char('/') + QLatin1String(LicenseFileName),
             set + QLatin1Char('/') + QLatin1String(LicenseFileName));
    resources << QLatin1String(LicenseFileName);

    // rcc reads the files relative to the .qrc, which sits at the set's root.
    QString prefix = QString::fromLatin1(ResourceRoot).mid(1);
    prefix.chop(1);
    QString qrc;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"" << prefix << "\">\n";
    for (const QString &resource : std::as_const(resources))
        out << "    <file>" << resource << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    out.flush();
    writeFile(set + QLatin1Char('/') + QLatin1String(QrcFileName), qrc.toUtf8());
}

// One row of the icon table: the picture's name below ":icons/" (its first
// folder gives its pixel size, "32x32"), a glyph "<group>/<name>" of the set
// and its colour, and optionally a smaller badge glyph and colour drawn into
// its lower right corner.
struct IconRow
{
    QString name;
    QString glyph;
    QColor colour;
    QString badge;
    QColor badgeColour;
};

QColor colourOf(const QString &text, const QString &line)
{
    const QColor colour = QColor::fromString(text);
    if (!colour.isValid())
        fail(QStringLiteral("no colour %1 in: %2").arg(text, line));
    return colour;
}

QList<IconRow> readTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read %1").arg(path));
    QList<IconRow> rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (fields.size() != 3 && fields.size() != 5)
            fail(
                QStringLiteral("a row holds a name, a glyph, a colour and perhaps a badge and its colour: %1")
                    .arg(line));
        IconRow row{fields[0], fields[1], colourOf(fields[2], line), QString(), QColor()};
        if (fields.size() == 5) {
            row.badge = fields[3];
            row.badgeColour = colourOf(fields[4], line);
        }
        rows << row;
    }
    return rows;
}

int pixelSizeOf(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)x\\1/"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        fail(QStringLiteral("%1 does not begin with a size folder such as 32x32/").arg(name));
    return match.captured(1).toInt();
}

// The largest drawing of the glyph, so small pictures are scaled down.
QString glyphFile(const QString &set, const QString &glyph)
{
    const int slash = glyph.indexOf(QLatin1Char('/'));
    const QString group = glyph.left(slash);
    const QString name = glyph.mid(slash + 1);
    for (auto size = Sizes.rbegin(); size != Sizes.rend(); ++size) {
        const QString directory = QLatin1String(size->directory);
        const QString path = productionFolder(set, group) + directory + QLatin1Char('/') +
                             QStringLiteral("ic_") + name + QLatin1Char('_') + directory +
                             QStringLiteral(".svg");
        if (QFileInfo::exists(path))
            return path;
    }
    fail(QStringLiteral("the set has no glyph %1").arg(glyph));
}

// The glyph in one colour: the set draws in black on transparent, so the
// colour is laid over the drawing's own coverage.
QImage drawGlyph(const QString &set, const QString &glyph, const QColor &colour, int pixels)
{
    QSvgRenderer renderer(glyphFile(set, glyph));
    if (!renderer.isValid())
        fail(QStringLiteral("the drawing of %1 does not load").arg(glyph));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

void render(const QString &tablePath, const QString &set, const QString &output)
{
    // The badge takes the lower right 9/16 of the picture and clears a rim
    // around itself, so it reads apart from the glyph below.
    constexpr qreal BadgeShare = 9.0 / 16.0;
    constexpr qreal RimShare = 1.0 / 16.0;
    for (const IconRow &row : readTable(tablePath)) {
        const int pixels = pixelSizeOf(row.name);
        QImage image = drawGlyph(set, row.glyph, row.colour, pixels);
        if (!row.badge.isEmpty()) {
            const qreal side = pixels * BadgeShare;
            const QRectF badge(pixels - side, pixels - side, side, side);
            const qreal rim = pixels * RimShare;
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawEllipse(badge.adjusted(-rim, -rim, rim, rim));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(badge, drawGlyph(set, row.badge, row.badgeColour, qRound(side)));
        }
        if (!hasInk(image))
            fail(QStringLiteral("%1 came out empty").arg(row.name));
        const QString target = output + QLatin1Char('/') + row.name;
        createFolderOf(target);
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            fail(QStringLiteral("cannot write %1").arg(target));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    try {
        if (arguments.size() == 3 && arguments[0] == QLatin1String("layout")) {
            layout(arguments[1], arguments[2]);
        } else if (arguments.size() == 4 && arguments[0] == QLatin1String("render")) {
            render(arguments[1], arguments[2], arguments[3]);
        } else {
            std::fputs("usage: icontool layout <package folder> <set folder>\n"
                       "       icontool render <icon table> <set folder> <output folder>\n",
                       stderr);
            return 1;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "icontool: %s\n", error.what());
        return 1;
    }
    return 0;
}
