// The My Groups window against the stand-in, opened from the console as a
// user does: the groups and members it lists, the mode table, groups created,
// changed and deleted and members added and removed with two windows open,
// each window changed only where it shows the group, refusals left unshown
// as done, and the questions and warnings of the panes.
#include "product/client/view/usergroup/usergroupbrowserview.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "consolewindowtest.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/list/listitem.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/view/consoleview.h"
#include "schema/metatypes.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/client/othersession.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/client/userpickerdriver.h"
#include "support/modaldialoghelper.h"
#include "support/shownlabeltext.h"
#include "support/standinserver.h"
#include "support/windowharness.h"
#include "updateusergroupreply3.pb.h"
#include "updateusergrouprequest3.pb.h"
#include "user3.pb.h"

namespace vd = vuka::data;
using D = StandInDemoData;
using View = UserGroupBrowserView;

namespace {

const QStringList ActionNames{"newUserGroupAction", "newUserAction", "editUserGroupAction",
                              "deleteUserGroupAction", "deleteUserAction"};

class UserGroupBrowserViewTest : public ConsoleWindowTest
{
public:
    static std::vector<View *> windows() { return visibleWindows<View>(); }

    View *openWindow() { return openThroughConsole<View>(QStringLiteral("userGroupBrowserAction")); }

    static QStringList groups(const View *window)
    {
        QStringList result;
        for (int row = 0; row < window->sidePane()->topLevelItemCount(); ++row)
            result << window->sidePane()->topLevelItem(row)->text(0);
        return result;
    }

    static QStringList members(const View *window)
    {
        QStringList result;
        for (int row = 0; row < window->mainPane()->count(); ++row)
            result << window->mainPane()->item(row)->text();
        return result;
    }

    static QString selectedGroup(const View *window)
    {
        const QTreeWidgetItem *selected = window->sidePane()->getSelectedTreeWidgetItem();
        return selected ? selected->text(0) : QString();
    }

    static void selectGroup(View *window, const QString &name)
    {
        for (int row = 0; row < window->sidePane()->topLevelItemCount(); ++row) {
            QTreeWidgetItem *entry = window->sidePane()->topLevelItem(row);
            if (entry->text(0) == name) {
                QTest::mouseClick(window->sidePane()->viewport(), Qt::LeftButton, {},
                                  window->sidePane()->visualItemRect(entry).center());
                return;
            }
        }
        ADD_FAILURE() << "no group " << name.toStdString();
    }

    static void selectMember(View *window, const QString &name)
    {
        const QList<QListWidgetItem *> found = window->mainPane()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(window->mainPane()->viewport(), Qt::LeftButton, {},
                          window->mainPane()->visualItemRect(found.first()).center());
    }

    // Whether New User Group, New User, Edit User Group, Delete User Group
    // and Delete User are enabled.
    static std::vector<bool> actionStates(View *window)
    {
        std::vector<bool> states;
        for (int column = 0; column < View::ModeColumnCount; ++column)
            states.push_back(window->action(static_cast<View::ActionIndex>(column))->isEnabled());
        return states;
    }

    // Fills in the group dialog as a user would and presses OK.
    static void answerGroupDialog(ModalDialogHelper &helper, const QString &name, const QString &description)
    {
        helper
            .run(
                [name, description](QWidget *modal) {
                    const QList<QLineEdit *> edits = modal->findChildren<QLineEdit *>();
                    ASSERT_EQ(edits.size(), 2);
                    edits[0]->setText(name);
                    edits[1]->setText(description);
                },
                QStringLiteral("name and describe the group"))
            .pressButton(QStringLiteral("OK"));
    }

    // Chooses the users of one home group in the user picker and presses OK.
    static void chooseHomeGroupUsers(ModalDialogHelper &helper, const QString &homeGroup)
    {
        helper
            .run(
                [homeGroup](QWidget *modal) {
                    auto *picker = modal->findChild<SelectUsersWidget *>();
                    auto *sources = modal->findChild<QListWidget *>(QStringLiteral("userGroupsListWidget"));
                    ASSERT_TRUE(picker && sources);
                    const QList<QListWidgetItem *> found = sources->findItems(homeGroup, Qt::MatchExactly);
                    ASSERT_EQ(found.size(), 1);
                    sources->setCurrentItem(found.first());
                    picker->include();
                    picker->addAll();
                },
                QStringLiteral("choose the users of ") + homeGroup)
            .pressButton(QDialogButtonBox::Ok);
    }

    vd::UserGroup storedGroup(std::int32_t id) const
    {
        const auto group = m_store.find<vd::UserGroup>(StandInStore::key(id));
        return group ? *group : vd::UserGroup();
    }

