// The My Groups window: the logged-on user's personal user groups on the
// left, the members of the selected group on the right. Changes go out as
// requests on the executive bus; every open My Groups window applies the
// replies, each only to the groups and members it shows. The group list and
// the member lists are read on the direct road.
#pragma once

#include <array>

#include "gui/abstractbrowserview.h"
#include "product/client/view/usergroup/usergroupmainpanelistwidget.h"
#include "product/client/view/usergroup/usergroupsidepanetreewidget.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "users3.pb.h"

class QAction;
class QListWidgetItem;
class QMenu;

namespace google::protobuf {
class MessageLite;
}

namespace usergroupbrowserview {

// The members of the group, without the logged-on user, in the server's
// order; empty when the look-up fails.
vuka::data::Users GetGroupUsers(const vuka::data::UserGroup &group);

} // namespace usergroupbrowserview

class UserGroupBrowserView
    : public AbstractBrowserView<UserGroupMainPaneListWidget, UserGroupSidePaneTreeWidget>
{
    Q_OBJECT

public:
    // The actions in the order of the mode table's columns, then About.
    enum ActionIndex
    {
        NewUserGroupAction,
        NewUserAction,
        EditUserGroupAction,
        DeleteUserGroupAction,
        DeleteUserAction,
        AboutAction,
        ActionCount
    };
    static constexpr int ModeColumnCount = DeleteUserAction + 1;

    // The modes in the order they are registered: the mode table's rows.
    enum ModeIndex
    {
        Start,
        UserGroupNotInserted,
        UserGroupNotSelected,
        UserGroupSelected,
        UserGroupDeleted,
        UserNotSelected,
        UserSelected,
        ModeCount
    };

    explicit UserGroupBrowserView(QWidget *parent = nullptr);
    ~UserGroupBrowserView() override;

    QAction *action(ActionIndex index) const { return m_actions[index]; }
    int mode(ModeIndex index) const { return m_modes[index]; }

signals:
    void addUserGroupItem(const vuka::data::UserGroup &group);
    void updateUserGroup(const vuka::data::UserGroup &group);
    void removeUserGroupItem(const int &groupId);
    void addUserItem(const vuka::data::User &user);
    void removeUserItem(int userId);

public slots:
    void newUserGroup();
    void newUser(const vuka::data::UserGroup &group);
    void editUserGroup(const vuka::data::UserGroup &group);
    void deleteUserGroup(int groupId);
    void deleteUser(int userId);
    void userGroupNotInserted();
    void userGroupNotSelected();
    void userGroupSelected(const vuka::data::UserGroup &group);
    void userSelected(QListWidgetItem *item);

    void enterMode(int mode) override;
    void leaveMode(int mode) override;

private:
    void createActions();
    void registerModes();
    void connectPanes();
    void routeReplies();
    void send(common::Opcode majorOpcode, const google::protobuf::MessageLite &request);
    // The id of the group whose members the right pane shows; 0 when none.
    int shownGroupId() const;

    void insertUserGroupReply(const std::string &request, const std::string &reply);
    void updateUserGroupReply(const std::string &request, const std::string &reply);
    void deleteUserGroupReply(const std::string &request, const std::string &reply);
    void insertUserGroupUserReply(const std::string &request, const std::string &reply);
    void deleteUserGroupUserReply(const std::string &request, const std::string &reply);

    QMenu *m_newMenu;
    std::array<QAction *, ActionCount> m_actions{};
    std::array<int, ModeCount> m_modes{};
};
