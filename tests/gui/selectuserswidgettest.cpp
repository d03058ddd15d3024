// The user picker against the stand-in server: its mode table, the requests
// it sends ("me" first in every exclusion list, user groups excluded only
// from the user-group listing), and the moves between its panes.
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/lib/linguist.h"
#include "core/lib/registry.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/list/listitem.h"
#include "network/codes.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/modaldialoghelper.h"
#include "support/windowharness.h"

namespace {

// No user in the two member maps has this identifier, so excluding Me hides nobody from a listing.
// Being larger than the other excluded identifiers, it also shows that Me is put first and not
// sorted in: the lists read 42, 5, 9.
constexpr int Me = 42;

// An empty middle name leaves the field unset instead of setting it to an empty text. The pointer
// is read at once, so callers pass "" and not null for a user without one.
vuka::data::User widgetUser(int id, const char *first, const char *middle, const char *last)
{
    vuka::data::User record;
    record.set_user_id(id);
    record.set_user_first_name(first);
    if (*middle)
        record.set_user_middle_name(middle);
    record.set_user_last_name(last);
    return record;
}

// Keeps the rows in the order the pane holds them, so comparing with a list of names checks the
// sorting as well as the content.
QStringList itemTexts(const QListWidget &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.item(row)->text());
    return result;
}

// Copies the field in the order it was sent, so a comparison also settles which identifier stands
// first.
std::vector<int> ids(const google::protobuf::RepeatedField<google::protobuf::int32> &field)
{
    return std::vector<int>(field.begin(), field.end());
}

// Fixture that answers the picker's four listings from two small maps and holds an open dialog for
// each test. Its members are public because the step and pane functions of PickerListings are not
// members and reach the picker through a reference to the fixture.
class SelectUsersWidgetTest : public StandInTest
{
public:
    void SetUp() override
    {
        StandInTest::SetUp();
        // The picker's requests carry this user as Me. Clearing the Registry takes it away again,
        // after which 0 is sent.
        setLoggedOnUser(Me, 100);
        const vuka::data::User ann = widgetUser(1, "Ann", "", "Zimmer");
        const vuka::data::User bob = widgetUser(2, "Bob", "J.", "Adams");
        const vuka::data::User cy = widgetUser(3, "Cy", "", "Moss");
        const vuka::data::User dee = widgetUser(4, "Dee", "", "Brook");
        // Bob is in both home groups, so including both brings four rows for three people and
        // shows whether the picker merges them.
        m_groupMembers = {{7, {ann, bob}}, {8, {bob, cy}}};
        // These users also belong to home groups or are new to them: Ann can be chosen through
        // Staff and met again through Family, while Dee is found only here.
        m_userGroupMembers = {{70, {cy, dee}}, {71, {ann}}};

        // The request's body is ignored here; the tests read it afterwards through requests(). The
        // map yields 7 before 8, so Staff is sent before Board, and a pane that reads Board, Staff
        // must have been sorted by the picker.
        m_server.setHandler(45, [](const std::string &, const StandInServer::Received &) {
            vuka::data::SelectGroupKeyReply reply;
            for (const auto &[id, name] : std::map<int, const char *>{{7, "Staff"}, {8, "Board"}}) {
                vuka::data::GroupKey *key = reply.add_group_key();
                key->mutable_group_key_group()->set_group_id(id);
                key->mutable_group_key_group()->set_group_name(name);
            }
            return StandInServer::Reply{0, 0, reply.SerializeAsString()};
        });
        // The excluded groups in the request are not applied here. A test that excludes 71
        // therefore still sees Family in the pane and has to judge the exclusion by the request
        // that was sent.
        m_server.setHandler(52, [](const std::string &, const StandInServer::Received &) {
            vuka::data::SelectUserGroupReply reply;
            for (const auto &[id, name] : std::map<int, const char *>{{70, "Friends"}, {71, "Family"}}) {
                vuka::data::UserGroup *group = reply.add_user_group();
                group->set_user_group_group_id(id);
                // Every stored group has its owner: here, the user who asks.
                group->set_user_group_user_id(Me);
                group->set_user_group_name(name);
            }
            return StandInServer::Reply{0, 0, reply.SerializeAsString()};
        });
        // Like the server, both member listings leave out the excluded users.
        m_server.setHandler(54, [this](const std::string &body, const StandInServer::Received &) {
            vuka::data::SelectUserRequest request;
            vuka::data::SelectUserReply reply;
            // A body that does not parse gets a reply without rows, which a test sees as an empty
            // listing.
            if (request.ParseFromString(body)) {
                const std::set<int> excluded(request.exclude_user_id().begin(),
                                             request.exclude_user_id().end());
                // The index operator adds an empty entry for an unknown group, so such a request
                // gets an empty listing. For group 7 with 42 and 3 excluded, both Ann and Bob are
                // sent.
                for (const vuka::data::User &row : m_groupMembers[request.user_group_id()])
                    if (!excluded.count(row.user_id()))
                        *reply.add_user() = row;
            }
            return StandInServer::Reply{0, 0, reply.SerializeAsString()};
        });
        m_server.setHandler(53, [this](const std::string &body, const StandInServer::Received &) {
            vuka::data::SelectUserGroupUserRequest request;
            vuka::data::SelectUserGroupUserReply reply;
            if (request.ParseFromString(body)) {
                const std::set<int> excluded(request.exclude_user_id().begin(),
                                             request.exclude_user_id().end());
                // Here each user is wrapped in a user-group-user row instead of being sent
                // directly. For group 70 with 42 and 3 excluded, Cy is left out and Dee remains.
                for (const vuka::data::User &row :
                     m_userGroupMembers[request.user_group_user_user_group_group_id()])
                    if (!excluded.count(row.user_id()))
                        *reply.add_user_group_user()->mutable_user() = row;
            }
            return StandInServer::Reply{0, 0, reply.SerializeAsString()};
        });

        // Opening the dialog sends no home-group listing: the tests call init() themselves and
        // then count exactly one.
        openPicker();
    }

