#include "product/client/view/usergroup/usergroupbrowserview.h"

#include <QAction>
#include <QListWidgetItem>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

#include <algorithm>
#include <utility>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/proxy/publicuser.h"
#include "core/proxy/recordmerge.h"
#include "database/lib/dbtimestamp.h"
#include "deleteusergroupreply3.pb.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserreply3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "gui/actionspec.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/creategroupdialog.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/editgroupdialog.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/list/listitem.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/storedsave.h"
#include "insertusergroupreply3.pb.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserreply3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "network/actionrequests.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "network/directexchange.h"
#include "network/messagedispatcher.h"
#include "schema/metatypes.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "updateusergroupreply3.pb.h"
#include "updateusergrouprequest3.pb.h"

namespace vd = vuka::data;
using common::Opcode;

namespace {

// One row per action, in the order of ActionIndex.
const ActionSpec ActionSpecs[UserGroupBrowserView::ActionCount] = {
    {"newUserGroupAction", "NewUserGroup", false, dialogicons::UsersAdd, "NewUserGroupStatusTip",
     "NewUserGroupToolTip"},
    {"newUserAction", "NewUser", false, dialogicons::UserAdd, "NewUserStatusTip", "NewUserToolTip"},
    {"editUserGroupAction", "EditUserGroup", false, dialogicons::UsersEdit, "EditUserGroupStatusTip",
     "EditUserGroupToolTip"},
    {"deleteUserGroupAction", "DeleteUserGroup", false, dialogicons::UsersDelete, "DeleteUserGroupStatusTip",
     "DeleteUserGroupToolTip"},
    {"deleteUserAction", "DeleteUser", false, dialogicons::UserDelete, "DeleteUserStatusTip",
     "DeleteUserToolTip"},
    {"aboutAction", "AboutVUKA", true, nullptr, nullptr, nullptr},
};

// A cell of the mode table: what entering the mode does to the action.
enum Cell : char
{
    Keep,
    Off,
    On
};

// Rows in the order of ModeIndex; columns in the order of ActionIndex up to
// Delete User.
const Cell ModeTable[UserGroupBrowserView::ModeCount][UserGroupBrowserView::ModeColumnCount] = {
    // New User Group, New User, Edit User Group, Delete User Group, Delete User
    {On, Off, Off, Off, Off},      // start
    {On, Off, Off, Off, Off},      // no group to select
    {On, Off, Off, Off, Off},      // no group selected
    {On, On, On, On, Off},         // a group selected
    {On, Off, Off, Off, Off},      // a group deleted
    {Keep, Keep, Keep, Keep, Off}, // no member selected
    {Keep, Keep, Keep, Keep, On},  // a member listed
};

const char *const ModeNames[UserGroupBrowserView::ModeCount] = {
    "modeStart",
    "modeUserGroupNotInserted",
    "modeUserGroupNotSelected",
    "modeUserGroupSelected",
    "modeUserGroupDeleted",
    "modeUserNotSelected",
    "modeUserSelected",
};

std::string nowText()
{
    return DbTimestamp(boost::posix_time::second_clock::universal_time()).toDbString();
}

} // namespace

namespace usergroupbrowserview {

commandreply::Verdict GetGroupUsers(const vd::UserGroup &group, vd::Users &users)
{
    vd::SelectUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(group.user_group_group_id());
    request.set_exclude_session_user_id(true);
    vd::SelectUserGroupUserReply reply;
    const commandreply::Verdict verdict = network::DirectChange(Opcode::SelectUserGroupUser, request, reply);
    // Moved, not copied: a large group's members are its whole listing.
    if (verdict.done())
        for (vd::UserGroupUser &member : *reply.mutable_user_group_user())
            users.mutable_user()->Add(std::move(*member.mutable_user()));
    return verdict;
}

} // namespace usergroupbrowserview

