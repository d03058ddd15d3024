// The read-only list of the folder keys other users granted the logged-on
// user: a row per key with its owner, folder and conditions, and the groups
// of permissions, weekdays and months.
#pragma once

#include "folderkey3.pb.h"
#include "product/client/view/keyring/folderkeytraits.h"
#include "product/client/view/keyring/keylistpanetree.h"

class FolderKeysPaneTreeWidget : public KeyListPaneTree<FolderKeyTraits>
{
    Q_OBJECT

public:
    explicit FolderKeysPaneTreeWidget(QWidget *parent = nullptr);
    ~FolderKeysPaneTreeWidget() override;

public slots:
    void addFolderKey(const vuka::data::FolderKey &folderKey);

protected:
    QStringList columnTexts(const QTreeWidgetItem *keyRow) const override;
};
