/*
 * Lists the home groups or the user groups of the logged-on user and offers the members of
 * included groups as candidates. The radio buttons and init() lead to selectHomeGroups() or
 * selectUserGroups(), which empty the group and candidate panes before they ask for new rows;
 * chosen users stay. Each group item carries a type and a record, from which includeSourceItem()
 * picks the request for its users. Excluded users and user groups are kept as ids and sent with
 * the requests, so they count from the next one on. Failures are reported through told().
 */
#include "gui/dialog/selectuserswidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/lib/linguist.h"
#include "core/lib/registry.h"
#include "core/lib/utils.h"
#include "core/proxy/storedrecord.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"
#include "gui/rules/replyfailure.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

namespace {

constexpr int SwitchAndLabelHeight = 20;
// Cells that name this property set a radio button's check mark, so the mark follows the mode even
// when no click led to it.
constexpr char CheckedProperty[] = "checked";
// Modes 1 and 2: the group pane lists the home groups, or my user groups.
constexpr int HomeGroupsMode = 1;
constexpr int UserGroupsMode = 2;

QString UserText(const vuka::data::User &user)
{
    return utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(), user.user_last_name());
}

// Takes the text ready made, for rows whose name offerNew() has already had composed; the overload
// below composes it from the record. The list that the item is added to becomes its owner.
QListWidgetItem *NewUserItem(const vuka::data::User &user, const QString &text, const QIcon &icon)
{
    auto *item = new QListWidgetItem(icon, text, nullptr, ItemType::User);
    listitem::SetRecord(*item, ItemRole::User, user);
    return item;
}

QListWidgetItem *NewUserItem(const vuka::data::User &user, const QIcon &icon)
{
    return NewUserItem(user, UserText(user), icon);
}

int Me()
{
    return Registry::instance().getUser().user_id();
}

} // namespace

SelectUsersWidget::SelectUsersWidget(QWidget *parent)
    : AbstractSelectWidget(parent, tr("UnselectedUsers"), tr("SelectedUsers"), ItemRole::User,
                           dialogicons::User)
    , m_homeGroupsRadioButton(new QRadioButton(Linguist::tr("HomeGroups"), this))
    , m_userGroupsRadioButton(new QRadioButton(Linguist::tr("UserGroups"), this))
{
    m_sourceListWidget->setObjectName(QStringLiteral("userGroupsListWidget"));
    m_unselectedListWidget->setObjectName(QStringLiteral("unselectedUsersListWidget"));
    m_selectedListWidget->setObjectName(QStringLiteral("selectedUsersListWidget"));
    initializeMode();
    initializeWindow();
    initializeLayout();
}

SelectUsersWidget::~SelectUsersWidget() = default;

// The radio buttons are part of the mode table. When init() lists the home groups without a click,
// entering mode 1 marks Home Groups; mode 2 does the same for the user groups.
void SelectUsersWidget::initializeMode()
{
    QRadioButton *const homeGroups = m_homeGroupsRadioButton;
    QRadioButton *const userGroups = m_userGroupsRadioButton;
    QPushButton *const include = m_includePushButton;
    QPushButton *const includeAll = m_includeAllPushButton;
    QPushButton *const add = m_addPushButton;
    QPushButton *const addAll = m_addAllPushButton;
    const char *const checked = CheckedProperty;
    // The cells beyond the shared ones, mode by mode; within a mode Home
    // Groups, My Groups, Include, Include All, Add, Add All, Remove, Remove All.
    // clang-format off
    registerModeCells({
        {0, homeGroups, false, checked}, {0, userGroups, false, checked},
        {1, homeGroups, true, checked},  {1, userGroups, false, checked},
        {1, include, false},             {1, includeAll, true},            {1, add, false}, {1, addAll, false},
        {2, homeGroups, false, checked}, {2, userGroups, true, checked},
        {2, include, false},             {2, includeAll, true},            {2, add, false}, {2, addAll, false},
        {8, addAll, true},
        {10, add, true},                 {10, addAll, true},
        {14, m_removePushButton, true},  {14, m_removeAllPushButton, true},
    });
    // clang-format on
    changeMode(StartMode);
}

