/*
 * Converts resources, variants, names, timestamps and typed codes into the forms callers need, and
 * prepares the runtime folder. The functions keep no state between calls. Input that cannot be
 * used comes back as an empty text or an invalid QDateTime, so callers test the result.
 * ProvideRuntimeDirectory() instead changes the process environment, or returns without a word.
 */
#include "core/lib/utils.h"

#include <algorithm>

#include "core/lib/linguist.h"

#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QTemporaryFile>
#include <QTime>

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace utils {

QString CopyResourceToTempororyFile(const QString &resource, QTemporaryFile &file, QString *reason)
{
    // Reports the device's error if the caller asked for it, and yields the empty text that stands
    // for failure.
    const auto failed = [reason](const QFileDevice &device) {
        if (reason != nullptr)
            *reason = device.errorString();
        return QString();
    };
    if (resource.isEmpty())
        return QString();
    if (!file.open())
        return failed(file);
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return failed(source);
    // QTemporaryFile has a file name only once it is open, so the path is read after open().
    const QString path = QDir::toNativeSeparators(file.fileName());

    // The text with every line ended by one line feed, the bytes otherwise
    // as they are.
    QByteArray text = source.readAll();
    source.close();
    text.replace("\r\n", "\n");
    // An empty resource stays empty instead of becoming a single line feed.
    if (!text.isEmpty() && !text.endsWith('\n'))
        text.append('\n');
    // A write cut short says why only when the next one fails.
    qint64 written = 0;
    // write() may take fewer bytes than offered, so each round goes on from the first byte not yet
    // taken; zero or an error ends the loop.
    while (written < text.size()) {
        const qint64 done = file.write(text.constData() + written, text.size() - written);
        if (done <= 0)
            break;
        written += done;
    }
    // QFile buffers its writes, so a full disk may show only in flush().
    if (written != text.size() || !file.flush()) {
        // A full disk or a file-size limit: the part written goes.
        failed(file);
        // The reason is taken before this call, since remove() can reset the file's error text.
        file.remove();
        return QString();
    }
    return path;
}

QString GetStringFromVariant(const QVariant &value)
{
    return value.metaType().isValid() &&
                   QMetaType::canConvert(value.metaType(), QMetaType::fromType<QString>())
               ? value.toString()
               : QString();
}

// Each pattern is filled by one arg() call, so a "%1" typed inside a name part
// is kept as it is and not filled in turn.
QString GetFullName(const std::string &firstName, const std::string &middleName, const std::string &lastName)
{
    if (firstName.empty() || lastName.empty())
        return QString();
    const QString first = QString::fromStdString(firstName);
    const QString last = QString::fromStdString(lastName);
    // A pattern of its own avoids a double space: "Ann", "", "Lee" gives "Ann Lee".
    if (middleName.empty())
        return QStringLiteral("%1 %2").arg(first, last);
    return QStringLiteral("%1 %2 %3").arg(first, QString::fromStdString(middleName), last);
}

QString GetAlphabeticalName(const std::string &firstName, const std::string &middleName,
                            const std::string &lastName)
{
    if (firstName.empty() || lastName.empty())
        return QString();
    const QString first = QString::fromStdString(firstName);
    const QString last = QString::fromStdString(lastName);
    if (middleName.empty())
        return QStringLiteral("%1, %2").arg(last, first);
    return QStringLiteral("%1, %2 %3").arg(last, first, QString::fromStdString(middleName));
}

QDateTime GetDateTimeFromStringDateTime(const std::string &text, Qt::TimeSpec timeSpec)
{
    if (text.empty())
        return QDateTime();
    const QString format = Linguist::tr("QDateTimeFormat");
    // The cut drops what follows the format's length, as fromString() accepts no trailing text:
    // with a 19-character format, "2024-03-05 10:20:30.125" loses ".125".
    const QString cut = QString::fromStdString(text).left(format.size());
    // Qt reads two-digit years as 1900 to 1999.
    QDateTime dateTime = QDateTime::fromString(cut, format);
    // Relabels the fields without converting them: 10:20 stays 10:20 in the new specification.
    dateTime.setTimeSpec(timeSpec);
    return dateTime;
}

QPair<QDateTime, QDateTime> DateToDurationUTC(const QDate &date)
{
    // Midnight is taken in local time first: two hours ahead of UTC, 5 March starts at 22:00 on 4
    // March.
    const QDateTime start = QDateTime(date, QTime(0, 0, 0, 0)).toUTC();
    const QDateTime end = start.addDays(1).addMSecs(-1);
    return qMakePair(start, end);
}

std::string CodeWithoutWhiteSpace(const QString &typed)
{
    std::string code = typed.toStdString();
    code.erase(std::remove_if(code.begin(), code.end(),
                              [](unsigned char c) {
                                  // These are all ASCII values, and bytes of a multi-byte UTF-8
                                  // character are 0x80 or above, so no character is cut apart.
                                  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
                                         c == '\r';
                              }),
               code.end());
    return code;
}

void ProvideRuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const uid_t user = ::getuid();
    const passwd *entry = ::getpwuid(user);
    // A user without a password entry gets the number in place of the name.
    const QString name = entry != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString::number(user);
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-") + name);
    ::mkdir(path.constData(), S_IRWXU);
    struct stat found = {};
    // The result of mkdir() is not needed, as a folder from an earlier run is welcome and this
    // test decides. lstat() does not follow a symbolic link, so a link fails the folder test. Mode
    // 0700 passes; 0750 does not.
    if (::lstat(path.constData(), &found) != 0 || !S_ISDIR(found.st_mode) || found.st_uid != user ||
        (found.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return;
    ::setenv("XDG_RUNTIME_DIR", path.constData(), 1);
}

} // namespace utils
