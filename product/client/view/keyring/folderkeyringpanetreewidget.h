// The pane in which the owner of a folder changes the keys granted on it:
// one row per key with its hours, region, session duration and expiration,
// and check rows for its two permissions, weekdays and months. The folder
// keyring window drives it and sends the changes.
#pragma once

#include "folderkey3.pb.h"
#include "product/client/view/keyring/folderkeytraits.h"
#include "product/client/view/keyring/keyringpanetree.h"

class FolderKeyringPaneTreeWidget : public KeyringPaneTree<FolderKeyTraits>
{
    Q_OBJECT

public:
    explicit FolderKeyringPaneTreeWidget(QWidget *parent = nullptr);
    ~FolderKeyringPaneTreeWidget() override;

    // The rows of a folder key under these headers, the master box and the
    // Days and Months groups in `activeColumn`.
    static Layout rowLayout(std::vector<const char *> headerKeys, int activeColumn, int kindRole,
                            bool readOnly);

public slots:
    void addFolderKey(const vuka::data::FolderKey &folderKey);
    void updateFolderKey(const vuka::data::FolderKey &folderKey);
    void revertFolderKey(const vuka::data::FolderKey &folderKeyBase);
    void deleteFolderKey(int userId);
    void folderKeyChanged(QTreeWidgetItem *item, int column);

protected:
    QStringList columnTexts(const QTreeWidgetItem *keyRow) const override;
};

// The key being changed and the key last saved, held by a key row.
vuka::data::FolderKey GetFolderKey(QTreeWidgetItem *item);
vuka::data::FolderKey GetFolderKeyBase(QTreeWidgetItem *item);
bool IsFolderKeyTreeWidgetItem(const QTreeWidgetItem *item);
QTreeWidgetItem *GetFolderKeyTreeWidgetItem(QTreeWidgetItem *item);