void SelectUsersWidget::initializeWindow()
{
    // The casts give the braced list one element type, without which the loop would not compile.
    // The fixed height of 20 makes the switch row as tall as the label rows beside it, so that the
    // three lists start at the same height.
    for (QWidget *widget :
         {static_cast<QWidget *>(m_homeGroupsRadioButton), static_cast<QWidget *>(m_userGroupsRadioButton),
          static_cast<QWidget *>(m_selectedLabel), static_cast<QWidget *>(m_unselectedLabel)}) {
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        widget->setMinimumHeight(SwitchAndLabelHeight);
        widget->setMaximumHeight(SwitchAndLabelHeight);
    }
    m_homeGroupsRadioButton->setIcon(iconcache::Icon(dialogicons::Houses));
    m_userGroupsRadioButton->setIcon(iconcache::Icon(dialogicons::UsersStar));
    setButtonIcons({dialogicons::UsersRight, dialogicons::Users4Right, dialogicons::UsersAdd,
                    dialogicons::Users4Add, dialogicons::UsersDelete, dialogicons::Users4Delete});

    // Connected to clicked(), which setting the check mark from code does not emit. With
    // toggled(), the mode change at the end of a listing could start the listing again. A click on
    // the button already marked does emit it, and so reads the groups anew.
    connect(m_homeGroupsRadioButton, SIGNAL(clicked(bool)), this, SLOT(selectHomeGroups(bool)));
    connect(m_userGroupsRadioButton, SIGNAL(clicked(bool)), this, SLOT(selectUserGroups(bool)));
}

void SelectUsersWidget::initializeLayout()
{
    auto *switchLayout = new QHBoxLayout;
    switchLayout->addWidget(m_homeGroupsRadioButton);
    switchLayout->addWidget(m_userGroupsRadioButton);
    // Takes up the spare width, so that the two fixed-size radio buttons stay together at the
    // left.
    switchLayout->addStretch();
    auto *groupsLayout = new QVBoxLayout;
    groupsLayout->addLayout(switchLayout);
    auto *unselectedLayout = new QVBoxLayout;
    unselectedLayout->addWidget(m_unselectedLabel);
    auto *selectedLayout = new QVBoxLayout;
    selectedLayout->addWidget(m_selectedLabel);
    layOutColumns(groupsLayout, unselectedLayout, selectedLayout);
}

// Puts a user straight into the chosen pane. Duplicates are told by user_id, so two users of the
// same name can both be chosen, while a second call for the same user changes neither the pane nor
// the mode.
void SelectUsersWidget::addUser(const vuka::data::User &user)
{
    if (isUserAdded(user))
        return;
    m_selectedListWidget->addItem(NewUserItem(user, candidateIcon()));
    changeMode(ChosenGainedMode);
}

bool SelectUsersWidget::isUserAdded(const vuka::data::User &user) const
{
    return holds(*m_selectedListWidget, ItemRole::User, user, &vuka::data::User::user_id);
}

bool SelectUsersWidget::isUserIncluded(const vuka::data::User &user) const
{
    return holds(*m_unselectedListWidget, ItemRole::User, user, &vuka::data::User::user_id);
}

void SelectUsersWidget::addExcludedUser(int id)
{
    m_excludedUsers.insert(id);
}

// Only records the id; a repeated one is kept once.
void SelectUsersWidget::addExcludedHomeGroup(int id)
{
    m_excludedHomeGroups.insert(id);
}

void SelectUsersWidget::addExcludedUserGroup(int id)
{
    m_excludedUserGroups.insert(id);
}

// Copies the records in the order of the pane's rows; the result does not depend on the picker
// afterwards and is empty when nobody is chosen.
vuka::data::Users SelectUsersWidget::selectedUsers() const
{
    vuka::data::Users users;
    for (int row = 0; row < m_selectedListWidget->count(); ++row)
        users.add_user()->CopyFrom(
            listitem::GetRecord<vuka::data::User>(*m_selectedListWidget->item(row), ItemRole::User));
    return users;
}