    std::int32_t addEmptyGroup(const std::string &name)
    {
        vd::UserGroup group;
        group.set_user_group_user_id(UserId);
        group.set_user_group_name(name);
        group.set_user_group_description(std::string());
        group.set_user_group_creation_date("2024-06-02 08:00:00");
        return m_store.insert(group).id;
    }
};

TEST_F(UserGroupBrowserViewTest, OpensOnTheFirstGroupAndListsItsMembersWithoutTheUser)
{
    logOnAs();
    // Jane in her own group is never listed as its member.
    vd::UserGroupUser self;
    *self.mutable_user_group() = storedGroup(D::ReviewersGroupId);
    *self.mutable_user() = *m_store.find<vd::User>(StandInStore::key(UserId));
    ASSERT_TRUE(m_store.insert(self).done());

    View *window = openWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("My Groups [")));
    EXPECT_EQ(groups(window), (QStringList{"Reviewers", "Friends"}));
    // A group item carries its whole record as the reply held it.
    const QVariant first = window->sidePane()->topLevelItem(0)->data(0, ItemRole::UserGroup);
    ASSERT_TRUE(first.canConvert<vd::UserGroup>());
    EXPECT_EQ(first.value<vd::UserGroup>().SerializeAsString(),
              storedGroup(D::ReviewersGroupId).SerializeAsString());
    EXPECT_EQ(selectedGroup(window), QStringLiteral("Reviewers"));
    EXPECT_EQ(members(window), (QStringList{"Roe, Richard", "Smith, Ann"}));
    EXPECT_EQ(window->mainPane()->item(0)->type(), ItemType::User);
    EXPECT_EQ(listitem::GetRecord<vd::User>(*window->mainPane()->item(0), ItemRole::User).user_id(),
              D::RichardId);
    EXPECT_EQ(actionStates(window), (std::vector<bool>{true, true, true, true, true}));

    const auto groupReads = sent<vd::SelectUserGroupRequest>(common::Opcode::SelectUserGroup);
    ASSERT_EQ(groupReads.size(), 1U);
    EXPECT_EQ(groupReads[0].id_enum_case(), vd::SelectUserGroupRequest::kUserGroupUserId);
    EXPECT_EQ(groupReads[0].user_group_user_id(), UserId);
    const auto memberReads = sent<vd::SelectUserGroupUserRequest>(common::Opcode::SelectUserGroupUser);
    ASSERT_EQ(memberReads.size(), 1U);
    EXPECT_EQ(memberReads[0].user_group_user_user_group_group_id(), D::ReviewersGroupId);
    EXPECT_TRUE(memberReads[0].exclude_session_user_id());

    selectGroup(window, QStringLiteral("Friends"));
    EXPECT_EQ(members(window), (QStringList{"Jones, Bo"}));
}

