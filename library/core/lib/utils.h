// Small shared helpers: copying a compiled-in resource to a temporary file,
// texts made from variants, person names and database timestamps, and typed
// authorization codes.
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
// or an empty text when either cannot be opened. `file` stays open.
QString CopyResourceToTempororyFile(const QString &resource, QTemporaryFile &file);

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

} // namespace utils
