// The message browser's folder pane: one root item, "Messages", for the
// logged-on user's root message folder, and one item per message folder
// directly under it. A click tells the window what to list; a message dropped
// on the root or a folder asks the window to move it there. The window fills
// the pane through its slots; the pane never talks to the server.
#pragma once

#include "gui/abstractsidepanetreewidget.h"
#include "gui/list/itemindex.h"

#include "message3.pb.h"
#include "messagefolder3.pb.h"

class MessageBrowserSidePaneTreeWidget : public AbstractSidePaneTreeWidget
{
    Q_OBJECT

public:
    explicit MessageBrowserSidePaneTreeWidget(QWidget *parent);

signals:
    void messagesSelected();
    void messageFolderItemSelected(const vuka::data::MessageFolder &folder);
    void newMessage(int folderId);
    void newMessageFolder(int parentFolderId);
    void moveMessage(const vuka::data::Message &message, int targetFolderId);
    void editMessageFolder(const vuka::data::MessageFolder &folder);
    void deleteMessageFolder(const vuka::data::MessageFolder &folder);

public slots:
    void hidePane();
    void showPane();
    void resetPane();
    void newMessage();
    void itemClicked(QTreeWidgetItem *item);
    void newMessageFolder();
    void editMessageFolder();
    void deleteMessageFolder();
    void addMessageFolderItem(const vuka::data::MessageFolder &folder);
    void updateMessageFolderItem(const vuka::data::MessageFolder &folder);
    void removeMessageFolderItem(int folderId);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    // The first folder item that holds this folder id; null when none does.
    QTreeWidgetItem *findFolderItem(int folderId) const;

    QTreeWidgetItem *m_rootItem;
    // The folder items by folder id.
    ItemIndex<QTreeWidgetItem> m_index;
};
