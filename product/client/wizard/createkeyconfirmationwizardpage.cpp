/*
 * Builds the HTML summary of a new key for a read-only text box. A derived page supplies the
 * wording through text(), gets the summary from conditionsSummary and displays it with
 * showSummary. The active word, hours and passcode are read from the descriptor, so they appear as
 * the key holds them; the session length and expiration date are shown from the wizard's fields,
 * in the form the user picked.
 */
#include "product/client/wizard/createkeyconfirmationwizardpage.h"

#include <QDate>
#include <QListWidgetItem>
#include <QLocale>
#include <QPixmap>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>
#include <QWizard>

#include "core/lib/linguist.h"
#include "core/proxy/keyproxy.h"
#include "database/lib/dbtimestamp.h"
#include "gui/list/listitem.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/textdoor.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/wizardicons.h"
#include "schema/metatypes.h"
#include "user3.pb.h"

namespace {

// Only the entries and the closing tag are here, so the text put before the entries has to open
// the list.
constexpr char ListEntry[] = "<li>%1</li>";
constexpr char ListEnd[] = "</ul>";

// Month bits from January, with their names in the Linguist context.
constexpr const char *MonthNames[] = {
    QT_TRANSLATE_NOOP("Linguist", "January"),   QT_TRANSLATE_NOOP("Linguist", "February"),
    QT_TRANSLATE_NOOP("Linguist", "March"),     QT_TRANSLATE_NOOP("Linguist", "April"),
    QT_TRANSLATE_NOOP("Linguist", "May"),       QT_TRANSLATE_NOOP("Linguist", "June"),
    QT_TRANSLATE_NOOP("Linguist", "July"),      QT_TRANSLATE_NOOP("Linguist", "August"),
    QT_TRANSLATE_NOOP("Linguist", "September"), QT_TRANSLATE_NOOP("Linguist", "October"),
    QT_TRANSLATE_NOOP("Linguist", "November"),  QT_TRANSLATE_NOOP("Linguist", "December")};

// Pairs bit and name because the days are shown in another order than their bits; the month table
// needs no pairs, as its index is the offset from January's bit.
struct Weekday
{
    int bit;
    const char *name;
};
// Listed from Monday; the bits run from Sunday.
constexpr Weekday Weekdays[] = {{KeyProxy::ActiveOnMonday, QT_TRANSLATE_NOOP("Linguist", "Monday")},
                                {KeyProxy::ActiveOnTuesday, QT_TRANSLATE_NOOP("Linguist", "Tuesday")},
                                {KeyProxy::ActiveOnWednesday, QT_TRANSLATE_NOOP("Linguist", "Wednesday")},
                                {KeyProxy::ActiveOnThursday, QT_TRANSLATE_NOOP("Linguist", "Thursday")},
                                {KeyProxy::ActiveOnFriday, QT_TRANSLATE_NOOP("Linguist", "Friday")},
                                {KeyProxy::ActiveOnSaturday, QT_TRANSLATE_NOOP("Linguist", "Saturday")},
                                {KeyProxy::ActiveOnSunday, QT_TRANSLATE_NOOP("Linguist", "Sunday")}};

// Position 0 is the lowest bit: in the word 6, bits 1 and 2 are set and bit 0 is not. The position
// must stay below 32, the width of the word.
bool hasBit(std::uint32_t word, int bit)
{
    return (word >> bit) & 1U;
}

// Puts the text in as HTML, unescaped, so record text must be escaped before it comes here.
QString listEntry(const QString &text)
{
    return QString::fromLatin1(ListEntry).arg(text);
}

// Turns "13:30:00" into "1:30 PM" and "00:00:00" into "12:00 AM". A text in another form gives an
// invalid time and so an empty string.
QString displayTime(const std::string &stored)
{
    return QTime::fromString(QString::fromStdString(stored), QStringLiteral("hh:mm:ss"))
        .toString(QStringLiteral("h:mm AP"));
}

} // namespace