UserGroupBrowserView::UserGroupBrowserView(QWidget *parent)
    : AbstractBrowserView<UserGroupMainPaneListWidget, UserGroupSidePaneTreeWidget>(parent)
    , m_newMenu(new QMenu(Linguist::tr("New"), this))
{
    setObjectName(QStringLiteral("userGroupBrowserView"));
    createActions();
    registerModes();
    setMode(m_modes[Start]);

    setWindowCaption(tr("UserGroupBrowserWindowTitle"),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(iconcache::Icon(dialogicons::UsersStar));
    connect(this, &UserGroupBrowserView::addUserGroupItem, m_sidePane,
            &UserGroupSidePaneTreeWidget::addUserGroupItem);
    connect(this, &UserGroupBrowserView::updateUserGroup, m_sidePane,
            &UserGroupSidePaneTreeWidget::updateUserGroup);
    connect(this, &UserGroupBrowserView::removeUserGroupItem, m_sidePane,
            &UserGroupSidePaneTreeWidget::removeUserGroupItem);
    connect(this, &UserGroupBrowserView::addUserItem, m_mainPane, &UserGroupMainPaneListWidget::addUserItem);
    connect(this, &UserGroupBrowserView::removeUserItem, m_mainPane,
            &UserGroupMainPaneListWidget::removeUserItem);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultSize, DefaultPosition);

    connectPanes();
    routeReplies();

    if (QTreeWidgetItem *first = m_sidePane->topLevelItem(0); first && first->type() == ItemType::UserGroup)
        first->setSelected(true);
}

UserGroupBrowserView::~UserGroupBrowserView()
{
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

void UserGroupBrowserView::createActions()
{
    for (int i = 0; i < ActionCount; ++i)
        m_actions[i] = ActionSpecs[i].make(staticMetaObject.className(), this);

    m_newMenu->addAction(m_actions[NewUserGroupAction]);
    m_newMenu->addAction(m_actions[NewUserAction]);
    m_fileMenu->addMenu(m_newMenu);
    m_editMenu->addAction(m_actions[EditUserGroupAction]);
    m_editMenu->addSeparator();
    m_editMenu->addAction(m_actions[DeleteUserGroupAction]);
    m_editMenu->addAction(m_actions[DeleteUserAction]);
    m_helpMenu->clear();
    m_helpMenu->addAction(m_actions[AboutAction]);
    m_viewMenuAction->setVisible(false);
    m_toolsMenuAction->setVisible(false);

    initializeStandardToolBar();
    m_standardToolBar->addAction(m_actions[NewUserGroupAction]);
    m_standardToolBar->addAction(m_actions[NewUserAction]);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_actions[EditUserGroupAction]);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_actions[DeleteUserGroupAction]);
    m_standardToolBar->addAction(m_actions[DeleteUserAction]);

    connect(m_actions[NewUserGroupAction], &QAction::triggered, this, &UserGroupBrowserView::newUserGroup);
    connect(m_actions[NewUserAction], &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::newUser));
    connect(m_actions[EditUserGroupAction], &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::editUserGroup));
    connect(m_actions[DeleteUserGroupAction], &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::deleteUserGroup));
    connect(m_actions[DeleteUserAction], &QAction::triggered, m_mainPane,
            qOverload<>(&UserGroupMainPaneListWidget::deleteUser));
    connect(m_actions[AboutAction], &QAction::triggered, this, &AbstractViewWindow::helpAbout);
}

// Every mode may follow every other; each sets the actions of its table row.
void UserGroupBrowserView::registerModes()
{
    for (int row = 0; row < ModeCount; ++row)
        m_modes[row] = registerMode(-1, ModeNames[row]);
    for (int row = 0; row < ModeCount; ++row)
        for (int column = 0; column < ModeColumnCount; ++column)
            if (ModeTable[row][column] != Keep)
                registerProp(m_modes[row], Mode::OnEnter, m_actions[column], "enabled",
                             ModeTable[row][column] == On);
}

void UserGroupBrowserView::connectPanes()
{
    using B = UserGroupBrowserView;
    using S = UserGroupSidePaneTreeWidget;
    using M = UserGroupMainPaneListWidget;
    connect(m_sidePane, qOverload<int>(&S::deleteUserGroup), this, &B::deleteUserGroup);
    connect(m_sidePane, qOverload<const vd::UserGroup &>(&S::editUserGroup), this, &B::editUserGroup);
    connect(m_sidePane, qOverload<const vd::UserGroup &>(&S::newUser), this, &B::newUser);
    connect(m_sidePane, &S::userGroupNotInserted, this, &B::userGroupNotInserted);
    connect(m_sidePane, &S::userGroupNotSelected, this, &B::userGroupNotSelected);
    connect(m_sidePane, &S::userGroupSelected, this, &B::userGroupSelected);
    connect(m_mainPane, qOverload<int>(&M::deleteUser), this, &B::deleteUser);
    connect(m_mainPane, &M::userSelected, this, &B::userSelected);
}