TEST_F(UserGroupBrowserViewTest, AUserWithoutGroupsMayOnlyCreateOne)
{
    logOnAs(D::AnnId);
    View *window = openWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(groups(window).isEmpty());
    EXPECT_TRUE(members(window).isEmpty());
    EXPECT_EQ(actionStates(window), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(sent<vd::SelectUserGroupUserRequest>(common::Opcode::SelectUserGroupUser).empty());
}

// Entering a mode sets only its own cells: each mode is entered once over all
// on and once over all off; a blank cell keeps what was there.
TEST_F(UserGroupBrowserViewTest, ModeTable)
{
    logOnAs();
    View *window = openWindow();
    ASSERT_TRUE(window);
    using W = WindowHarness;
    // Columns: New User Group, New User, Edit User Group, Delete User Group, Delete User.
    const std::vector<W::ModeRow> table = {
        {window->mode(View::Start), {W::On, W::Off, W::Off, W::Off, W::Off}},
        {window->mode(View::UserGroupNotInserted), {W::On, W::Off, W::Off, W::Off, W::Off}},
        {window->mode(View::UserGroupNotSelected), {W::On, W::Off, W::Off, W::Off, W::Off}},
        {window->mode(View::UserGroupSelected), {W::On, W::On, W::On, W::On, W::Off}},
        {window->mode(View::UserGroupDeleted), {W::On, W::Off, W::Off, W::Off, W::Off}},
        {window->mode(View::UserNotSelected), {W::Same, W::Same, W::Same, W::Same, W::Off}},
        {window->mode(View::UserSelected), {W::Same, W::Same, W::Same, W::Same, W::On}},
    };
    WindowHarness(window).expectModeTable(ActionNames, table, [window](int mode) { window->setMode(mode); });
}

TEST_F(UserGroupBrowserViewTest, GroupsCreatedChangedAndDeletedReachEveryWindow)
{
    logOnAs();
    View *first = openWindow();
    View *second = openWindow();
    ASSERT_TRUE(first && second && first != second);
    selectGroup(second, QStringLiteral("Friends"));

    // A blank name sends nothing.
    ModalDialogHelper blank;
    answerGroupDialog(blank, QStringLiteral("   "), QStringLiteral("ignored"));
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("newUserGroupAction")));
    ASSERT_TRUE(blank.waitUntilDone());
    EXPECT_TRUE(sent<vd::InsertUserGroupRequest>(common::Opcode::InsertUserGroup).empty());

    ModalDialogHelper create;
    answerGroupDialog(create, QStringLiteral("  Editors "), QStringLiteral("   "));
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("newUserGroupAction")));
    ASSERT_TRUE(create.waitUntilDone());
    const auto inserts = sent<vd::InsertUserGroupRequest>(common::Opcode::InsertUserGroup);
    ASSERT_EQ(inserts.size(), 1U);
    const vd::UserGroup &asked = inserts[0].user_group();
    EXPECT_EQ(asked.user_group_user_id(), UserId);
    EXPECT_EQ(asked.user_group_name(), "Editors");
    EXPECT_TRUE(asked.has_user_group_description());
    EXPECT_EQ(asked.user_group_description(), "");
    EXPECT_TRUE(QDateTime::fromString(QString::fromStdString(asked.user_group_creation_date()),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                    .isValid())
        << asked.user_group_creation_date();
    for (View *window : {first, second}) {
        EXPECT_EQ(groups(window), (QStringList{"Reviewers", "Friends", "Editors"}));
        vd::UserGroup listed;
        ASSERT_TRUE(UserGroupSidePaneTreeWidget::readGroup(window->sidePane()->topLevelItem(2), listed));
        EXPECT_NE(listed.user_group_group_id(), 0);
        EXPECT_EQ(storedGroup(listed.user_group_group_id()).user_group_name(), "Editors");
    }
    // The creating window keeps its selection and its members.
    EXPECT_EQ(selectedGroup(first), QStringLiteral("Reviewers"));
    EXPECT_EQ(members(second), (QStringList{"Jones, Bo"}));

    // Changing: the dialog starts from the group as listed.
    selectGroup(first, QStringLiteral("Editors"));
    EXPECT_TRUE(members(first).isEmpty());
    ModalDialogHelper edit;
    edit.run(
        [](QWidget *modal) {
            const QList<QLineEdit *> edits = modal->findChildren<QLineEdit *>();
            ASSERT_EQ(edits.size(), 2);
            EXPECT_EQ(edits[0]->text(), QStringLiteral("Editors"));
            edits[0]->setText(QStringLiteral("Copy editors"));
            edits[1]->setText(QStringLiteral(" Those who read twice "));
        },
        QStringLiteral("rename the group"));
    edit.pressButton(QStringLiteral("OK"));
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("editUserGroupAction")));
    ASSERT_TRUE(edit.waitUntilDone());
    const auto updates = sent<vd::UpdateUserGroupRequest>(common::Opcode::UpdateUserGroup);
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_EQ(updates[0].user_group().user_group_name(), "Copy editors");
    EXPECT_EQ(updates[0].user_group().user_group_description(), "Those who read twice");
    EXPECT_EQ(updates[0].insert_user_id_size() + updates[0].delete_user_id_size(), 0);
    for (View *window : {first, second}) {
        EXPECT_EQ(groups(window), (QStringList{"Reviewers", "Friends", "Copy editors"}));
        vd::UserGroup listed;
        ASSERT_TRUE(UserGroupSidePaneTreeWidget::readGroup(window->sidePane()->topLevelItem(2), listed));
        EXPECT_EQ(listed.user_group_group_id(), updates[0].user_group().user_group_group_id());
        EXPECT_EQ(listed.user_group_description(), "Those who read twice");
    }

    // Deleting, after a cancelled question that sends nothing.
    ModalDialogHelper cancel;
    cancel.pressButton(QDialogButtonBox::Cancel);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("deleteUserGroupAction")));
    ASSERT_TRUE(cancel.waitUntilDone());
    EXPECT_TRUE(sent<vd::DeleteUserGroupRequest>(common::Opcode::DeleteUserGroup).empty());

    ModalDialogHelper confirm;
    confirm.pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("deleteUserGroupAction")));
    ASSERT_TRUE(confirm.waitUntilDone());
    ASSERT_EQ(confirm.seen().size(), 1);
    EXPECT_EQ(confirm.seen()[0].title, QStringLiteral("Delete User Group"));
    EXPECT_EQ(confirm.seen()[0].text, QStringLiteral("Are you sure you want to delete this user group?"));
    const auto deletes = sent<vd::DeleteUserGroupRequest>(common::Opcode::DeleteUserGroup);
    ASSERT_EQ(deletes.size(), 1U);
    EXPECT_EQ(deletes[0].user_group_group_id(), updates[0].user_group().user_group_group_id());
    for (View *window : {first, second})
        EXPECT_EQ(groups(window), (QStringList{"Reviewers", "Friends"}));
    EXPECT_EQ(actionStates(first), (std::vector<bool>{true, false, false, false, false}));
    // The window that showed the group selects none and lists no members, as its mode says.
    EXPECT_EQ(first->getMode(), first->mode(View::UserGroupNotSelected));
    EXPECT_EQ(selectedGroup(first), QString());
    EXPECT_TRUE(members(first).isEmpty());
    // The other window showed another group: its members stay.
    EXPECT_EQ(selectedGroup(second), QStringLiteral("Friends"));
    EXPECT_EQ(members(second), (QStringList{"Jones, Bo"}));
    EXPECT_EQ(actionStates(second), (std::vector<bool>{true, true, true, true, true}));
}