    // Replaces the dialog and looks up its parts again. The old panes go with the old dialog, so a
    // pointer taken before this call must not be used after it.
    void openPicker()
    {
        m_dialog = std::make_unique<SelectUsersDialog>(nullptr);
        m_picker = m_dialog->findChild<SelectUsersWidget *>();
        // The three panes have the same type, so only their object names tell them apart; renaming
        // one in the form makes the checks below fail.
        m_groups = m_dialog->findChild<QListWidget *>(QStringLiteral("userGroupsListWidget"));
        m_candidates = m_dialog->findChild<QListWidget *>(QStringLiteral("unselectedUsersListWidget"));
        m_chosen = m_dialog->findChild<QListWidget *>(QStringLiteral("selectedUsersListWidget"));
        // A fatal assertion leaves just this function. During SetUp() that still keeps the test
        // body from running, but after a call from within a test the body goes on.
        ASSERT_NE(m_picker, nullptr);
        ASSERT_NE(m_groups, nullptr);
        ASSERT_NE(m_candidates, nullptr);
        ASSERT_NE(m_chosen, nullptr);
    }

    // Finds a button by its translated caption, so callers give the Linguist key and the lookup
    // does not depend on the language in use. The first button with that caption wins.
    QAbstractButton *button(const char *key) const
    {
        for (QAbstractButton *candidate : m_dialog->findChildren<QAbstractButton *>())
            if (candidate->text() == Linguist::tr(key))
                return candidate;
        // Google Test's fatal assertions need a function that returns void, so this one records a
        // failure and returns null.
        ADD_FAILURE() << "no button " << key;
        return nullptr;
    }

    // Selects a row as a user's click would, which is what makes the picker enable Include, Add or
    // Remove. The text must match exactly one row, so a name listed twice fails here too.
    void select(QListWidget *pane, const QString &text)
    {
        const QList<QListWidgetItem *> items = pane->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        items.first()->setSelected(true);
    }

    // Decodes each body sent under an opcode into the given message type, so that a test can check
    // both how many requests went out and what they held.
    template <typename Request>
    std::vector<Request> requests(std::int32_t opcode) const
    {
        std::vector<Request> result;
        for (const std::string &body : bodiesSent(opcode)) {
            // The entry is added before parsing, and a failed parse does not stop the loop, so the
            // size of the result still equals the number of bodies sent.
            result.emplace_back();
            EXPECT_TRUE(result.back().ParseFromString(body));
        }
        return result;
    }