// Leaves the chosen users and the exclusions alone, so that switching between home groups and user
// groups loses no choice.
void SelectUsersWidget::clear()
{
    m_sourceListWidget->clear();
    m_unselectedListWidget->clear();
}

void SelectUsersWidget::includeUser(const vuka::data::User &user)
{
    m_unselectedListWidget->addItem(NewUserItem(user, candidateIcon()));
}

// The logged-on user always comes first, so nobody is offered himself. For user 5 with 3 and 9
// excluded the list is 5, 3, 9. Both requests for users build on it, so a rule added here holds
// for home groups and user groups alike.
QList<int> SelectUsersWidget::excludedUserIds() const
{
    QList<int> ids{Me()};
    for (const int id : m_excludedUsers)
        ids.append(id);
    return ids;
}

// Offers the users of a home group. The exclusions travel in the request instead of being filtered
// out of the reply here.
void SelectUsersWidget::includeGroup(const vuka::data::Group &group)
{
    vuka::data::SelectUserRequest request;
    request.set_user_group_id(group.group_id());
    for (const int id : excludedUserIds())
        request.add_exclude_user_id(id);
    // Owns the reply and frees it when the method returns, so no row may be referred to after
    // that; what an item needs has to be in its record by then.
    google::protobuf::Arena arena;
    auto &reply = *google::protobuf::Arena::CreateMessage<vuka::data::SelectUserReply>(&arena);
    // A look-up that failed offers nobody and says so: not a group without users.
    if (told(network::DirectChange(common::Opcode::SelectUser, request, reply)))
        return;
    offerNew(
        *reply.mutable_user(), [](const vuka::data::User &user) { return user.user_id(); }, UserText,
        [this](const vuka::data::User &user, const QString &text) {
            return NewUserItem(user, text, candidateIcon());
        });
}

// The same steps as includeGroup() for a user group. The rows are memberships here, not users, so
// each callable first reaches for the user inside the row, and the item keeps only that user's
// record. This is what lets candidates from both kinds of group be compared by user_id.
void SelectUsersWidget::includeUserGroup(const vuka::data::UserGroup &userGroup)
{
    vuka::data::SelectUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(userGroup.user_group_group_id());
    for (const int id : excludedUserIds())
        request.add_exclude_user_id(id);
    google::protobuf::Arena arena;
    auto &reply = *google::protobuf::Arena::CreateMessage<vuka::data::SelectUserGroupUserReply>(&arena);
    if (told(network::DirectChange(common::Opcode::SelectUserGroupUser, request, reply)))
        return;
    offerNew(
        *reply.mutable_user_group_user(),
        [](const vuka::data::UserGroupUser &row) { return row.user().user_id(); },
        [](const vuka::data::UserGroupUser &row) { return UserText(row.user()); },
        [this](const vuka::data::UserGroupUser &row, const QString &text) {
            return NewUserItem(row.user(), text, candidateIcon());
        });
}

// Also called by init() with true. The guard ignores a signal that reports the button as
// unchecked, which would otherwise empty the panes.
void SelectUsersWidget::selectHomeGroups(bool checked)
{
    if (!checked)
        return;
    clear();
    vuka::data::SelectGroupKeyRequest request;
    request.set_group_key_user_id(Me());
    vuka::data::SelectGroupKeyReply reply;
    // The panes are already empty at this point, so a failure leaves them empty and the mode as it
    // was.
    const commandreply::Verdict verdict =
        network::DirectChange(common::Opcode::SelectGroupKey, request, reply);
    if (!verdict.done()) {
        // Not a user without groups: no mode is entered, and the box says
        // why once the caller is done setting up (init runs before the
        // picker shows); choosing Home Groups reads them again.
        QTimer::singleShot(0, this, [this, verdict] { told(verdict); });
        return;
    }
    for (const vuka::data::GroupKey &groupKey : reply.group_key()) {
        // Refers into the reply, which lives until the method returns. The item is given the group
        // inside the key row, as that is the record includeGroup() expects.
        const vuka::data::Group &group = groupKey.group_key_group();
        auto *item =
            new QListWidgetItem(iconcache::Icon(dialogicons::Users),
                                QString::fromStdString(group.group_name()), nullptr, ItemType::Group);
        listitem::SetRecord(*item, ItemRole::Group, group);
        m_sourceListWidget->addItem(item);
    }
    // Reached for a successful reply without groups as well; the pane is then empty, but the radio
    // button still shows what was asked for.
    changeMode(HomeGroupsMode);
}

