// What the confirmation pages of the create key wizards share: a read-only
// summary, rebuilt each time the page is entered, of the conditions of the
// new key and the users who receive it. Texts come from the page's own
// context through text(); record text is escaped before it enters the HTML.
#pragma once

#include <QList>
#include <QString>
#include <QWizardPage>

#include "securitydescriptor3.pb.h"

class QListWidgetItem;
class QTextEdit;
class QWizard;

class CreateKeyConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    ~CreateKeyConfirmationWizardPage() override;
    void cleanupPage() override;

protected:
    CreateKeyConfirmationWizardPage(QWizard *wizard, const QString &title, const QString &subTitle);

    // The page's text for `key`, from its own translation context.
    virtual QString text(const char *key) const = 0;

    // Active status, months, days, hours, session duration, expiration date,
    // passcode and users, in that order.
    QString conditionsSummary(const vuka::data::SecurityDescriptor &descriptor,
                              const QList<QListWidgetItem *> &users) const;
    void showSummary(const QString &html);

private:
    QTextEdit *m_textEdit;
};