    // Members by group identifier. The handlers read these maps when a request arrives, not when
    // they are installed.
    std::map<int, std::vector<vuka::data::User>> m_groupMembers;
    std::map<int, std::vector<vuka::data::User>> m_userGroupMembers;
    std::unique_ptr<SelectUsersDialog> m_dialog;
    // This pointer and the three pane pointers below belong to the dialog and are valid until
    // openPicker() replaces it.
    SelectUsersWidget *m_picker = nullptr;
    QListWidget *m_groups = nullptr;
    QListWidget *m_candidates = nullptr;
    QListWidget *m_chosen = nullptr;
};

} // namespace

// Entering a mode sets only its own cells ("checked" for the two switches,
// "enabled" for the buttons): each mode is entered once over all on and once
// over all off; a blank cell keeps what was there.
TEST_F(SelectUsersWidgetTest, ModeTable)
{
    using W = WindowHarness;
    // Columns: the HomeGroups and UserGroups switches (checked), then the
    // Include, IncludeAll, Add, AddAll, Remove and RemoveAll buttons (enabled).
    const std::vector<W::ModeRow> table = {
        {0, {W::Off, W::Off, W::Off, W::Off, W::Off, W::Off, W::Off, W::Off}},
        {1, {W::On, W::Off, W::Off, W::On, W::Off, W::Off, W::Same, W::Same}},
        {2, {W::Off, W::On, W::Off, W::On, W::Off, W::Off, W::Same, W::Same}},
        {3, {W::Same, W::Same, W::Off, W::Same, W::Same, W::Same, W::Same, W::Same}},
        {4, {W::Same, W::Same, W::On, W::Same, W::Same, W::Same, W::Same, W::Same}},
        {5, {W::Same, W::Same, W::Off, W::Same, W::Same, W::Same, W::Same, W::Same}},
        {6, {W::Same, W::Same, W::Off, W::Off, W::Same, W::Same, W::Same, W::Same}},
        {7, {W::Same, W::Same, W::Same, W::Same, W::Off, W::Off, W::Same, W::Same}},
        {8, {W::Same, W::Same, W::Same, W::Same, W::Same, W::On, W::Same, W::Same}},
        {9, {W::Same, W::Same, W::Same, W::Same, W::Off, W::Same, W::Same, W::Same}},
        {10, {W::Same, W::Same, W::Same, W::Same, W::On, W::On, W::Same, W::Same}},
        {11, {W::Same, W::Same, W::Same, W::Same, W::Same, W::Same, W::Off, W::Off}},
        {12, {W::Same, W::Same, W::Same, W::Same, W::Same, W::Same, W::Same, W::On}},
        {13, {W::Same, W::Same, W::Same, W::Same, W::Same, W::Same, W::Off, W::Same}},
        {14, {W::Same, W::Same, W::Same, W::Same, W::Same, W::Same, W::On, W::On}},
    };
    // The cast gives null when the caption belongs to something other than a radio button, which
    // the assertions below catch.
    auto *homeGroups = qobject_cast<QRadioButton *>(button("HomeGroups"));
    auto *userGroups = qobject_cast<QRadioButton *>(button("UserGroups"));
    ASSERT_NE(homeGroups, nullptr);
    ASSERT_NE(userGroups, nullptr);
    // The two switches exclude each other; judged apart from that rule.
    homeGroups->setAutoExclusive(false);
    // Under the exclusive rule, switching one on would switch the other off, so the start with
    // everything on could not be set up, nor could mode 0 turn both off.
    userGroups->setAutoExclusive(false);
    // The order of the columns must be that of the cells in each row; swapping two of them would
    // judge one button by the other's values.
    std::vector<W::Column> columns{{homeGroups, "checked"}, {userGroups, "checked"}};
    for (const char *key : {"Include", "IncludeAll", "Add", "AddAll", "Remove", "RemoveAll"})
        columns.push_back({button(key)});
    W::expectModeTable(columns, table, [this](int mode) { emit m_picker->setMode(mode); });
}

