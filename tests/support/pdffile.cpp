/*
 * Both questions go through run(), which finds a poppler tool on the search path, waits for it to
 * end and hands back its standard output. Failures are recorded there, and `ran` tells a tool that
 * succeeded from one that did not.
 */
#include "support/pdffile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

namespace pdffile {

namespace {

// What the poppler tool `name` prints for `arguments`.
QString run(const char *name, const QStringList &arguments, bool &ran)
{
    ran = false;
    const QString tool = QStandardPaths::findExecutable(QLatin1String(name));
    if (tool.isEmpty()) {
        ADD_FAILURE() << name << " (poppler-utils) is not installed";
        return QString();
    }
    QProcess process;
    process.start(tool, arguments);
    // Also false when the tool could not be started or is still running after 30 seconds.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << name << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    ran = true;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString Text(const QString &path)
{
    bool ran = false;
    // The final "-" makes pdftotext write to standard output instead of a file.
    return run("pdftotext", {QStringLiteral("-layout"), path, QStringLiteral("-")}, ran);
}

int Pages(const QString &path)
{
    bool ran = false;
    const QString info = run("pdfinfo", {path}, ran);
    // A line "Pages:          3" gives 3.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return ran && pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

} // namespace pdffile
