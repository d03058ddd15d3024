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
class SelectDocumentKeyPermissionsWizardPage;
class SelectDocumentKeyUserWizardPage;
class SelectRevisionWizardPage;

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
    SelectDocumentKeyUserWizardPage *getSelectDocumentKeyUserWizardPage() const;
    CreateDocumentKeyConfirmationWizardPage *getCreateDocumentKeyConfirmationWizardPage() const;

private:
    const int m_documentId;
    const QString m_documentName;
    CreateDocumentKeyIntroductionWizardPage *m_introductionPage;
    SelectRevisionWizardPage *m_revisionPage;
    SelectDocumentKeyPermissionsWizardPage *m_permissionsPage;
    SelectDocumentKeyUserWizardPage *m_userPage;
    CreateDocumentKeyConfirmationWizardPage *m_confirmationPage;
};