TEST_F(SelectUsersWidgetTest, HomeGroupsMembersAreRequestedWithMeFirst)
{
    // Added as 9, then 5, but expected in the requests as 5, 9 after Me: the order of the calls
    // must not show.
    m_picker->addExcludedUser(9);
    m_picker->addExcludedUser(5);
    // A user group is excluded as well, to show that 70 turns up in none of the home-group
    // requests.
    m_picker->addExcludedUserGroup(70);
    m_picker->init();

    const auto groupKeys = requests<vuka::data::SelectGroupKeyRequest>(45);
    ASSERT_EQ(groupKeys.size(), 1u);
    // Checks which alternative of the oneof was set. The value alone would not do, because an
    // unset number reads as 0.
    EXPECT_EQ(groupKeys[0].group_key_user_id_enum_case(), vuka::data::SelectGroupKeyRequest::kGroupKeyUserId);
    EXPECT_EQ(groupKeys[0].group_key_user_id(), Me);
    EXPECT_EQ(groupKeys[0].exclude_user_id_size(), 0);
    EXPECT_FALSE(groupKeys[0].exclude_session_user_id());
    EXPECT_EQ(itemTexts(*m_groups), (QStringList{"Board", "Staff"}));
    EXPECT_EQ(m_groups->item(0)->type(), ItemType::Group);
    // The item carries the group's record besides its text. Board sorts first, hence 8.
    EXPECT_EQ(listitem::GetRecord<vuka::data::Group>(*m_groups->item(0), ItemRole::Group).group_id(), 8);
    EXPECT_TRUE(button("HomeGroups")->isChecked());
    EXPECT_TRUE(button("IncludeAll")->isEnabled());
    // Include acts on selected groups and none is selected yet, while IncludeAll needs no
    // selection.
    EXPECT_FALSE(button("Include")->isEnabled());

    // The two groups share Bob: listed once, sorted by last name.
    button("IncludeAll")->click();
    EXPECT_EQ(itemTexts(*m_candidates), (QStringList{"Adams, Bob J.", "Moss, Cy", "Zimmer, Ann"}));
    EXPECT_EQ(m_candidates->item(0)->type(), ItemType::User);
    // Groups that have been included leave the pane, and with nothing left to include, IncludeAll
    // goes off as well.
    EXPECT_EQ(m_groups->count(), 0);
    EXPECT_TRUE(button("AddAll")->isEnabled());
    EXPECT_FALSE(button("IncludeAll")->isEnabled());

    // One request goes out for each group, and both must carry the same exclusions.
    const auto members = requests<vuka::data::SelectUserRequest>(54);
    ASSERT_EQ(members.size(), 2u);
    for (const vuka::data::SelectUserRequest &request : members) {
        EXPECT_EQ(request.id_enum_case(), vuka::data::SelectUserRequest::kUserGroupId);
        EXPECT_EQ(ids(request.exclude_user_id()), (std::vector<int>{Me, 5, 9}));
        EXPECT_FALSE(request.do_not_exclude_administrator_user_id());
        EXPECT_FALSE(request.do_not_exclude_session_user_id());
    }
    // Compared as a set, so the test does not fix which group is asked for first.
    EXPECT_EQ(std::set<int>({members[0].user_group_id(), members[1].user_group_id()}), (std::set<int>{7, 8}));
}