// The owner's other client redescribes Friends after this window listed it;
// this window then renames Friends, its dialog still showing the description
// as listed. The rename goes over the group as the server holds it: the
// other client's description stays.
TEST_F(UserGroupBrowserViewTest, AnEditFromAnOlderListingKeepsWhatAnotherClientSavedSince)
{
    logOnAs();
    View *window = openWindow();
    ASSERT_TRUE(window);
    selectGroup(window, QStringLiteral("Friends"));
    const std::vector<vd::UserGroup> friends = m_store.select<vd::UserGroup>(
        [](const vd::UserGroup &g) { return g.user_group_name() == "Friends"; });
    ASSERT_EQ(friends.size(), 1U);
    const std::string listed = friends.front().user_group_description();

    const OtherSession otherClient(*m_account, UserId);
    vd::UpdateUserGroupRequest theirs;
    *theirs.mutable_user_group() = friends.front();
    theirs.mutable_user_group()->set_user_group_description("Met at the choir");
    otherClient.ask<vd::UpdateUserGroupReply>(common::Opcode::UpdateUserGroup, theirs);

    ModalDialogHelper edit;
    edit.run(
        [listed](QWidget *modal) {
            const QList<QLineEdit *> edits = modal->findChildren<QLineEdit *>();
            ASSERT_EQ(edits.size(), 2);
            EXPECT_EQ(edits[1]->text(), QString::fromStdString(listed));
            edits[0]->setText(QStringLiteral("Close friends"));
        },
        QStringLiteral("rename the group"));
    edit.pressButton(QStringLiteral("OK"));
    ASSERT_TRUE(WindowHarness(window).trigger(QStringLiteral("editUserGroupAction")));
    ASSERT_TRUE(edit.waitUntilDone());
    const vd::UserGroup stored = storedGroup(friends.front().user_group_group_id());
    EXPECT_EQ(stored.user_group_name(), "Close friends");
    EXPECT_EQ(stored.user_group_description(), "Met at the choir");
}

TEST_F(UserGroupBrowserViewTest, MembersAddedAndRemovedShowOnlyUnderTheirGroup)
{
    logOnAs();
    const std::int32_t emptyId = addEmptyGroup("Empty");
    View *first = openWindow();
    View *second = openWindow();
    ASSERT_TRUE(first && second);
    selectGroup(second, QStringLiteral("Empty"));
    EXPECT_TRUE(members(second).isEmpty());

    // Bo of the Guests joins the Reviewers; Richard and Ann are not offered again.
    ModalDialogHelper add;
    chooseHomeGroupUsers(add, QStringLiteral("Guests"));
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("newUserAction")));
    ASSERT_TRUE(add.waitUntilDone());
    const auto offered = sent<vd::SelectUserRequest>(common::Opcode::SelectUser);
    ASSERT_FALSE(offered.empty());
    const std::vector<int> excluded(offered.back().exclude_user_id().begin(),
                                    offered.back().exclude_user_id().end());
    for (const int member : {D::RichardId, D::AnnId})
        EXPECT_NE(std::find(excluded.begin(), excluded.end(), member), excluded.end()) << member;

    const auto inserts = sent<vd::InsertUserGroupUserRequest>(common::Opcode::InsertUserGroupUser);
    ASSERT_EQ(inserts.size(), 1U);
    const vd::UserGroupUser &joined = inserts[0].user_group_user();
    EXPECT_EQ(joined.user_group().user_group_group_id(), D::ReviewersGroupId);
    EXPECT_EQ(joined.user_group().user_group_name(), "Reviewers");
    EXPECT_EQ(joined.user().user_id(), D::BoId);
    EXPECT_EQ(joined.user().user_last_name(), "Jones");
    // The picker's record holds the hashed user name and the address; the
    // member row carries neither.
    EXPECT_FALSE(joined.user().has_user_name());
    EXPECT_FALSE(joined.user().has_user_email_address());
    EXPECT_FALSE(joined.user().has_user_security_descriptor());
    EXPECT_TRUE(joined.has_user_group_user_description());
    EXPECT_FALSE(joined.user_group_user_creation_date().empty());
    EXPECT_TRUE(m_store.find<vd::UserGroupUser>(StandInStore::key(D::ReviewersGroupId, D::BoId)));

    EXPECT_EQ(members(first), (QStringList{"Roe, Richard", "Smith, Ann", "Jones, Bo"}));
    EXPECT_TRUE(members(second).isEmpty());

    // Removing: after a cancelled question, then confirmed; a window showing
    // the same group follows, one showing another group does not.
    View *third = openWindow();
    ASSERT_TRUE(third);
    selectGroup(third, QStringLiteral("Reviewers"));
    selectMember(first, QStringLiteral("Jones, Bo"));
    ModalDialogHelper cancel;
    cancel.pressButton(QDialogButtonBox::Cancel);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("deleteUserAction")));
    ASSERT_TRUE(cancel.waitUntilDone());
    ASSERT_EQ(cancel.seen().size(), 1);
    EXPECT_EQ(cancel.seen()[0].title, QStringLiteral("Delete Group User"));
    EXPECT_EQ(cancel.seen()[0].text, QStringLiteral("Delete group user \u2068Bo Jones\u2069?"));
    EXPECT_TRUE(sent<vd::DeleteUserGroupUserRequest>(common::Opcode::DeleteUserGroupUser).empty());

    ModalDialogHelper confirm;
    confirm.pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("deleteUserAction")));
    ASSERT_TRUE(confirm.waitUntilDone());
    const auto removals = sent<vd::DeleteUserGroupUserRequest>(common::Opcode::DeleteUserGroupUser);
    ASSERT_EQ(removals.size(), 1U);
    EXPECT_EQ(removals[0].user_group_user_user_group_group_id(), D::ReviewersGroupId);
    EXPECT_EQ(removals[0].user_group_user_user_id(), D::BoId);
    for (View *window : {first, third}) {
        EXPECT_EQ(members(window), (QStringList{"Roe, Richard", "Smith, Ann"}));
        EXPECT_FALSE(window->action(View::DeleteUserAction)->isEnabled());
    }
    // Selecting a member does not bring Delete User back; choosing the group again does.
    selectMember(first, QStringLiteral("Smith, Ann"));
    EXPECT_FALSE(first->action(View::DeleteUserAction)->isEnabled());
    selectGroup(first, QStringLiteral("Friends"));
    selectGroup(first, QStringLiteral("Reviewers"));
    EXPECT_TRUE(first->action(View::DeleteUserAction)->isEnabled());
    EXPECT_EQ(members(second), QStringList());
    EXPECT_NE(emptyId, 0);
}

