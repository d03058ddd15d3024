// Build-time tool over the SVG icon set the client compiles in.
//
//   icontool layout <package folder> <set folder>
//     Sorts the package's flat group folders into the per-group, per-size
//     layout of the "content" resources, checks the counts against the
//     catalogue, copies the licence and writes content.qrc for rcc.
//
// Exits with 1 and a message on the first thing that is not as expected, so
// the build stops rather than compiling an incomplete set.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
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

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    try {
        if (arguments.size() == 3 && arguments[0] == QLatin1String("layout")) {
            layout(arguments[1], arguments[2]);
        } else {
            std::fputs("usage: icontool layout <package folder> <set folder>\n", stderr);
            return 1;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "icontool: %s\n", error.what());
        return 1;
    }
    return 0;
}