void UserGroupBrowserView::enterMode(int mode)
{
    if (mode == m_modes[Start]) {
        m_sidePane->clearSelection();
        m_mainPane->clear();
    } else if (mode == m_modes[UserGroupSelected] || mode == m_modes[UserGroupDeleted]) {
        m_mainPane->clear();
    }
}

void UserGroupBrowserView::leaveMode(int) {}

int UserGroupBrowserView::shownGroupId() const
{
    vd::UserGroup group;
    return m_sidePane->selectedGroup(group) ? group.user_group_group_id() : 0;
}

// ---- Selections ----

void UserGroupBrowserView::userGroupNotInserted()
{
    setMode(m_modes[UserGroupNotInserted]);
}

void UserGroupBrowserView::userGroupNotSelected()
{
    setMode(m_modes[UserGroupNotSelected]);
}

// A member list that could not be read says so in the list, once, not as a
// group without members; choosing the group again reads it again.
void UserGroupBrowserView::userGroupSelected(const vd::UserGroup &group)
{
    setMode(m_modes[UserGroupSelected]);
    vd::Users users;
    const commandreply::Verdict verdict = usergroupbrowserview::GetGroupUsers(group, users);
    if (!verdict.done()) {
        // Flagged before it is listed: no member is taken as chosen.
        auto *unread = new QListWidgetItem(replyfailure::Text(verdict, replyfailure::Request::Listing));
        unread->setFlags(Qt::NoItemFlags);
        m_mainPane->addItem(unread);
        return;
    }
    for (const vd::User &user : users.user())
        emit addUserItem(user);
}

// Every member listed reports itself twice; once the mode is entered, the
// later reports would only set the same action states again.
void UserGroupBrowserView::userSelected(QListWidgetItem *)
{
    if (getMode() != m_modes[UserSelected])
        setMode(m_modes[UserSelected]);
}

// ---- Requests ----

std::optional<commandreply::Verdict>
UserGroupBrowserView::sendChange(Opcode majorOpcode, const google::protobuf::MessageLite &request)
{
    std::string body;
    if (!request.SerializeToString(&body))
        return commandreply::Verdict{};
    const modal::Loop self(this);
    m_own.start();
    emit deliverRequest(majorOpcode, Opcode::Default, body);
    if (!self)
        return std::nullopt;
    return m_own.finish();
}

void UserGroupBrowserView::sendTold(Opcode majorOpcode, const google::protobuf::MessageLite &request)
{
    const auto verdict = sendChange(majorOpcode, request);
    if (verdict && !verdict->done())
        replyfailure::Tell(this, *verdict, replyfailure::Request::Named(majorOpcode));
}

void UserGroupBrowserView::newUserGroup()
{
    const auto answer = modal::execAccepted(new CreateGroupDialog(this), [](CreateGroupDialog &dialog) {
        return std::make_pair(dialog.getGroupName().trimmed(), dialog.getGroupDescription().trimmed());
    });
    if (!answer || answer->first.isEmpty())
        return;
    vd::InsertUserGroupRequest request;
    vd::UserGroup *group = request.mutable_user_group();
    group->set_user_group_user_id(Registry::instance().getUser().user_id());
    group->set_user_group_name(answer->first.toStdString());
    group->set_user_group_description(answer->second.toStdString());
    group->set_user_group_creation_date(nowText());
    sendTold(Opcode::InsertUserGroup, request);
}

// The dialog comes back with the user's values after a save that another
// try may mend, a failed read of the group included.
void UserGroupBrowserView::editUserGroup(const vd::UserGroup &group)
{
    if (group.user_group_group_id() == 0 || group.user_group_name().empty())
        return;
    auto *dialog = new EditGroupDialog(this);
    dialog->setGroupName(QString::fromStdString(group.user_group_name()));
    dialog->setGroupDescription(QString::fromStdString(group.user_group_description()));
    modal::execCarryingOut(dialog, [this, &group](EditGroupDialog &accepted) {
        const QString name = accepted.getGroupName().trimmed();
        if (name.isEmpty())
            return true;
        vd::UserGroup edited = group;
        edited.set_user_group_name(name.toStdString());
        edited.set_user_group_description(accepted.getGroupDescription().trimmed().toStdString());
        return saveOverStored(group, edited);
    });
}