// A refusal, by error pair or by SQLSTATE, leaves every window as it was.
// Return in the picker confirms it: after a click on Add the focus moves on
// to Add All, which must not take the key and add everyone listed.
TEST_F(UserGroupBrowserViewTest, ReturnInThePickerConfirmsWithoutAddingEveryone)
{
    logOnAs();
    View *window = openWindow();
    ASSERT_TRUE(window);
    selectGroup(window, QStringLiteral("Friends")); // Bo
    QString chosen;
    ModalDialogHelper helper;
    helper.run([&chosen](QWidget *modal) {
        chosen = userpickerdriver::ClickOneUserAndAdd(modal);
        userpickerdriver::PressReturn(modal);
    });
    ASSERT_TRUE(WindowHarness(window).trigger(QStringLiteral("newUserAction")));
    ASSERT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(sent<vd::InsertUserGroupUserRequest>(common::Opcode::InsertUserGroupUser).size(), 1U);
    EXPECT_EQ(members(window), (QStringList{"Jones, Bo", chosen}));
}

TEST_F(UserGroupBrowserViewTest, RefusedChangesLeaveThePanesAsTheyWere)
{
    logOnAs();
    View *first = openWindow();
    View *second = openWindow();
    ASSERT_TRUE(first && second);

    m_server.refuse(common::Opcode::InsertUserGroup, 4, 2);
    ModalDialogHelper create;
    answerGroupDialog(create, QStringLiteral("Editors"), QString());
    create.pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("newUserGroupAction")));
    ASSERT_TRUE(create.waitUntilDone());
    EXPECT_EQ(sent<vd::InsertUserGroupRequest>(common::Opcode::InsertUserGroup).size(), 1U);

    // The group is gone from the server already: its deletion is refused (23503).
    ASSERT_TRUE(m_store.remove<vd::UserGroupUser>(StandInStore::key(D::FriendsGroupId, D::BoId)).done());
    ASSERT_TRUE(m_store.remove<vd::UserGroup>(StandInStore::key(D::FriendsGroupId)).done());
    selectGroup(first, QStringLiteral("Friends"));
    ModalDialogHelper confirm;
    confirm.pressButton(QDialogButtonBox::Ok).pressButton(QDialogButtonBox::Ok);
    ASSERT_TRUE(WindowHarness(first).trigger(QStringLiteral("deleteUserGroupAction")));
    ASSERT_TRUE(confirm.waitUntilDone());
    EXPECT_EQ(sent<vd::DeleteUserGroupRequest>(common::Opcode::DeleteUserGroup).size(), 1U);
    // Told only by the window that asked.
    EXPECT_EQ(confirm.seen().size(), 2);

    for (View *window : {first, second})
        EXPECT_EQ(groups(window), (QStringList{"Reviewers", "Friends"}));
    EXPECT_EQ(selectedGroup(first), QStringLiteral("Friends"));
    EXPECT_EQ(actionStates(first), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(members(second), (QStringList{"Roe, Richard", "Smith, Ann"}));
}

