/*
 * Holds the seven condition pages of a create key wizard and turns their fields into the values a
 * key stores. A derived wizard sets up the window, adds the pages through addConditionPages and
 * later calls writeConditions, which collects the values through the private helpers here. The
 * fields are read afresh on each call, so the result follows the user's current choices. The pages
 * must have been added by then, because a wizard knows a page's fields only after addPage.
 */
#include "product/client/wizard/createkeywizard.h"

#include <QDateTime>
#include <QIcon>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "core/lib/registry.h"
#include "core/proxy/publicuser.h"
#include "database/lib/dbtimestamp.h"
#include "gui/content/iconcache.h"
#include "product/client/wizard/keyconditionvalues.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivedayswizardpage.h"
#include "product/client/wizard/selectactivehourswizardpage.h"
#include "product/client/wizard/selectactivemonthswizardpage.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "product/client/wizard/selectexpirationdatewizardpage.h"
#include "product/client/wizard/selectpasscodewizardpage.h"
#include "product/client/wizard/selectsessiondurationwizardpage.h"
#include "security/cryptographer.h"

// The pages are created as children of the wizard, which deletes them; they are not part of its
// sequence until addConditionPages runs.
CreateKeyWizard::CreateKeyWizard(QWidget *parent)
    : QWizard(parent)
    , m_activeStatusPage(new SelectActiveStatusWizardPage(this))
    , m_activeMonthsPage(new SelectActiveMonthsWizardPage(this))
    , m_activeDaysPage(new SelectActiveDaysWizardPage(this))
    , m_activeHoursPage(new SelectActiveHoursWizardPage(this))
    , m_sessionDurationPage(new SelectSessionDurationWizardPage(this))
    , m_expirationDatePage(new SelectExpirationDateWizardPage(this))
    , m_passcodePage(new SelectPasscodeWizardPage(this))
{
}

CreateKeyWizard::~CreateKeyWizard() = default;

void CreateKeyWizard::accept()
{
    QDialog::accept();
}

void CreateKeyWizard::setUpWindow(const QString &title, const char *icon)
{
    setWindowTitle(title);
    setWindowIcon(iconcache::Icon(icon));
    setMinimumWidth(MinimumWidth);
    setMinimumHeight(MinimumHeight);
    setWizardStyle(QWizard::ModernStyle);
}

// The order of the calls is the order of display, since addPage gives each page a higher id than
// the last. Pages that a derived wizard adds before or after this call come before or after these
// seven.
void CreateKeyWizard::addConditionPages()
{
    addPage(m_activeStatusPage);
    addPage(m_activeMonthsPage);
    addPage(m_activeDaysPage);
    addPage(m_activeHoursPage);
    addPage(m_sessionDurationPage);
    addPage(m_expirationDatePage);
    addPage(m_passcodePage);
}

SelectActiveStatusWizardPage *CreateKeyWizard::getSelectActiveStatusWizardPage() const
{
    return m_activeStatusPage;
}

SelectActiveMonthsWizardPage *CreateKeyWizard::getSelectActiveMonthsWizardPage() const
{
    return m_activeMonthsPage;
}

SelectActiveDaysWizardPage *CreateKeyWizard::getSelectActiveDaysWizardPage() const
{
    return m_activeDaysPage;
}

SelectActiveHoursWizardPage *CreateKeyWizard::getSelectActiveHoursWizardPage() const
{
    return m_activeHoursPage;
}

SelectSessionDurationWizardPage *CreateKeyWizard::getSelectSessionDurationWizardPage() const
{
    return m_sessionDurationPage;
}

SelectExpirationDateWizardPage *CreateKeyWizard::getSelectExpirationDateWizardPage() const
{
    return m_expirationDatePage;
}

SelectPasscodeWizardPage *CreateKeyWizard::getSelectPasscodeWizardPage() const
{
    return m_passcodePage;
}

// An unknown field name yields an invalid QVariant, which the callers' conversions turn into
// false, 0 or an empty text.
QVariant CreateKeyWizard::fieldValue(const char *name) const
{
    return field(QString::fromLatin1(name));
}

vuka::data::User CreateKeyWizard::grantingUser()
{
    return PublicUser(Registry::instance().getUser());
}

// Universal time at the moment of the call, so a key is dated when its conditions are written, not
// when the wizard opened.
std::string CreateKeyWizard::creationDate()
{
    return DbTimestamp(boost::posix_time::microsec_clock::universal_time()).toDbString();
}

// Month bits 1 to 12 follow the month fields; weekday bit 13 is Sunday, 14
// to 19 Monday to Saturday, while the weekday fields start on Monday.
bool CreateKeyWizard::activeBit(int bit) const
{
    if (bit <= KeyProxy::ActiveDuringDecember)
        return fieldValue(keywizardfields::Months[bit - KeyProxy::ActiveDuringJanuary]).toBool();
    // Monday gives (14 - 14 + 7) % 7 = 0, Saturday 12 % 7 = 5 and Sunday (13 - 14 + 7) % 7 = 6,
    // the last field. Without the 7, Sunday would index -1.
    const int fromMonday = (bit - KeyProxy::ActiveOnMonday + 7) % 7;
    return fieldValue(keywizardfields::Weekdays[fromMonday]).toBool();
}

void CreateKeyWizard::activeWindow(std::string &from, std::string &to, std::string &region) const
{
    // Restricted hours that form no window, such as 17:00 to 09:00 or hours without a region, fall
    // back to the unrestricted window, so all three texts are always set together.
    const keyconditions::ActiveWindow window =
        keyconditions::StoredActiveWindow(fieldValue(keywizardfields::RestrictedHours).toBool(),
                                          fieldValue(keywizardfields::FromTime).toTime(),
                                          fieldValue(keywizardfields::ToTime).toTime(),
                                          fieldValue(keywizardfields::Region).toString())
            .value_or(keyconditions::UnrestrictedWindow());
    from = window.from;
    to = window.to;
    region = window.region;
}

// Empty when the passcode field is not valid, which the summary reads as no passcode. Otherwise
// the key gets the encoded hash, not the passcode itself.
std::string CreateKeyWizard::password() const
{
    if (!fieldValue(keywizardfields::PasscodeIsValid).toBool())
        return std::string();
    const Cryptographer *cryptographer = Cryptographer::instance();
    const std::string passcode = fieldValue(keywizardfields::Passcode).toString().toStdString();
    return cryptographer->encodePassword(cryptographer->hashPassword(passcode));
}

// Unit 0 is minutes, so 15 with unit 0 gives 900 seconds. The confirmation page reads the same
// unit field and has to agree.
int CreateKeyWizard::sessionDuration() const
{
    return keyconditions::SessionDurationSeconds(fieldValue(keywizardfields::RestrictedDuration).toBool(),
                                                 fieldValue(keywizardfields::DurationSpinBox).toInt(),
                                                 fieldValue(keywizardfields::DurationComboBox).toInt());
}

std::string CreateKeyWizard::expirationDate() const
{
    return keyconditions::ExpirationDate(fieldValue(keywizardfields::ExpirationDateCalendar).toDate());
}