TEST_F(SelectUsersWidgetTest, MyGroupsExcludeGroupsAndKeepTheChosenUsers)
{
    m_picker->addExcludedUserGroup(71);
    m_picker->addExcludedUser(3);
    m_picker->init();
    select(m_groups, QStringLiteral("Staff"));
    EXPECT_TRUE(button("Include")->isEnabled());
    button("Include")->click();
    select(m_candidates, QStringLiteral("Zimmer, Ann"));
    EXPECT_TRUE(button("Add")->isEnabled());
    button("Add")->click();
    EXPECT_EQ(itemTexts(*m_chosen), (QStringList{"Zimmer, Ann"}));
    EXPECT_TRUE(button("RemoveAll")->isEnabled());

    // Switching the kind of group empties the candidates and lists the other groups, but must
    // leave the users already chosen alone.
    button("UserGroups")->click();
    EXPECT_TRUE(button("UserGroups")->isChecked());
    EXPECT_FALSE(button("HomeGroups")->isChecked());
    EXPECT_EQ(m_candidates->count(), 0);
    EXPECT_EQ(itemTexts(*m_chosen), (QStringList{"Zimmer, Ann"}));
    EXPECT_EQ(itemTexts(*m_groups), (QStringList{"Family", "Friends"}));
    EXPECT_EQ(m_groups->item(0)->type(), ItemType::UserGroup);
    const auto userGroups = requests<vuka::data::SelectUserGroupRequest>(52);
    ASSERT_EQ(userGroups.size(), 1u);
    EXPECT_EQ(userGroups[0].id_enum_case(), vuka::data::SelectUserGroupRequest::kUserGroupUserId);
    EXPECT_EQ(userGroups[0].user_group_user_id(), Me);
    EXPECT_EQ(ids(userGroups[0].exclude_group_id()), (std::vector<int>{71}));

    // Ann is chosen already, Cy is excluded: only Dee is offered.
    button("IncludeAll")->click();
    // The server leaves out Cy, whose identifier is in the exclusion list. Ann is not in that
    // list, as the requests below show, so the server does send her with Family and the picker
    // itself must drop her.
    EXPECT_EQ(itemTexts(*m_candidates), (QStringList{"Brook, Dee"}));
    const auto members = requests<vuka::data::SelectUserGroupUserRequest>(53);
    ASSERT_EQ(members.size(), 2u);
    for (const vuka::data::SelectUserGroupUserRequest &request : members) {
        EXPECT_EQ(ids(request.exclude_user_id()), (std::vector<int>{Me, 3}));
        EXPECT_EQ(request.exclude_group_id_size(), 0);
        // The members are asked for by group alone, so the user field has to be unset and not
        // merely 0.
        EXPECT_FALSE(request.has_user_group_user_user_id());
    }
    // The user-group exclusion goes out in no other request.
    for (const auto &request : requests<vuka::data::SelectUserRequest>(54))
        EXPECT_EQ(ids(request.exclude_user_id()), (std::vector<int>{Me, 3}));

    // Removing puts Ann among the candidates although her group is not listed.
    select(m_chosen, QStringLiteral("Zimmer, Ann"));
    EXPECT_TRUE(button("Remove")->isEnabled());
    button("Remove")->click();
    EXPECT_EQ(itemTexts(*m_candidates), (QStringList{"Brook, Dee", "Zimmer, Ann"}));
    // Ann was the only chosen user, so nothing is left for either button to remove.
    EXPECT_FALSE(button("Remove")->isEnabled());
    EXPECT_FALSE(button("RemoveAll")->isEnabled());
}

TEST_F(SelectUsersWidgetTest, NoLoggedOnUserSendsZeroAsMe)
{
    // The picker was built in SetUp() while user 42 was logged on. Expecting 0 from here on shows
    // that it looks up the user when it lists, not when it is created.
    Registry::instance().clear();
    m_picker->init();
    button("IncludeAll")->click();
    const auto groupKeys = requests<vuka::data::SelectGroupKeyRequest>(45);
    ASSERT_EQ(groupKeys.size(), 1u);
    EXPECT_EQ(groupKeys[0].group_key_user_id(), 0);
    for (const auto &request : requests<vuka::data::SelectUserRequest>(54))
        EXPECT_EQ(ids(request.exclude_user_id()), (std::vector<int>{0}));
}

TEST_F(SelectUsersWidgetTest, FailedListingsEnterTheirModesAsSpecified)
{
    // Set once and not lifted, so both listings below run into it.
    m_server.setMisbehaviour(StandInServer::Misbehaviour::CloseAfter79HeaderBytes);
    // A failed home-group listing enters no mode: the switches stay as they
    // were, and it is told once the caller is done.
    {
        // The block ends this helper's life before the second one is set up, so each counts just
        // the message of its own listing.
        ModalDialogHelper told;
        told.pressButton(QDialogButtonBox::Ok);
        // Returns before the message is shown, so the three checks that follow see the picker as
        // the failure left it. The message appears while waitUntilDone() waits.
        m_picker->init();
        EXPECT_EQ(m_groups->count(), 0);
        EXPECT_FALSE(button("HomeGroups")->isChecked());
        EXPECT_FALSE(button("IncludeAll")->isEnabled());
        ASSERT_TRUE(told.waitUntilDone());
        EXPECT_EQ(told.seen().size(), 1);
    }
    // A failed user-group listing still enters mode 2, and is told.
    ModalDialogHelper helper;
    // The press is arranged before the listing starts, so that the message is answered whenever it
    // opens.
    helper.pressButton(QDialogButtonBox::Ok);
    m_picker->selectUserGroups(true);
    ASSERT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(helper.seen().size(), 1);
    EXPECT_EQ(m_groups->count(), 0);
    EXPECT_TRUE(button("UserGroups")->isChecked());
    // IncludeAll is on although the pane is empty: it follows the mode, whose row in the table
    // turns it on, and not the number of groups.
    EXPECT_TRUE(button("IncludeAll")->isEnabled());
}

