// Small shared helpers: copying a compiled-in resource to a temporary file,
// texts made from variants, person names and database timestamps, typed
// authorization codes, and the process's runtime folder.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QVariant>

#include <string>

class QTemporaryFile;

namespace utils {

// The native path of `file` holding a copy of `resource` with LF line ends,
// or an empty text when either cannot be opened or the copy cannot be
// written whole; `reason` then says why, and no part of a copy is left on
// the disk. `file` stays open when the copy was made.
QString CopyResourceToTempororyFile(const QString &resource, QTemporaryFile &file, QString *reason = nullptr);

QString GetStringFromVariant(const QVariant &value);

// "First Middle Last"; empty when the first or the last name is.
QString GetFullName(const std::string &firstName, const std::string &middleName, const std::string &lastName);
// "Last, First Middle"; empty when the first or the last name is.
QString GetAlphabeticalName(const std::string &firstName, const std::string &middleName,
                            const std::string &lastName);

// Reads a database timestamp text (its fraction dropped) as calendar fields in `timeSpec`.
QDateTime GetDateTimeFromStringDateTime(const std::string &text, Qt::TimeSpec timeSpec);

// The first and the last millisecond, in UTC, of the local calendar day `date`.
QPair<QDateTime, QDateTime> DateToDurationUTC(const QDate &date);

// An authorization code as typed, in UTF-8, with every blank, tab, line feed,
// vertical tab, form feed and carriage return taken out wherever it stands.
std::string CodeWithoutWhiteSpace(const QString &typed);

// When the environment names no runtime folder (XDG_RUNTIME_DIR; a log-in
// through su, a container), names the one Qt would pick in the temporary
// folder, made when missing; Qt otherwise says at start-up that it picked one
// itself. Kept only when it is a folder of the user's own that nobody else
// may use: otherwise Qt is left to find it and say what is wrong. Called
// before the application object is made.
void ProvideRuntimeDirectory();

} // namespace utils
