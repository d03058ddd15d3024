/*
 * Turns criteria rows into string filters on a protobuf request, and turns timestamps and failed
 * verdicts into text for the user. appendFilters() reads a row, looks up the field number for its
 * subject and predicate, and adds the value through protobuf reflection, so one routine serves
 * different request types. A row that yields no field or no value is skipped silently, and the
 * remaining rows still count.
 */
#include "gui/dialog/searchfilters.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QStandardItemModel>

#include "core/lib/modal.h"
#include "database/lib/dbtimestamp.h"
#include "gui/dialog/searchcriteriaroles.h"
#include "gui/rules/replyfailure.h"
#include "schema/searchvalue.h"

namespace searchfilters {

namespace {

struct Row
{
    int subject = 0;
    int predicate = 0;
    QString text;
    QDate date;
};

// A role the model does not hold converts to 0, an empty string or an invalid date. A row without
// any data therefore reads as subject 0, predicate 0 with no text, and filterValue() gives it no
// value.
Row readRow(const QStandardItemModel &criteria, int row)
{
    const QModelIndex index = criteria.index(row, 0);
    Row values;
    values.subject = index.data(SearchCriteriaRole::Subject).toInt();
    values.predicate = index.data(SearchCriteriaRole::Predicate).toInt();
    values.text = index.data(SearchCriteriaRole::Text).toString();
    values.date = index.data(SearchCriteriaRole::Date).toDate();
    return values;
}

// The value a row sends, or empty when the row is skipped.
std::string filterValue(const Subject &subject, const Row &row)
{
    switch (subject.kind) {
    case Kind::Comparison:
    case Kind::Content:
        if (row.text.isEmpty())
            return std::string();
        // The limit is meant for the UTF-8 bytes of the text, not its characters, so a text with
        // accented letters reaches it sooner.
        return searchvalue::cutUtf8(row.text.toStdString(), subject.maxBytes);
    case Kind::Date:
        return localMidnightUtc(row.date);
    }
    return std::string();
}

} // namespace

// The stored day is the user's own day, so it is converted from local time. In a zone two hours
// ahead of UTC, 2024-06-10 becomes 2024-06-09 22:00:00 before DbTimestamp produces the database
// text.
std::string localMidnightUtc(const QDate &date)
{
    if (!date.isValid())
        return std::string();
    const QDateTime midnight(date, QTime(0, 0), Qt::LocalTime);
    const QString iso = midnight.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const DbTimestamp timestamp(iso.toStdString());
    if (!timestamp.isValid())
        return std::string();
    return timestamp.toDbString();
}

void appendFilters(const QStandardItemModel &criteria, const std::vector<Subject> &subjects, int requestIndex,
                   google::protobuf::Message &request)
{
    const google::protobuf::Descriptor *descriptor = request.GetDescriptor();
    const google::protobuf::Reflection *reflection = request.GetReflection();
    for (int row = 0; row < criteria.rowCount(); ++row) {
        const Row values = readRow(criteria, row);
        // Both indexes come from the model and are used unchecked as array positions just below,
        // so a row out of range has to be left out here.
        if (values.subject < 0 || values.subject >= static_cast<int>(subjects.size()) ||
            values.predicate < 0 || values.predicate >= MaxPredicates)
            continue;
        const Subject &subject = subjects[static_cast<std::size_t>(values.subject)];
        const int number =
            subject
                .fields[static_cast<std::size_t>(requestIndex)][static_cast<std::size_t>(values.predicate)];
        // The lookup gives null for a number the request type does not define, and such a row is
        // skipped just like one whose predicate has no field.
        const google::protobuf::FieldDescriptor *field = descriptor->FindFieldByNumber(number);
        if (number == 0 || field == nullptr)
            continue;
        const std::string value = filterValue(subject, values);
        // AddString() demands a repeated string field, so each nonzero number in a subject table
        // must name one. Two rows with the same subject and predicate add two values to the same
        // field.
        if (!value.empty())
            reflection->AddString(&request, field, value);
    }
}

QString timestampText(const std::string &dbText)
{
    const DbTimestamp timestamp(dbText);
    if (!timestamp.isValid())
        return QString();
    return QString::fromStdString(timestamp.toLocalRfcString(nullptr));
}

// On failure the message box is run before false is returned, so a caller needs no warning of its
// own.
bool answered(QWidget *parent, const commandreply::Verdict &verdict)
{
    if (verdict.done())
        return true;
    auto *box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("Linguist", "Search"),
                                QCoreApplication::translate("AbstractSearchDialog", "SearchFailedWarning"),
                                QMessageBox::Ok, parent);
    box->setInformativeText(replyfailure::Text(verdict, replyfailure::Request::Listing));
    modal::exec(box);
    return false;
}

} // namespace searchfilters
