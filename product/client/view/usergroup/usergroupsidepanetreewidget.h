// The left pane of the My Groups window: the logged-on user's personal user
// groups, read from the server once while the pane is built, one top-level
// item per group. It asks before a deletion and reports selections and
// commands to its window, which sends the requests and drives it back.
#pragma once

#include "gui/abstractsidepanetreewidget.h"

#include "gui/list/itemindex.h"
#include "usergroup3.pb.h"

class UserGroupSidePaneTreeWidget : public AbstractSidePaneTreeWidget
{
    Q_OBJECT

public:
    explicit UserGroupSidePaneTreeWidget(QWidget *parent = nullptr);

    // The group of the item, when the item is a group item that holds one.
    static bool readGroup(const QTreeWidgetItem *item, vuka::data::UserGroup &group);
    // The group of the one selected item; false when there is none.
    bool selectedGroup(vuka::data::UserGroup &group) const;
    // The top-level item of the group with that id, or null.
    QTreeWidgetItem *findGroupItem(int groupId) const;

signals:
    void editUserGroup(const vuka::data::UserGroup &group);
    void deleteUserGroup(int groupId);
    void userGroupNotInserted();
    void userGroupNotSelected();
    void userGroupSelected(const vuka::data::UserGroup &group);
    void newUser(const vuka::data::UserGroup &group);

public slots:
    void editUserGroup();
    void updateUserGroup(const vuka::data::UserGroup &group);
    void deleteUserGroup();
    void newUser();
    void addUserGroupItem(const vuka::data::UserGroup &group);
    void removeUserGroupItem(int groupId);
    void userGroupsTreeWidgetItemSelectionChanged();

private:
    void readUserGroups();
    // The group's item, not yet in the tree and without its record; known
    // to the index.
    QTreeWidgetItem *groupItem(const vuka::data::UserGroup &group);

    // The group items by group id.
    ItemIndex<QTreeWidgetItem> m_index;
};