// The group as the edit writes it: over the group the server holds now, read
// in the same action, only the name or description the user changed in the
// dialog, so that a change saved since in another window or client to the
// other one stays. A group that cannot be read, or is gone, is told and
// nothing is written. True when done, or when another try cannot help.
bool UserGroupBrowserView::saveOverStored(const vd::UserGroup &listed, const vd::UserGroup &edited)
{
    const modal::Loop self(this);
    storedsave::Save save(this);
    vd::SelectUserGroupRequest select;
    select.set_user_group_group_id(listed.user_group_group_id());
    const auto stored = save.read(
        Opcode::SelectUserGroup, select, &vd::SelectUserGroupReply::user_group,
        [&](const vd::UserGroup &g) { return g.user_group_group_id() == listed.user_group_group_id(); },
        tr("UserGroupGone")
            .arg(outsidetext::Name(QString::fromStdString(listed.user_group_name()), Qt::PlainText)));
    if (!self)
        return true;
    // A group gone stays gone: another try cannot help.
    if (!stored)
        return !save.failure() || !replyfailure::AnotherTryMayHelp(*save.failure());
    vd::UserGroup merged = *stored;
    const std::vector<int> fields{vd::UserGroup::kUserGroupNameFieldNumber,
                                  vd::UserGroup::kUserGroupDescriptionFieldNumber};
    recordmerge::Lay(listed, edited, merged, fields, recordmerge::Clash::KeepEdited);
    // Any edit whose answer never came may be what the server holds: what
    // the user changed from it (an edit taken back) is written too.
    for (const vd::UserGroup &unanswered : m_unanswered.of(listed.user_group_group_id()))
        recordmerge::Lay(unanswered, edited, merged, fields, recordmerge::Clash::KeepEdited);
    vd::UpdateUserGroupRequest request;
    vd::UserGroup *changed = request.mutable_user_group();
    changed->set_user_group_group_id(listed.user_group_group_id());
    changed->set_user_group_name(merged.user_group_name());
    changed->set_user_group_description(merged.user_group_description());
    const auto verdict = sendChange(Opcode::UpdateUserGroup, request);
    if (verdict)
        m_unanswered.answered(listed.user_group_group_id(), *changed, *verdict);
    if (!verdict || verdict->done())
        return true;
    if (!replyfailure::Tell(this, *verdict, replyfailure::Request::Named(Opcode::UpdateUserGroup)))
        return true;
    return !replyfailure::AnotherTryMayHelp(*verdict);
}

void UserGroupBrowserView::deleteUserGroup(int groupId)
{
    vd::DeleteUserGroupRequest request;
    request.set_user_group_group_id(groupId);
    sendTold(Opcode::DeleteUserGroup, request);
}

void UserGroupBrowserView::newUser(const vd::UserGroup &group)
{
    // Members that could not be read would be offered again.
    vd::Users members;
    const commandreply::Verdict read = usergroupbrowserview::GetGroupUsers(group, members);
    if (!read.done()) {
        replyfailure::Tell(this, read, replyfailure::Request::Listing);
        return;
    }
    auto *dialog = new SelectUsersDialog(this);
    for (const vd::User &member : members.user())
        dialog->addExcludedUser(member.has_user_id() ? member.user_id() : 0);
    dialog->addExcludedUserGroup(group.user_group_group_id());
    dialog->init();
    const modal::Loop self(this);
    const auto chosen =
        modal::execAccepted(dialog, [](SelectUsersDialog &accepted) { return accepted.selectedUsers(); });
    if (!self || !chosen || chosen->user_size() == 0)
        return;
    const std::string now = nowText();
    // Each member is a change of its own; the first the server did not make
    // is told once all have been asked. The changes are one action: one wait
    // for them all, and none asked after the server failed one.
    std::optional<commandreply::Verdict> failure;
    {
        network::ActionRequests action;
        for (const vd::User &user : chosen->user()) {
            if (!action.goOn())
                break;
            vd::InsertUserGroupUserRequest request;
            vd::UserGroupUser *member = request.mutable_user_group_user();
            *member->mutable_user_group() = group;
            // The picker's record holds the hashed user name and the address,
            // which a group's other members have no use for.
            *member->mutable_user() = PublicUser(user);
            member->set_user_group_user_description(std::string());
            member->set_user_group_user_creation_date(now);
            const auto verdict = sendChange(Opcode::InsertUserGroupUser, request);
            if (!verdict)
                return;
            if (!verdict->done() && !failure)
                failure = verdict;
            action.take(*verdict);
        }
    }
    if (failure)
        replyfailure::Tell(this, *failure, replyfailure::Request::Named(Opcode::InsertUserGroupUser));
}