// "There are no user groups!" is said only when there are none.
TEST_F(UserGroupBrowserViewTest, AddingMembersWithoutAGroupTellsWhatIsMissing)
{
    const struct
    {
        std::int32_t userId;
        const char *title;
        const char *text;
    } cases[] = {
        {D::AnnId, "There are no user groups!", "Please create a user group."},
        {UserId, "No user group is selected!", "Please select a user group."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.userId);
        logOnAs(c.userId);
        View *window = openWindow();
        ASSERT_TRUE(window);
        window->sidePane()->clearSelection();
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        window->sidePane()->newUser();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(helper.seen().size(), 1);
        EXPECT_EQ(helper.seen()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(helper.seen()[0].text, QString::fromLatin1(c.text));
        window->close();
    }
    EXPECT_TRUE(sent<vd::SelectUserRequest>(common::Opcode::SelectUser).empty());
}

// The panes' slots change nothing for an id they do not hold, and list a
// member once.
TEST_F(UserGroupBrowserViewTest, PanesIgnoreUnknownIdsAndListAMemberOnce)
{
    logOnAs();
    View *window = openWindow();
    ASSERT_TRUE(window);
    vd::UserGroup stranger;
    stranger.set_user_group_group_id(999);
    stranger.set_user_group_name("Stranger");
    window->sidePane()->updateUserGroup(stranger);
    window->sidePane()->removeUserGroupItem(999);
    EXPECT_EQ(groups(window), (QStringList{"Reviewers", "Friends"}));

    const auto richard = *m_store.find<vd::User>(StandInStore::key(D::RichardId));
    window->mainPane()->addUserItem(richard);
    window->mainPane()->removeUserItem(999);
    EXPECT_EQ(members(window), (QStringList{"Roe, Richard", "Smith, Ann"}));
}

// Each request of the console opens one more window; none is raised instead.
TEST_F(UserGroupBrowserViewTest, EachRequestOpensAWindowOfItsOwn)
{
    logOnAs();
    ASSERT_TRUE(openWindow());
    ASSERT_TRUE(openWindow());
    EXPECT_EQ(windows().size(), 2U);
    for (View *window : windows())
        EXPECT_EQ(groups(window), (QStringList{"Reviewers", "Friends"}));
}

// A member's name and a group's name, of many lines or of one long line,
// show their start in the member list and in the box that asks to delete the
// group, and say that they go on.
TEST_F(UserGroupBrowserViewTest, NamesShowTheirStartInTheMemberListAndTheDeleteBox)
{
    logOnAs();
    // Opens a window, which lists the first group, Reviewers, and its
    // members; reads it with `read` and closes it.
    const auto shownIn = [this](const std::function<QString(View *)> &read) {
        View *window = openWindow();
        EXPECT_TRUE(window);
        const QString shown = window != nullptr ? read(window) : QString();
        if (window != nullptr)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown;
    };
    const std::vector<ShownPlace> places = {
        {"the member row",
         [&](const QString &text, qint64 &) {
             const std::string written = text.toStdString();
             for (vd::UserGroupUser row : m_store.select<vd::UserGroupUser>(
                      [](const vd::UserGroupUser &m) { return m.user().user_id() == D::RichardId; })) {
                 row.mutable_user()->set_user_last_name(written);
                 row.mutable_user()->set_user_first_name(written);
                 EXPECT_TRUE(m_store.update(row).done());
             }
             return shownIn([](View *window) {
                 QListWidget *pane = window->mainPane();
                 for (int row = 0; row < pane->count(); ++row) {
                     const QListWidgetItem *item = pane->item(row);
                     if (listitem::GetRecord<vd::User>(*item, ItemRole::User).user_id() == D::RichardId)
                         return qobject_cast<QStyledItemDelegate *>(pane->itemDelegate())
                             ->displayText(item->data(Qt::DisplayRole), QLocale());
                 }
                 return QString();
             });
         },
         outsidetext::MaxRowLines},
        {"the delete box of a group",
         [&](const QString &text, qint64 &took) {
             vd::UserGroup group = storedGroup(D::ReviewersGroupId);
             group.set_user_group_name(text.toStdString());
             EXPECT_TRUE(m_store.update(group).done());
             const QString shown = shownIn([&took](View *window) {
                 return InformativeTextOfTheBox(
                     [window] {
                         EXPECT_TRUE(WindowHarness(window).trigger(QStringLiteral("deleteUserGroupAction")));
                     },
                     QMessageBox::Cancel, took);
             });
             group.set_user_group_name("Reviewers");
             EXPECT_TRUE(m_store.update(group).done());
             return shown;
         }},
    };
    ExpectEachPlaceShowsTheStart(places, 10000);
}

} // namespace

