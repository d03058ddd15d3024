// The document browser's right pane: the folders and documents of a folder,
// the user's group keys, the users of a group, and the folder and document
// keys reached through a user or a folder key. It turns selection,
// activation, context-menu choices, drags and drops into signals for the
// browser and the shortcut pane, and keeps its items up to date through the
// slots the browser calls when replies arrive. It never talks to the server.
#pragma once

#include <QHash>
#include <QPoint>

#include <cstdint>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "gui/abstractmainpanelistwidget.h"
#include "user3.pb.h"

class QAction;

class MainPaneListWidget : public AbstractMainPaneListWidget
{
    Q_OBJECT

public:
    explicit MainPaneListWidget(QWidget *parent = nullptr);

    // Empties the pane; hides QListWidget::clear so that the index of listed
    // records empties with it.
    void clear();
    // The listed item of that type standing for that record, or null.
    QListWidgetItem *findItem(int type, int id) const;
    // As addDocumentItem, taking the record over: for a listing's records.
    void takeDocumentItem(vuka::data::Document &&document);

signals:
    void noItemSelected();
    void folderItemSelected(const vuka::data::Folder &folder);
    void documentItemSelected(const vuka::data::Document &document);
    void groupKeyItemSelected(const vuka::data::GroupKey &key);
    void userItemSelected(const vuka::data::User &user);
    void folderKeyItemSelected(const vuka::data::FolderKey &key);
    void documentKeyItemSelected(const vuka::data::DocumentKey &key);

    void openFolder(const vuka::data::Folder &folder);
    void openDocument(const vuka::data::Document &document);
    void openGroupKey(const vuka::data::GroupKey &key);
    void openUser(const vuka::data::User &user);
    void openFolderKey(const vuka::data::FolderKey &key);
    void openDocumentKey(const vuka::data::DocumentKey &key);
    void copyDocument(const vuka::data::Document &document);
    void deleteFolder(const vuka::data::Folder &folder);
    void deleteDocument(const vuka::data::Document &document);
    void renameFolder(const vuka::data::Folder &folder);
    void renameDocument(const vuka::data::Document &document);
    void redescribeFolder(const vuka::data::Folder &folder);
    void redescribeDocument(const vuka::data::Document &document);
    void openFolderKeyring(const vuka::data::Folder &folder);
    void openDocumentKeyring(const vuka::data::Document &document);
    void moveFolder(const vuka::data::Folder &folder);
    void moveFolder(const vuka::data::Folder &folder, int folderId);
    void moveDocument(const vuka::data::Document &document);
    void moveDocument(const vuka::data::Document &document, int folderId);

    void addFolderShortcutItem(const vuka::data::Folder &folder);
    void addFolderKeyShortcutItem(const vuka::data::FolderKey &key);
    void addGroupKeyShortcutItem(const vuka::data::GroupKey &key);
    void addUserShortcutItem(const vuka::data::User &user);
    void removeFolderShortcutItem(int folderId);
    void renameFolderShortcutItem(const vuka::data::Folder &folder);
    void redescribeFolderShortcutItem(const vuka::data::Folder &folder);

public slots:
    void addFolderItem(const vuka::data::Folder &folder);
    void removeFolderItem(int folderId);
    void renameFolderItem(const vuka::data::Folder &folder);
    void redescribeFolderItem(const vuka::data::Folder &folder);
    void addDocumentItem(const vuka::data::Document &document);
    void removeDocumentItem(int documentId);
    void updateDocumentItem(const vuka::data::Document &document);
    void addGroupKeyItem(const vuka::data::GroupKey &key);
    void addUserItem(const vuka::data::User &user);
    void addFolderKeyItem(const vuka::data::FolderKey &key);
    void addDocumentKeyItem(const vuka::data::DocumentKey &key);
    void updateDocumentKeyItem(const vuka::data::DocumentKey &key);

    void openItem();
    void copyItem();
    void deleteItem();
    void renameItem();
    void redescribeItem();
    void openItemKeyring();
    void openItem(QListWidgetItem *item);
    void copyItem(QListWidgetItem *item);
    void deleteItem(QListWidgetItem *item);
    void renameItem(QListWidgetItem *item);
    void redescribeItem(QListWidgetItem *item);
    void openItemKeyring(QListWidgetItem *item);
    void itemSelectionChanged();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    using IndexKey = std::uint64_t;
    static IndexKey indexKey(int type, int id);

    // Appends the item and enters it in the index, unless its record is
    // listed already; false (and the item freed) then.
    bool appendUnlisted(QListWidgetItem *item, int id);
    void removeListed(QListWidgetItem *item);
    template <typename Key, typename Validator>
    void addKeyItem(const Key &key, bool isNew);
    void startDrag();
    bool dropOffered(const QDropEvent *event) const;
    // Acts on the selected item by the context menu's data tag.
    void applyTag(int tag, QListWidgetItem *item);

    QAction *m_openAction;
    QAction *m_copyAction;
    QAction *m_deleteAction;
    QAction *m_renameAction;
    QAction *m_redescribeAction;
    QAction *m_openKeyringAction;
    QPoint m_dragStartPosition;
    // Listed records by (item type, record id): adding many items must not
    // walk the list once per item.
    QHash<IndexKey, QListWidgetItem *> m_index;
};
