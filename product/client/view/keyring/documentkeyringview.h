// The owner's editor of the keys granted on one document: its keyring. New
// keys come from the create-key wizard, one condition at a time from the
// Set wizards; every change goes to the server and shows once its reply
// is back, whichever window sent it.
#pragma once

#include "documentkey3.pb.h"
#include "product/client/view/keyring/documentkeyringpanetreewidget.h"
#include "product/client/view/keyring/documentkeytraits.h"
#include "product/client/view/keyring/keyringwindow.h"

class DocumentKeyringView : public KeyringWindow<DocumentKeyTraits, DocumentKeyringPaneTreeWidget>
{
    Q_OBJECT

public:
    DocumentKeyringView(int documentId, const QString &documentName, QWidget *parent = nullptr);
    ~DocumentKeyringView() override;

    int getDocumentId() const { return m_recordId; }
    QString getDocumentName() const { return m_recordName; }

signals:
    void addDocumentKey(const vuka::data::DocumentKey &documentKey);
    void updateDocumentKey(const vuka::data::DocumentKey &documentKey);
    void revertDocumentKey(const vuka::data::DocumentKey &documentKeyBase);
    void deleteDocumentKey(int userId);

public slots:
    void newKey();
    void setRevision();

protected:
    void keyAdded(const vuka::data::DocumentKey &key) override { emit addDocumentKey(key); }
    void keyUpdated(const vuka::data::DocumentKey &key) override { emit updateDocumentKey(key); }
    void keyReverted(const vuka::data::DocumentKey &baseKey) override { emit revertDocumentKey(baseKey); }
    void keyDeleted(int userId) override { emit deleteDocumentKey(userId); }
    QString deleteQuestion() const override;
    QString deleteQuestionDetail(const QString &granteeName) const override;

private:
    QAction *m_newAction;
    QAction *m_setRevisionAction;
};