TEST_F(SelectUsersWidgetTest, AcceptedDialogWithoutChoiceYieldsNoUsers)
{
    // The captions below are compared as literal English, which other tests avoid by going through
    // Linguist.
    SKIP_WITHOUT_ENGLISH_TEXTS();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Select Users"));
    QStringList texts;
    for (QAbstractButton *b : m_dialog->findChildren<QAbstractButton *>())
        if (!b->parentWidget()->inherits("QDialogButtonBox"))
            texts.append(b->text());
    for (QLabel *label : m_dialog->findChildren<QLabel *>())
        texts.append(label->text());
    // Both lists are sorted because the order in which the dialog's children are found is no part
    // of what is tested. A missing, extra or renamed caption still fails.
    texts.sort();
    QStringList expected{"Home Groups", "My Groups", "Include",    "Include All",     "Add",
                         "Add All",     "Remove",    "Remove All", "Selected users:", "Unselected users:"};
    expected.sort();
    EXPECT_EQ(texts, expected);
    m_dialog->addUser(widgetUser(2, "Bob", "J.", "Adams"));
    m_dialog->addUser(widgetUser(1, "Ann", "", "Zimmer"));
    m_dialog->addUser(widgetUser(2, "Robert", "", "Adams")); // same identifier: not added again
    ModalDialogHelper helper;
    // The steps are lined up before exec(), which blocks until the dialog closes: the helper first
    // empties the chosen pane and then presses OK.
    helper
        .run(
            [this](QWidget *) {
                EXPECT_TRUE(
                    m_dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
                button("RemoveAll")->click();
            },
            QStringLiteral("remove every chosen user"))
        .pressButton(QDialogButtonBox::Ok);
    m_dialog->init();
    ASSERT_EQ(m_dialog->exec(), QDialog::Accepted);
    ASSERT_TRUE(helper.waitUntilDone());
    // Accepting with nobody chosen is allowed and differs from cancelling: the result is Accepted
    // with an empty list.
    EXPECT_EQ(m_dialog->selectedUsers().user_size(), 0);
}

TEST_F(SelectUsersWidgetTest, SelectedUsersComeInDisplayOrder)
{
    m_picker->addUser(widgetUser(1, "Ann", "", "Zimmer"));
    m_picker->addUser(widgetUser(4, "Dee", "", "Brook"));
    m_picker->addUser(widgetUser(2, "Bob", "J.", "Adams"));
    // Highlights Dee alone, to show that the selection inside the pane does not narrow the result.
    m_chosen->item(1)->setSelected(true);
    // Kept in a named variable because the loop runs over a field inside it; a temporary could be
    // gone before the first step.
    const vuka::data::Users chosen = m_picker->selectedUsers();
    std::vector<int> result;
    for (const vuka::data::User &row : chosen.user())
        result.push_back(row.user_id());
    // Added as 1, 4, 2, but returned as Adams (2), Brook (4), Zimmer (1).
    EXPECT_EQ(result, (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(m_picker->selectedItems().size(), 3);
}

// Each of the picker's panes shows a name on its own: a name's marks turn
// only the name, never the next one's or the rest of the row.
TEST_F(SelectUsersWidgetTest, EveryPaneIsolatesTheNamesItShows)
{
    // U+2069 closes an isolate and U+202E turns the text after it right to left. Left in place,
    // the first would end the isolation early and let the second reach past the name.
    const QString hostile = QStringLiteral("Evil") + QChar(0x2069) + QChar(0x202E) + QStringLiteral("name");
    for (QListWidget *pane : {m_groups, m_candidates, m_chosen}) {
        SCOPED_TRACE(pane->objectName().toStdString());
        auto *delegate = qobject_cast<QStyledItemDelegate *>(pane->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        // The marks inside the name are dropped and the whole is wrapped in U+2068 and U+2069. The
        // delegate is asked directly because it decides the text that is painted, while the item
        // keeps its own.
        EXPECT_EQ(delegate->displayText(hostile, QLocale()),
                  QStringLiteral("\u2068Evil") + QStringLiteral("name\u2069"));
    }
}

namespace {

// The picker's listings, keyed by their operation: how the user reaches
// each, where it shows, and what it shows when the server answers.
struct PickerListing
{
    // The opcode whose answer is made to fail; the minor one serves just to name the row in a
    // failure's trace.
    int major;
    int minor;
    const char *name;
    // A plain function pointer, so the lambdas capture nothing and are given the fixture of the
    // running test.
    void (*step)(SelectUsersWidgetTest &test);
    // Looks the pane up when called. A stored pointer would be stale, since the test opens a new
    // picker for each try.
    const QListWidget *(*pane)(const SelectUsersWidgetTest &test);
    QStringList listed;
};

// Later listings are reached through earlier ones: the members need the groups listed first. The
// failure must therefore strike the row's own operation and leave those before it working.
const PickerListing PickerListings[] = {
    {common::Opcode::SelectGroupKey,
     common::Opcode::Default,
     "the home groups",
     [](SelectUsersWidgetTest &test) { test.m_picker->init(); },
     [](const SelectUsersWidgetTest &test) -> const QListWidget * { return test.m_groups; },
     {"Board", "Staff"}},
    {common::Opcode::SelectUser,
     common::Opcode::Default,
     "a home group's members",
     [](SelectUsersWidgetTest &test) {
         test.m_picker->init();
         test.select(test.m_groups, QStringLiteral("Staff"));
         test.button("Include")->click();
     },
     [](const SelectUsersWidgetTest &test) -> const QListWidget * { return test.m_candidates; },
     {"Adams, Bob J.", "Zimmer, Ann"}},
    {common::Opcode::SelectUserGroupUser,
     common::Opcode::Default,
     "a user group's members",
     [](SelectUsersWidgetTest &test) {
         test.m_picker->init();
         test.button("UserGroups")->click();
         // Nobody but Me is excluded in these steps, so Friends shows both of its members, Dee and
         // Cy.
         test.select(test.m_groups, QStringLiteral("Friends"));
         test.button("Include")->click();
     },
     [](const SelectUsersWidgetTest &test) -> const QListWidget * { return test.m_candidates; },
     {"Brook, Dee", "Moss, Cy"}},
    {common::Opcode::SelectUserGroup,
     common::Opcode::Default,
     "the user groups",
     [](SelectUsersWidgetTest &test) {
         test.m_picker->init();
         test.button("UserGroups")->click();
     },
     [](const SelectUsersWidgetTest &test) -> const QListWidget * { return test.m_groups; },
     {"Family", "Friends"}},
};

// A listing that failed is told in words, offers nobody, and the same steps
// in a picker opened again list what the server holds.
TEST_F(SelectUsersWidgetTest, AFailedListingIsToldAndListsNothing)
{
    for (const PickerListing &row : PickerListings) {
        for (const ServerFailure &failure : ListingFailures()) {
            SCOPED_TRACE(testing::Message()
                         << row.name << " (" << row.major << ", " << row.minor << "), " << failure.name);
            // Each pair of listing and failure starts from a new picker, so no mode or row from
            // the previous try can affect it.
            openPicker();
            // Armed after the picker is opened and before the steps, so that it meets the listing
            // those steps ask for.
            failure.failNext(m_server, row.major);
            ModalDialogHelper helper;
            helper.pressButton(QDialogButtonBox::Ok);
            row.step(*this);
            ASSERT_TRUE(helper.waitUntilDone());
            // Fatal because the next check reads the first message, which must exist.
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_TRUE(helper.seen()[0].text.contains(QString::fromLatin1(failure.told)))
                << helper.seen()[0].text.toStdString();
            EXPECT_EQ(row.pane(*this)->count(), 0);
            EXPECT_TRUE(m_chosen->count() == 0);

            // The failure has to be undone before the steps are repeated, or the second try would
            // not show what the server holds.
            recoverFrom(failure);
            openPicker();
            row.step(*this);
            // The pane is fetched anew, since opening the picker again replaced the one checked
            // above.
            EXPECT_EQ(itemTexts(*row.pane(*this)), row.listed);
        }
    }
}

} // namespace
