// The owner's editor of the keys granted on one folder: its keyring. New
// keys come from the create-key wizard, one condition at a time from the
// Set wizards; every change goes to the server and shows once its reply
// is back, whichever window sent it.
#pragma once

#include "folderkey3.pb.h"
#include "product/client/view/keyring/folderkeyringpanetreewidget.h"
#include "product/client/view/keyring/folderkeytraits.h"
#include "product/client/view/keyring/keyringwindow.h"

class FolderKeyringView : public KeyringWindow<FolderKeyTraits, FolderKeyringPaneTreeWidget>
{
    Q_OBJECT

public:
    FolderKeyringView(int folderId, const QString &folderName, QWidget *parent = nullptr);
    ~FolderKeyringView() override;

    int getFolderId() const { return m_recordId; }
    QString getFolderName() const { return m_recordName; }

signals:
    void addFolderKey(const vuka::data::FolderKey &folderKey);
    void updateFolderKey(const vuka::data::FolderKey &folderKey);
    void revertFolderKey(const vuka::data::FolderKey &folderKeyBase);
    void deleteFolderKey(int userId);

public slots:
    void newKey();

protected:
    void keyAdded(const vuka::data::FolderKey &key) override { emit addFolderKey(key); }
    void keyUpdated(const vuka::data::FolderKey &key) override { emit updateFolderKey(key); }
    void keyReverted(const vuka::data::FolderKey &baseKey) override { emit revertFolderKey(baseKey); }
    void keyDeleted(int userId) override { emit deleteFolderKey(userId); }
    QString deleteQuestion() const override;
    QString deleteQuestionDetail(const QString &granteeName) const override;

private:
    QAction *m_newAction;
};
