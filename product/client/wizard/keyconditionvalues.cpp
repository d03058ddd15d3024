/*
 * Converts the picked hours, session length and day into the forms a key stores, without keeping
 * any state. Choices that cannot be stored come back as nothing, 0 or an empty text.
 */
#include "product/client/wizard/keyconditionvalues.h"

#include "database/lib/dbtimestamp.h"

namespace keyconditions {

namespace {

constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;

} // namespace

ActiveWindow UnrestrictedWindow()
{
    return ActiveWindow{DbTimestamp::m_Midnight, DbTimestamp::m_Midnight, std::string()};
}

bool IsActiveWindow(const QTime &from, const QTime &to)
{
    // Equal ends and windows across midnight, such as 22:00 to 06:00, are refused.
    return from.isValid() && to.isValid() && from < to;
}

std::optional<ActiveWindow> StoredActiveWindow(bool restricted, const QTime &from, const QTime &to,
                                               const QString &region)
{
    if (!restricted)
        return UnrestrictedWindow();
    if (!IsActiveWindow(from, to) || region.isEmpty())
        return std::nullopt;
    return ActiveWindow{from.toString(QStringLiteral("hh:mm:ss")).toStdString(),
                        to.toString(QStringLiteral("hh:mm:ss")).toStdString(), region.toStdString()};
}

int SessionDurationSeconds(bool restricted, int count, int unit)
{
    if (!restricted || count <= 0)
        return 0;
    // 30 with unit 0 gives 1800, and 2 with unit 1 gives 7200.
    return count * (unit == 0 ? SecondsPerMinute : SecondsPerHour);
}

std::string ExpirationDate(const QDate &date)
{
    if (!date.isValid())
        return std::string();
    // A valid QDate may still be outside what DbTimestamp accepts, hence the second check.
    const DbTimestamp timestamp(date.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 00:00:00");
    if (!timestamp.isValid())
        return std::string();
    return timestamp.toDbString();
}

QDateTime ExpirationInstant(const QDate &date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

} // namespace keyconditions
