// "My Folder Keyring": the folder keys other users granted the
// logged-on user, fetched when the window opens and on Refresh, from which
// the user opens a key's folder.
#pragma once

#include "folderkey3.pb.h"
#include "product/client/view/keyring/folderkeyspanetreewidget.h"
#include "product/client/view/keyring/folderkeytraits.h"
#include "product/client/view/keyring/keylistwindow.h"

class FolderKeysView : public KeyListWindow<FolderKeyTraits, FolderKeysPaneTreeWidget>
{
    Q_OBJECT

public:
    explicit FolderKeysView(QWidget *parent = nullptr);
    ~FolderKeysView() override;

signals:
    void addFolderKey(const vuka::data::FolderKey &folderKey);
    void resizeColumnsToContents();
    void viewPermissionsToggled(bool view);
    void viewDaysToggled(bool view);
    void viewMonthsToggled(bool view);

public slots:
    void openFolder();
    void refresh();

protected:
    void keyListed(const vuka::data::FolderKey &key) override { emit addFolderKey(key); }
};
