// What the create document key and create folder key wizards share: the
// window, and the conditions of a new key read from the condition pages'
// fields. They send nothing; their caller sends the keys after Accepted.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QWizard>
#include <string>

#include "core/proxy/keyproxy.h"
#include "user3.pb.h"

class SelectActiveDaysWizardPage;
class SelectActiveHoursWizardPage;
class SelectActiveMonthsWizardPage;
class SelectActiveStatusWizardPage;
class SelectExpirationDateWizardPage;
class SelectPasscodeWizardPage;
class SelectSessionDurationWizardPage;

class CreateKeyWizard : public QWizard
{
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 800;
    static constexpr int MinimumHeight = 600;

    ~CreateKeyWizard() override;
    void accept() override;

    // The condition pages both wizards show, in the order they are added.
    SelectActiveStatusWizardPage *getSelectActiveStatusWizardPage() const;
    SelectActiveMonthsWizardPage *getSelectActiveMonthsWizardPage() const;
    SelectActiveDaysWizardPage *getSelectActiveDaysWizardPage() const;
    SelectActiveHoursWizardPage *getSelectActiveHoursWizardPage() const;
    SelectSessionDurationWizardPage *getSelectSessionDurationWizardPage() const;
    SelectExpirationDateWizardPage *getSelectExpirationDateWizardPage() const;
    SelectPasscodeWizardPage *getSelectPasscodeWizardPage() const;

protected:
    explicit CreateKeyWizard(QWidget *parent);
    void setUpWindow(const QString &title, const char *icon);
    // Adds the condition pages, from active status to passcode.
    void addConditionPages();
    QVariant fieldValue(const char *name) const;
    // The logged-on user as a key's owner: the id and the names only, never
    // the hashed user name or the encoded password of the registry's record.
    static vuka::data::User grantingUser();
    // The user picked on the user page as the key's grantee: the id and the
    // three names only (an absent name as the empty text). The picker's record
    // also holds the hashed user name and the e-mail address, which a key that
    // another user reads must not carry.
    template <typename Writer>
    static void setGrantee(Writer &writer, const vuka::data::User &picked)
    {
        writer.setUserId(picked.user_id());
        writer.setUserLastName(picked.user_last_name());
        writer.setUserFirstName(picked.user_first_name());
        writer.setUserMiddleName(picked.user_middle_name());
    }

    // Description, properties, creation date, active word and window, audits,
    // passcode, session duration and expiration; the permissions are the
    // caller's, the descriptor is made by the writer.
    template <typename Writer>
    void writeConditions(Writer &writer) const
    {
        writer.setDescription(std::string());
        writer.setProperties(0);
        writer.setCreationDate(creationDate());
        writer.setActive(KeyProxy::ActiveMaster, fieldValue("active").toBool());
        for (int bit = KeyProxy::ActiveDuringJanuary; bit <= KeyProxy::ActiveOnSaturday; ++bit)
            writer.setActive(static_cast<KeyProxy::Active>(bit), activeBit(bit));
        std::string from;
        std::string to;
        std::string region;
        activeWindow(from, to, region);
        writer.setActiveFrom(from);
        writer.setActiveTo(to);
        writer.setActiveRegion(region);
        // Present and 0: no audit records for this key.
        writer.setAudit(KeyProxy::AuditSeverity1, false);
        writer.setPassword(password());
        writer.setSessionDuration(sessionDuration());
        writer.setExpirationDate(expirationDate());
    }

private:
    SelectActiveStatusWizardPage *m_activeStatusPage;
    SelectActiveMonthsWizardPage *m_activeMonthsPage;
    SelectActiveDaysWizardPage *m_activeDaysPage;
    SelectActiveHoursWizardPage *m_activeHoursPage;
    SelectSessionDurationWizardPage *m_sessionDurationPage;
    SelectExpirationDateWizardPage *m_expirationDatePage;
    SelectPasscodeWizardPage *m_passcodePage;

    static std::string creationDate();
    bool activeBit(int bit) const;
    void activeWindow(std::string &from, std::string &to, std::string &region) const;
    std::string password() const;
    int sessionDuration() const;
    std::string expirationDate() const;
};
