// The document browser's left pane: Home Folder, Home Groups, and a shortcut
// for every folder, folder key, group and user opened from the main pane. A
// click tells the browser what was selected and what to open; a document or
// folder dropped on a folder entry is to be moved there.
#pragma once

#include <QPersistentModelIndex>

#include "document3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "gui/abstractsidepanelistwidget.h"
#include "gui/list/listitem.h"
#include "user3.pb.h"

class SidePaneListWidget : public AbstractSidePaneListWidget
{
    Q_OBJECT

public:
    explicit SidePaneListWidget(QWidget *parent = nullptr);

    // The selected entry when it is of that type, else null.
    QListWidgetItem *getSelectedListWidgetItemType(ItemType::Value type) const;
    // The selected entry, held for as long as it stays in the pane; none
    // when nothing is selected.
    QPersistentModelIndex selectedEntry() const;
    // Selects the entry again and tells what is selected, as a click does,
    // but opens nothing; selects nothing, and returns false, when the entry
    // is none or left the pane.
    bool reselect(const QPersistentModelIndex &entry);

signals:
    void openHomeFolder();
    void openHomeGroups();
    void folderShortcutItemSelected(const vuka::data::Folder &folder);
    void folderKeyShortcutItemSelected(const vuka::data::FolderKey &key);
    void groupKeyItemSelected(const vuka::data::GroupKey &key);
    void userItemSelected(const vuka::data::User &user);
    void folderKeyItemSelected(const vuka::data::FolderKey &key);
    void openFolder(const vuka::data::Folder &folder);
    void openGroupKey(const vuka::data::GroupKey &key);
    void openUser(const vuka::data::User &user);
    void openFolderKey(const vuka::data::FolderKey &key);
    void moveDocument(const vuka::data::Document &document, int targetFolderId);
    void moveFolder(const vuka::data::Folder &folder, int targetFolderId);

public slots:
    void open(QListWidgetItem *item);
    void addFolderShortcutItem(const vuka::data::Folder &folder);
    void addGroupKeyShortcutItem(const vuka::data::GroupKey &key);
    void addUserShortcutItem(const vuka::data::User &user);
    void addFolderKeyShortcutItem(const vuka::data::FolderKey &key);
    void updateFolderKeyShortcutItem(const vuka::data::FolderKey &key);
    void renameFolderShortcutItem(const vuka::data::Folder &folder);
    void redescribeFolderShortcutItem(const vuka::data::Folder &folder);
    void removeFolderShortcutItem(int folderId);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    // Tells what the entry holds, and what to open when `opening`.
    void tell(QListWidgetItem *item, bool opening);
    // The first entry of that type standing for that record, or null.
    QListWidgetItem *findShortcut(int type, int id) const;
    // Finds or appends the shortcut, then makes it current.
    template <typename Record>
    QListWidgetItem *addShortcut(const Record &record);
    bool qualifies(const QDropEvent *event) const;
    // The Home Folder entry or a folder shortcut under the pointer, or null.
    QListWidgetItem *folderEntryAt(const QPointF &position) const;
};
