// The right pane of the My Groups window: the members of the selected group,
// one item per member, last name first. It asks before a member is removed
// and tells its window; the window fills and empties it.
#pragma once

#include "gui/abstractmainpanelistwidget.h"
#include "gui/list/itemindex.h"
#include "user3.pb.h"

class UserGroupMainPaneListWidget : public AbstractMainPaneListWidget
{
    Q_OBJECT

public:
    explicit UserGroupMainPaneListWidget(QWidget *parent = nullptr);

    // The member item of the user with that id, or null.
    QListWidgetItem *findUserItem(int userId) const;

signals:
    void deleteUser(int userId);
    void userSelected(QListWidgetItem *item);

public slots:
    void deleteUser();
    void addUserItem(const vuka::data::User &user);
    void removeUserItem(int userId);
    void userItemChanged(QListWidgetItem *item);

private:
    // The member items by user id.
    ItemIndex<QListWidgetItem> m_index;
};