CreateKeyConfirmationWizardPage::CreateKeyConfirmationWizardPage(QWizard *wizard, const QString &title,
                                                                 const QString &subTitle)
    : QWizardPage(wizard)
    , m_textEdit(new QTextEdit(this))
{
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::SignalFlagCheckered)));
    m_textEdit->setReadOnly(true);
    m_textEdit->setFocusPolicy(Qt::NoFocus);
    textdoor::Close(*m_textEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_textEdit);
}

CreateKeyConfirmationWizardPage::~CreateKeyConfirmationWizardPage() = default;

// The base class would reset the page's fields when the user goes back; the empty body prevents
// that.
void CreateKeyConfirmationWizardPage::cleanupPage() {}

void CreateKeyConfirmationWizardPage::showSummary(const QString &html)
{
    m_textEdit->setHtml(html);
}

QString CreateKeyConfirmationWizardPage::conditionsSummary(const vuka::data::SecurityDescriptor &descriptor,
                                                           const QList<QListWidgetItem *> &users) const
{
    const std::uint32_t active = descriptor.active();
    QString html = text(hasBit(active, KeyProxy::ActiveMaster) ? "TranslationE" : "TranslationD");

    QString months;
    // Month 0 is January, so March is month 2, two bits above January's. With no month set, a
    // single text replaces the heading and the list.
    for (int month = 0; month < 12; ++month)
        if (hasBit(active, KeyProxy::ActiveDuringJanuary + month))
            months += listEntry(Linguist::tr(MonthNames[month]));
    html += months.isEmpty() ? text("TranslationF") : text("TranslationG") + months + ListEnd;

    QString days;
    for (const Weekday &day : Weekdays)
        if (hasBit(active, day.bit))
            days += listEntry(Linguist::tr(day.name));
    html += days.isEmpty() ? text("TranslationH") : text("TranslationI") + days + ListEnd;

    // The hours the key really has: restricted hours that were out of order
    // or without a region were dropped from the key.
    const bool restricted = descriptor.active_from() != DbTimestamp::m_Midnight ||
                            descriptor.active_to() != DbTimestamp::m_Midnight;
    // Midnight at both ends is the unrestricted form, so one end off midnight is enough: 00:00:00
    // to 08:00:00 counts as restricted.
    html += restricted ? text("TranslationK")
                             .arg(displayTime(descriptor.active_from()), displayTime(descriptor.active_to()))
                       : text("TranslationJ");

    // The descriptor tells whether there is a limit, but in seconds: 7200 could be 2 hours or 120
    // minutes. The fields still have the count and unit as picked.
    if (descriptor.session_duration() != 0) {
        const QString count = QString::number(field(keywizardfields::DurationSpinBox).toUInt());
        const bool hours = field(keywizardfields::DurationComboBox).toUInt() != 0;
        html += text("TranslationO").arg(count, Linguist::tr(hours ? "hours" : "minutes"));
    } else {
        html += text("TranslationN");
    }

    const QDate date = field(keywizardfields::ExpirationDateCalendar).toDate();
    // Days from today's local date: 0 is today, 1 is tomorrow, and June 3 to June 10 gives 7, the
    // number the last text shows.
    const qint64 ahead = QDate::currentDate().daysTo(date);
    const QString shown = QLocale(QLocale::English).toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
    if (ahead == 0)
        html += text("TranslationQ").arg(shown);
    else if (ahead == 1)
        html += text("TranslationR").arg(shown);
    else
        html += text("TranslationS").arg(shown, QString::number(ahead));

    // Tells only whether a passcode is set; an empty password means none.
    html += text(descriptor.password().empty() ? "TranslationT" : "TranslationU");

    if (users.isEmpty())
        return html + text("TranslationV");
    html += text("TranslationW");
    for (const QListWidgetItem *item : users) {
        const auto user = listitem::GetRecord<vuka::data::User>(*item, ItemRole::User);
        // Each part of the name on its own, filled in one pass.
        const QString name =
            QStringLiteral("%1, %2 %3")
                .arg(outsidetext::Name(QString::fromStdString(user.user_last_name()), Qt::RichText),
                     outsidetext::Name(QString::fromStdString(user.user_first_name()), Qt::RichText),
                     outsidetext::Name(QString::fromStdString(user.user_middle_name()), Qt::RichText));
        html += listEntry(name);
    }
    return html + ListEnd;
}
