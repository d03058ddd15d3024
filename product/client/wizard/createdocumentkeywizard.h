// The wizard with which the owner of a document grants keys on it: the key's
// conditions, the users who receive it, and a confirmation. It hands back one
// key per chosen user; the caller sends them.
#pragma once

#include <QList>
#include <QString>

#include "documentkey3.pb.h"
#include "product/client/wizard/createkeywizard.h"

class CreateDocumentKeyConfirmationWizardPage;
class CreateDocumentKeyIntroductionWizardPage;
class SelectActiveDaysWizardPage;
class SelectActiveHoursWizardPage;
class SelectActiveMonthsWizardPage;
class SelectActiveStatusWizardPage;
class SelectDocumentKeyPermissionsWizardPage;
class SelectDocumentKeyUserWizardPage;
class SelectExpirationDateWizardPage;
class SelectPasscodeWizardPage;
class SelectRevisionWizardPage;
class SelectSessionDurationWizardPage;

class CreateDocumentKeyWizard : public CreateKeyWizard
{
    Q_OBJECT

public:
    CreateDocumentKeyWizard(int documentId, const QString &documentName, QWidget *parent);
    ~CreateDocumentKeyWizard() override;

    // The key's conditions from the current fields, without a grantee.
    vuka::data::DocumentKey documentKey() const;
    // One key per chosen user, in the order of the user page's list.
    QList<vuka::data::DocumentKey> documentKeys() const;

    int getDocumentId() const;
    QString getDocumentName() const;

    CreateDocumentKeyIntroductionWizardPage *getCreateDocumentKeyIntroductionWizardPage() const;
    SelectRevisionWizardPage *getSelectRevisionWizardPage() const;
    SelectDocumentKeyPermissionsWizardPage *getSelectDocumentKeyPermissionsWizardPage() const;
    SelectActiveStatusWizardPage *getSelectActiveStatusWizardPage() const;
    SelectActiveMonthsWizardPage *getSelectActiveMonthsWizardPage() const;
    SelectActiveDaysWizardPage *getSelectActiveDaysWizardPage() const;
    SelectActiveHoursWizardPage *getSelectActiveHoursWizardPage() const;
    SelectSessionDurationWizardPage *getSelectSessionDurationWizardPage() const;
    SelectExpirationDateWizardPage *getSelectExpirationDateWizardPage() const;
    SelectPasscodeWizardPage *getSelectPasscodeWizardPage() const;
    SelectDocumentKeyUserWizardPage *getSelectDocumentKeyUserWizardPage() const;
    CreateDocumentKeyConfirmationWizardPage *getCreateDocumentKeyConfirmationWizardPage() const;

private:
    const int m_documentId;
    const QString m_documentName;
    CreateDocumentKeyIntroductionWizardPage *m_introductionPage;
    SelectRevisionWizardPage *m_revisionPage;
    SelectDocumentKeyPermissionsWizardPage *m_permissionsPage;
    SelectActiveStatusWizardPage *m_activeStatusPage;
    SelectActiveMonthsWizardPage *m_activeMonthsPage;
    SelectActiveDaysWizardPage *m_activeDaysPage;
    SelectActiveHoursWizardPage *m_activeHoursPage;
    SelectSessionDurationWizardPage *m_sessionDurationPage;
    SelectExpirationDateWizardPage *m_expirationDatePage;
    SelectPasscodeWizardPage *m_passcodePage;
    SelectDocumentKeyUserWizardPage *m_userPage;
    CreateDocumentKeyConfirmationWizardPage *m_confirmationPage;
};