void SelectUsersWidget::selectUserGroups(bool checked)
{
    if (!checked)
        return;
    clear();
    vuka::data::SelectUserGroupRequest request;
    request.set_user_group_user_id(Me());
    // Excluded groups are left out by the request, so the reply is listed as it comes.
    for (const int id : m_excludedUserGroups)
        request.add_exclude_group_id(id);
    vuka::data::SelectUserGroupReply reply;
    // Kept in a variable because it is needed twice: here to fill the pane, and at the end to
    // report a failure.
    const commandreply::Verdict verdict =
        storedrecord::Direct(common::Opcode::SelectUserGroup, common::Opcode::Default, request, reply);
    if (verdict.done()) {
        for (const vuka::data::UserGroup &userGroup : reply.user_group()) {
            auto *item = new QListWidgetItem(iconcache::Icon(dialogicons::UsersStar),
                                             QString::fromStdString(userGroup.user_group_name()), nullptr,
                                             ItemType::UserGroup);
            listitem::SetRecord(*item, ItemRole::UserGroup, userGroup);
            m_sourceListWidget->addItem(item);
        }
    }
    // Entered after a failure too, unlike for the home groups, so the mark stays on the button
    // that was clicked. It comes before told(), so that no member is used once the failure has
    // been reported.
    changeMode(UserGroupsMode);
    // Told, so that the empty pane is not read as a user without groups;
    // choosing My User Groups again reads them again.
    told(verdict);
}

// Returns true when there was a failure to report, so callers leave on true. Nothing is shown for
// a request that succeeded.
bool SelectUsersWidget::told(const commandreply::Verdict &verdict)
{
    if (verdict.done())
        return false;
    replyfailure::Tell(this, verdict, replyfailure::Request::Listing);
    return true;
}

// Returns the group pane to the home groups and drops the candidates; the chosen users are kept.
void SelectUsersWidget::init()
{
    selectHomeGroups(true);
}

void SelectUsersWidget::userGroupsListWidgetItemSelectionChanged()
{
    sourceSelectionChanged();
}

void SelectUsersWidget::unselectedUsersListWidgetItemSelectionChanged()
{
    unselectedSelectionChanged();
}

void SelectUsersWidget::selectedUsersListWidgetItemSelectionChanged()
{
    selectedSelectionChanged();
}

// Changes the mode only if the inclusion brought new candidates. With 3 before and 3 after,
// because the group was empty or its users were not new, the mode stays; with 5 after,
// CandidatesGainedMode is entered. The count has to be taken before includeSelected() adds to the
// pane.
void SelectUsersWidget::include()
{
    const int candidatesBefore = m_unselectedListWidget->count();
    if (includeSelected() && m_unselectedListWidget->count() > candidatesBefore)
        changeMode(CandidatesGainedMode);
}

void SelectUsersWidget::includeSourceItem(const QListWidgetItem &item)
{
    // The type was set when the group was listed and decides both the role the record is stored
    // under and the request to send. A new kind of item needs its own case, or it is only logged
    // and nothing is included.
    switch (item.type()) {
    case ItemType::UserGroup:
        includeUserGroup(listitem::GetRecord<vuka::data::UserGroup>(item, ItemRole::UserGroup));
        break;
    case ItemType::Group:
        includeGroup(listitem::GetRecord<vuka::data::Group>(item, ItemRole::Group));
        break;
    default:
        qCritical("SelectUsersWidget::include: unknown list widget item type!");
        break;
    }
}

// Reads user_id from the stored record, the same id that both include methods give offerNew(), so
// a user who belongs to two included groups has one id in both.
int SelectUsersWidget::candidateId(const QListWidgetItem &item) const
{
    return recordId(item, ItemRole::User, &vuka::data::User::user_id);
}
