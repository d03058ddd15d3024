// The message browser's message list: one item per message of one folder,
// with its addressees, sender, subject and dates, a state icon for how it
// answers its parent, bold text while unread, and a "Permissions" node whose
// leaves the sender can tick. Each item keeps the message as last saved and a
// working copy with the ticked permissions, so the window can tell which
// messages have unsaved changes. The pane starts the drags of messages; the
// window fills it through its slots and answers its signals.
#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "gui/abstractmainpanetreewidget.h"
#include "gui/list/columnfit.h"

#include "message3.pb.h"
#include "network/commandreply.h"

class QMimeData;

class MessageBrowserMainPaneTreeWidget : public AbstractMainPaneTreeWidget
{
    Q_OBJECT

public:
    // The item data roles of a message item (column 0).
    enum Role
    {
        SavedMessageRole = Qt::UserRole,
        WorkingMessageRole = Qt::UserRole + 1,
        LevelRole = Qt::UserRole + 2,
        // Set while the server may hold a change whose answer never came:
        // the saved copy is then not known to be the stored one.
        UnsettledRole = Qt::UserRole + 3
    };
    // The levels in a message item's subtree.
    static constexpr int MessageLevel = 0;
    static constexpr int PermissionsLevel = 1;
    static constexpr int FirstPermissionLevel = 2;
    static constexpr int LastPermissionLevel = 10;

    enum Column
    {
        ToColumn,
        FromColumn,
        SubjectColumn,
        CreatedColumn,
        ModifiedColumn,
        ColumnCount
    };

    explicit MessageBrowserMainPaneTreeWidget(QWidget *parent);

    // The message item of the item's subtree; null, with a warning, when the
    // item carries no level of this pane.
    QTreeWidgetItem *getTopLevelItem(const QTreeWidgetItem *item) const;
    QTreeWidgetItem *getTopLevelItem(QTreeWidgetItem *item);

    // Whether the working copy's permissions differ from the saved copy's.
    bool isMessageModified(const QTreeWidgetItem *item, vuka::data::Message &working,
                           vuka::data::Message &saved) const;
    bool isMessageModified(const QTreeWidgetItem *item) const;
    bool isMessageModified() const;
    // Appends the subjects of the modified messages.
    bool isMessageModified(QList<QString> &subjects) const;

    // Marks the message read in the pane.
    void handleOpenMessage(const vuka::data::Message &message);

    // A listing's messages, each as addMessageItem would add it, taken over
    // (the rows are left empty) and added as one batch: sorted and fitted
    // once, the last new message made current. Their To names follow from the
    // event loop, one look-up at a time, so that the list shows at once;
    // only a list ordered by its To names has them looked up first.
    void addMessageItems(google::protobuf::RepeatedPtrField<vuka::data::Message> &messages);
    // The server may hold a change of the message whose answer never came:
    // it stays modified, whatever is ticked, until the server's copy is shown.
    void markUnsettled(int messageId);
    // Whether To names of a listing are still to be looked up.
    bool namesPending() const { return !m_unnamed.isEmpty(); }

    // What a drag of the current item carries: the working copy without its
    // body, chain caches and users' secrets; null without a message item.
    std::unique_ptr<QMimeData> dragData() const;

    // The state icon for a parent relation (-1 when absent).
    static QString GetParentRelationIcon(int relation);

signals:
    void editMessage(const vuka::data::Message &message);
    void updateMessage(const vuka::data::Message &message);
    void deleteMessage(const vuka::data::Message &message);
    void moveMessage(const vuka::data::Message &message, int targetFolderId);
    void resetMessageViewerPane();

public slots:
    void hidePane();
    void showPane();
    void resetPane(int folderId);
    void resetPane();
    void editMessage();
    void deleteMessage();
    void addMessageItem(const vuka::data::Message &message);
    void updateMessageItem(const vuka::data::Message &message);
    void updateMessageItem(QTreeWidgetItem *item, int column = 0);
    void moveMessageItem(const vuka::data::Message &message);
    void removeMessageItem(int messageId);
    void removeMessageFolderMessageItems(int folderId);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // A narrower or wider pane fits its columns again.
    void resizeEvent(QResizeEvent *event) override;

private:
    // A message item with its "Permissions" subtree, not yet in the tree; the
    // value (a message) goes into both message roles as one shared copy.
    QTreeWidgetItem *createMessageTreeWidgetItem(const QVariant &value, bool isSender, bool namesNow);
    // The message item whose working copy has this id.
    QTreeWidgetItem *findMessageItem(int messageId) const;
    void setMessageColumns(QTreeWidgetItem *item, const vuka::data::Message &message, bool namesNow);
    // Looks the message's To names up for its item; the failure when the
    // look-up failed, which the item then shows.
    std::optional<commandreply::Verdict> nameItem(QTreeWidgetItem *item, const vuka::data::Message &message);
    // The To cell of names that were not read: it says so and why, so that
    // it is not taken for a message without addressees.
    static void markUnnamed(QTreeWidgetItem *item, const commandreply::Verdict &verdict);
    // Tells the failure once the pane is back in the event loop, once for
    // all the look-ups that fail before then: a reply handler that adds an
    // item runs no box.
    void tellNamesFailure(const commandreply::Verdict &verdict);
    void refreshMessageItem(QTreeWidgetItem *item, const vuka::data::Message &message, bool namesNow);
    void forgetItems();
    void nameNextItems();
    // Fits the columns at once, or from the event loop after a change.
    void fitColumns();
    void scheduleFit();
    void performDrag();

    int m_messageFolderId;
    QPoint m_dragStartPosition;
    // The message items by message id: a listing must not walk the list once per message.
    QHash<int, QTreeWidgetItem *> m_items;
    // The ids of listed messages whose To names are still to be looked up, in list order.
    QList<int> m_unnamed;
    QTimer m_namesTimer;
    bool m_namesFailureTold = false;
    QTimer m_fitTimer;
    // The widths of the texts of the listing shown, kept for the fits that
    // follow its To names and any resize.
    ColumnFit m_columnFit;
    // The "Permissions" node and its leaves, unticked and ticked in turn,
    // made once: a message item's subtree is copied from them, its texts
    // shared, which costs a large listing far less than setting each anew.
    std::unique_ptr<QTreeWidgetItem> m_permissionsModel;
    std::vector<std::unique_ptr<QTreeWidgetItem>> m_leafModels;
};