namespace {

// What a My Groups window shows: its groups, the selected one, its members.
QStringList shownIn(const View *window)
{
    return UserGroupBrowserViewTest::groups(window) + QStringList{QStringLiteral("|")} +
           QStringList{UserGroupBrowserViewTest::selectedGroup(window), QStringLiteral("|")} +
           UserGroupBrowserViewTest::members(window);
}

// Every change of the My Groups window, keyed by its operation: how the user
// gets there, the action and its dialog, and what shows it made.
struct UserGroupChange
{
    int major;
    int minor;
    const char *name;
    void (*prepare)(UserGroupBrowserViewTest &test, View *window);
    // Answers the action's own dialogs.
    void (*answer)(ModalDialogHelper &helper);
    const char *action;
    bool (*changed)(const View *window);
};

const UserGroupChange UserGroupChanges[] = {
    {common::Opcode::InsertUserGroup, common::Opcode::Default, "create a group",
     [](UserGroupBrowserViewTest &, View *) {},
     [](ModalDialogHelper &helper) {
         UserGroupBrowserViewTest::answerGroupDialog(helper, QStringLiteral("Editors"), QString());
     },
     "newUserGroupAction",
     [](const View *window) {
         return UserGroupBrowserViewTest::groups(window).contains(QStringLiteral("Editors"));
     }},
    {common::Opcode::InsertUserGroupUser, common::Opcode::Default, "add a member",
     [](UserGroupBrowserViewTest &, View *window) {
         UserGroupBrowserViewTest::selectGroup(window, QStringLiteral("Reviewers"));
     },
     [](ModalDialogHelper &helper) {
         UserGroupBrowserViewTest::chooseHomeGroupUsers(helper, QStringLiteral("Guests"));
     },
     "newUserAction",
     [](const View *window) {
         return UserGroupBrowserViewTest::members(window).contains(QStringLiteral("Jones, Bo"));
     }},
    {common::Opcode::DeleteUserGroupUser, common::Opcode::Default, "remove a member",
     [](UserGroupBrowserViewTest &, View *window) {
         UserGroupBrowserViewTest::selectGroup(window, QStringLiteral("Friends"));
         UserGroupBrowserViewTest::selectMember(window, QStringLiteral("Jones, Bo"));
     },
     [](ModalDialogHelper &helper) { helper.pressButton(QDialogButtonBox::Ok); }, "deleteUserAction",
     [](const View *window) {
         return !UserGroupBrowserViewTest::members(window).contains(QStringLiteral("Jones, Bo"));
     }},
    {common::Opcode::DeleteUserGroup, common::Opcode::Default, "delete a group",
     [](UserGroupBrowserViewTest &test, View *window) {
         test.addEmptyGroup("Empty");
         window->close();
         window = test.openWindow();
         UserGroupBrowserViewTest::selectGroup(window, QStringLiteral("Empty"));
     },
     [](ModalDialogHelper &helper) { helper.pressButton(QDialogButtonBox::Ok); }, "deleteUserGroupAction",
     [](const View *window) {
         return !UserGroupBrowserViewTest::groups(window).contains(QStringLiteral("Empty"));
     }},
    {common::Opcode::UpdateUserGroup, common::Opcode::Default, "rename a group",
     [](UserGroupBrowserViewTest &, View *window) {
         UserGroupBrowserViewTest::selectGroup(window, QStringLiteral("Friends"));
     },
     [](ModalDialogHelper &helper) {
         UserGroupBrowserViewTest::answerGroupDialog(helper, QStringLiteral("Close friends"), QString());
     },
     "editUserGroupAction",
     [](const View *window) {
         return UserGroupBrowserViewTest::groups(window).contains(QStringLiteral("Close friends"));
     }},
};

// Each change the server did not make, each way it can fail: told once, by
// the window that asked, in words; no window shows it made; the same change
// made again succeeds.
TEST_F(UserGroupBrowserViewTest, AChangeTheServerDidNotMakeIsToldAndShowsNothingChanged)
{
    logOnAs();
    for (const UserGroupChange &row : UserGroupChanges) {
        SCOPED_TRACE(testing::Message() << row.name << " (" << row.major << ", " << row.minor << ")");
        View *window = openWindow();
        ASSERT_TRUE(window);
        row.prepare(*this, window);
        // The preparation may open the window anew.
        window = windows().back();
        View *other = openWindow();
        ASSERT_TRUE(other);
        QApplication::setActiveWindow(window);
        const QStringList before = shownIn(window);
        const QStringList beforeElsewhere = shownIn(other);
        ASSERT_FALSE(row.changed(window));
        for (const ServerFailure &failure : ServerFailures()) {
            SCOPED_TRACE(failure.name);
            failure.failNext(m_server, row.major);
            ModalDialogHelper helper;
            row.answer(helper);
            helper.pressButton(QDialogButtonBox::Ok);
            // The edit's dialog comes back with the user's values where
            // another try may help; she cancels it.
            const bool dialogBack = row.major == common::Opcode::UpdateUserGroup && !ForgetsSession(failure);
            if (dialogBack)
                helper.pressButton(QStringLiteral("Cancel"));
            ASSERT_TRUE(WindowHarness(window).trigger(QString::fromLatin1(row.action)));
            ASSERT_TRUE(helper.waitUntilDone());
            ASSERT_FALSE(helper.seen().isEmpty());
            const ModalDialogHelper::Seen &told = helper.seen()[helper.seen().size() - (dialogBack ? 2 : 1)];
            EXPECT_TRUE(told.text.contains(QString::fromLatin1(failure.told))) << told.text.toStdString();
            EXPECT_EQ(shownIn(window), before);
            EXPECT_EQ(shownIn(other), beforeElsewhere);
            recoverFrom(failure);
        }
        ModalDialogHelper retry;
        row.answer(retry);
        ASSERT_TRUE(WindowHarness(window).trigger(QString::fromLatin1(row.action)));
        ASSERT_TRUE(retry.waitUntilDone());
        EXPECT_TRUE(row.changed(window));
        for (View *open : windows())
            open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The listings of the My Groups window, keyed by their operation: the
// groups when it opens, the members when a group is chosen.
struct UserGroupListing
{
    int major;
    int minor;
    const char *name;
    // Opens a window and reaches the listing; returns the window.
    View *(*reach)(UserGroupBrowserViewTest &test);
    // The pane that shows the listing, as the user reads it.
    QStringList (*pane)(const View *window);
    // Reads the listing again; returns the window that shows it.
    View *(*again)(UserGroupBrowserViewTest &test, View *window);
    QStringList listed;
};

const UserGroupListing UserGroupListings[] = {
    {common::Opcode::SelectUserGroup,
     common::Opcode::Default,
     "the groups",
     [](UserGroupBrowserViewTest &test) { return test.openWindow(); },
     UserGroupBrowserViewTest::groups,
     [](UserGroupBrowserViewTest &test, View *) { return test.openWindow(); },
     {"Reviewers", "Friends"}},
    {common::Opcode::SelectUserGroupUser,
     common::Opcode::Default,
     "a group's members",
     [](UserGroupBrowserViewTest &test) {
         View *window = test.windows().empty() ? nullptr : test.windows().front();
         UserGroupBrowserViewTest::selectGroup(window, QStringLiteral("Friends"));
         return window;
     },
     UserGroupBrowserViewTest::members,
     [](UserGroupBrowserViewTest &, View *window) {
         UserGroupBrowserViewTest::selectGroup(window, QStringLiteral("Reviewers"));
         UserGroupBrowserViewTest::selectGroup(window, QStringLiteral("Friends"));
         return window;
     },
     {"Jones, Bo"}},
};

// A user's record in place of the groups: it parses as a group listing.
void answerWithAUser(StandInServer &server, const std::int32_t majorOpcode)
{
    vd::SelectUserReply reply;
    vd::User *user = reply.add_user();
    user->set_user_id(D::AnnId);
    user->set_user_group_id(3);
    user->set_user_name("ann");
    user->set_user_last_name("Lee");
    user->set_user_first_name("Ann");
    user->set_user_email_address("ann@example.org");
    user->set_user_creation_date("2024-03-01 10:00:00");
    server.answerNext(majorOpcode, {0, 0, reply.SerializeAsString()});
}

// A listing that failed is told once, in words in its pane, and shown as
// unread, never as empty; New User Group stays offered; reading it again
// lists it. A reply of another kind is told so.
TEST_F(UserGroupBrowserViewTest, AFailedListingIsToldOnceAndNotShownAsEmpty)
{
    logOnAs();
    for (const UserGroupListing &row : UserGroupListings) {
        std::vector<ServerFailure> failures = ListingFailures();
        if (row.major == common::Opcode::SelectUserGroup)
            failures.push_back({"a user for the groups", OtherKindNamed, &answerWithAUser, false});
        for (const ServerFailure &failure : failures) {
            SCOPED_TRACE(testing::Message()
                         << row.name << " (" << row.major << ", " << row.minor << "), " << failure.name);
            if (row.major == common::Opcode::SelectUserGroupUser) {
                ASSERT_TRUE(openWindow());
            }
            failure.failNext(m_server, row.major);
            // No box: the words in the pane tell it.
            View *window = row.reach(*this);
            ASSERT_TRUE(window);
            QTest::qWait(100);
            const QStringList shown = row.pane(window);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown.front().contains(QString::fromLatin1(failure.told)))
                << shown.front().toStdString();
            EXPECT_TRUE(window->action(View::NewUserGroupAction)->isEnabled());
            EXPECT_FALSE(window->action(View::DeleteUserAction)->isEnabled());

            recoverFrom(failure);
            window = row.again(*this, window);
            ASSERT_TRUE(window);
            EXPECT_EQ(row.pane(window), row.listed);
            for (View *open : windows())
                open->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