// The member list shows the selected group's members, so a member is removed
// from that group.
void UserGroupBrowserView::deleteUser(int userId)
{
    const int groupId = shownGroupId();
    if (groupId == 0)
        return;
    vd::DeleteUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(groupId);
    request.set_user_group_user_user_id(userId);
    sendTold(Opcode::DeleteUserGroupUser, request);
}

// ---- Replies ----

template <typename Request, typename Reply>
void UserGroupBrowserView::routeChange(Opcode majorOpcode,
                                       void (UserGroupBrowserView::*handler)(const Request &, const Reply &))
{
    routeReply(majorOpcode, Opcode::Default,
               [this, handler](Opcode, Opcode, const std::string &requestBody, common::Ercode majorErcode,
                               common::Ercode minorErcode, const std::string &replyBody) {
                   Reply reply;
                   const commandreply::Verdict verdict =
                       commandreply::Judge(majorErcode, minorErcode, replyBody, reply);
                   m_own.hear(verdict);
                   Request request;
                   if (verdict.done() && request.ParseFromString(requestBody))
                       (this->*handler)(request, reply);
               });
}

// Every My Groups window hears every reply, whichever window asked; each
// applies it to what it shows, and only the one that asked tells a failure.
void UserGroupBrowserView::routeReplies()
{
    routeChange(Opcode::InsertUserGroup, &UserGroupBrowserView::insertUserGroupReply);
    routeChange(Opcode::UpdateUserGroup, &UserGroupBrowserView::updateUserGroupReply);
    routeChange(Opcode::DeleteUserGroup, &UserGroupBrowserView::deleteUserGroupReply);
    routeChange(Opcode::InsertUserGroupUser, &UserGroupBrowserView::insertUserGroupUserReply);
    routeChange(Opcode::DeleteUserGroupUser, &UserGroupBrowserView::deleteUserGroupUserReply);
}

// A group the server gave no id is not listed: nothing could be done with it.
void UserGroupBrowserView::insertUserGroupReply(const vd::InsertUserGroupRequest &request,
                                                const vd::InsertUserGroupReply &reply)
{
    vd::UserGroup group = request.user_group();
    group.set_user_group_group_id(reply.has_user_group_group_id() ? reply.user_group_group_id() : 0);
    if (group.user_group_group_id() == 0 || m_sidePane->findGroupItem(group.user_group_group_id()) != nullptr)
        return;
    emit addUserGroupItem(group);
}

void UserGroupBrowserView::updateUserGroupReply(const vd::UpdateUserGroupRequest &request,
                                                const vd::UpdateUserGroupReply &)
{
    emit updateUserGroup(request.user_group());
}

// Only the window that lists the group changes, and only the one that shows
// its members empties its member list.
void UserGroupBrowserView::deleteUserGroupReply(const vd::DeleteUserGroupRequest &request,
                                                const vd::DeleteUserGroupReply &)
{
    const int groupId = request.has_user_group_group_id() ? request.user_group_group_id() : 0;
    if (m_sidePane->findGroupItem(groupId) == nullptr)
        return;
    if (shownGroupId() != groupId) {
        emit removeUserGroupItem(groupId);
        return;
    }
    setMode(m_modes[UserGroupDeleted]);
    emit removeUserGroupItem(groupId);
    setMode(m_modes[UserGroupNotSelected]);
}

// A member joins the list only of a window that shows the member's group.
void UserGroupBrowserView::insertUserGroupUserReply(const vd::InsertUserGroupUserRequest &request,
                                                    const vd::InsertUserGroupUserReply &)
{
    const vd::UserGroupUser &member = request.user_group_user();
    if (member.user_group().user_group_group_id() != 0 &&
        member.user_group().user_group_group_id() == shownGroupId())
        emit addUserItem(member.user());
}

void UserGroupBrowserView::deleteUserGroupUserReply(const vd::DeleteUserGroupUserRequest &request,
                                                    const vd::DeleteUserGroupUserReply &)
{
    const int groupId =
        request.has_user_group_user_user_group_group_id() ? request.user_group_user_user_group_group_id() : 0;
    if (groupId == 0 || groupId != shownGroupId())
        return;
    emit removeUserItem(request.has_user_group_user_user_id() ? request.user_group_user_user_id() : 0);
    setMode(m_modes[UserNotSelected]);
}
