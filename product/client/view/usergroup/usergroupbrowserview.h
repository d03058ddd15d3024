// The My Groups window: the logged-on user's personal user groups on the
// left, the members of the selected group on the right. Changes go out as
// requests on the executive bus; every open My Groups window applies the
// replies, each only to the groups and members it shows. The group list and
// the member lists are read on the direct road.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "gui/abstractbrowserview.h"
#include "gui/rules/storedsave.h"
#include "network/commandreply.h"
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

namespace vuka::data {
class InsertUserGroupRequest;
class InsertUserGroupReply;
class UpdateUserGroupRequest;
class UpdateUserGroupReply;
class DeleteUserGroupRequest;
class DeleteUserGroupReply;
class InsertUserGroupUserRequest;
class InsertUserGroupUserReply;
class DeleteUserGroupUserRequest;
class DeleteUserGroupUserReply;
} // namespace vuka::data

namespace usergroupbrowserview {

// The members of the group, without the logged-on user, in the server's
// order, in `users` when the look-up is done.
commandreply::Verdict GetGroupUsers(const vuka::data::UserGroup &group, vuka::data::Users &users);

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
    // Saves the edit of `listed` into `edited` over the group as the server
    // holds it now; true when done, or when another try cannot help.
    bool saveOverStored(const vuka::data::UserGroup &listed, const vuka::data::UserGroup &edited);
    void createActions();
    void registerModes();
    void connectPanes();
    void routeReplies();
    // Routes the replies of a change to the handler, with the echoed request
    // and the reply parsed, when the server did it.
    template <typename Request, typename Reply>
    void routeChange(common::Opcode majorOpcode,
                     void (UserGroupBrowserView::*handler)(const Request &, const Reply &));
    // Sends a change of this window and returns the server's verdict on it;
    // nothing when the window went while it was out.
    std::optional<commandreply::Verdict> sendChange(common::Opcode majorOpcode,
                                                    const google::protobuf::MessageLite &request);
    // Sends a change and tells the user when the server did not make it.
    void sendTold(common::Opcode majorOpcode, const google::protobuf::MessageLite &request);
    // The id of the group whose members the right pane shows; 0 when none.
    int shownGroupId() const;

    void insertUserGroupReply(const vuka::data::InsertUserGroupRequest &request,
                              const vuka::data::InsertUserGroupReply &reply);
    void updateUserGroupReply(const vuka::data::UpdateUserGroupRequest &request,
                              const vuka::data::UpdateUserGroupReply &reply);
    void deleteUserGroupReply(const vuka::data::DeleteUserGroupRequest &request,
                              const vuka::data::DeleteUserGroupReply &reply);
    void insertUserGroupUserReply(const vuka::data::InsertUserGroupUserRequest &request,
                                  const vuka::data::InsertUserGroupUserReply &reply);
    void deleteUserGroupUserReply(const vuka::data::DeleteUserGroupUserRequest &request,
                                  const vuka::data::DeleteUserGroupUserReply &reply);

    QMenu *m_newMenu;
    std::array<QAction *, ActionCount> m_actions{};
    std::array<int, ModeCount> m_modes{};
    // This window's own change while it is out.
    commandreply::Awaited m_own;
    // By group id, every edit sent whose answer never came.
    storedsave::LostChanges<vuka::data::UserGroup> m_unanswered;
};
