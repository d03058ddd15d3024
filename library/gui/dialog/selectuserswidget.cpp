#include "gui/dialog/selectuserswidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

#include "core/lib/linguist.h"
#include "core/lib/mode.h"
#include "core/lib/registry.h"
#include "core/lib/utils.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/directselect.h"
#include "gui/listitem.h"
#include "network/codes.h"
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
constexpr char EnabledProperty[] = "enabled";
constexpr char CheckedProperty[] = "checked";

bool ContainsUser(const vuka::data::User &user, const QList<QListWidgetItem *> &items)
{
    for (const QListWidgetItem *item : items)
        if (listitem::GetRecord<vuka::data::User>(*item, ItemRole::User).user_id() == user.user_id())
            return true;
    return false;
}

QList<QListWidgetItem *> AllItems(const QListWidget &list)
{
    return list.findItems(QStringLiteral("*"), Qt::MatchWildcard);
}

QListWidgetItem *NewUserItem(const vuka::data::User &user)
{
    auto *item = new QListWidgetItem(
        QIcon(dialogicons::User),
        utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(), user.user_last_name()),
        nullptr, ItemType::User);
    listitem::SetRecord(*item, ItemRole::User, user);
    return item;
}

int Me()
{
    return Registry::instance().getUser().user_id();
}

} // namespace

SelectUsersWidget::SelectUsersWidget(QWidget *parent)
    : QWidget(parent)
    , m_mode(new Mode(this))
    , m_homeGroupsRadioButton(new QRadioButton(Linguist::tr("HomeGroups"), this))
    , m_userGroupsRadioButton(new QRadioButton(Linguist::tr("UserGroups"), this))
    , m_userGroupsListWidget(new QListWidget(this))
    , m_selectedUsersLabel(new QLabel(tr("SelectedUsers"), this))
    , m_selectedUsersListWidget(new QListWidget(this))
    , m_includePushButton(new QPushButton(Linguist::tr("Include"), this))
    , m_includeAllPushButton(new QPushButton(Linguist::tr("IncludeAll"), this))
    , m_unselectedUsersLabel(new QLabel(tr("UnselectedUsers"), this))
    , m_unselectedUsersListWidget(new QListWidget(this))
    , m_addPushButton(new QPushButton(Linguist::tr("Add"), this))
    , m_addAllPushButton(new QPushButton(Linguist::tr("AddAll"), this))
    , m_removePushButton(new QPushButton(Linguist::tr("Remove"), this))
    , m_removeAllPushButton(new QPushButton(Linguist::tr("RemoveAll"), this))
    , m_layout(new QHBoxLayout)
{
    // The panes and buttons move to whichever widget the host installs the
    // layout on; the picker itself stays an invisible holder.
    setVisible(false);
    for (int &mode : m_modes)
        mode = m_mode->registerMode(-1, std::string());
    m_userGroupsListWidget->setObjectName(QStringLiteral("userGroupsListWidget"));
    m_unselectedUsersListWidget->setObjectName(QStringLiteral("unselectedUsersListWidget"));
    m_selectedUsersListWidget->setObjectName(QStringLiteral("selectedUsersListWidget"));
    initializeMode();
    initializeWindow();
    initializeLayout();
}

SelectUsersWidget::~SelectUsersWidget()
{
    if (m_layout && !m_layout->parent())
        delete m_layout;
}

void SelectUsersWidget::initializeMode()
{
    struct Row
    {
        int mode;
        QWidget *widget;
        const char *property;
        bool value;
    };
    QRadioButton *const homeGroups = m_homeGroupsRadioButton;
    QRadioButton *const userGroups = m_userGroupsRadioButton;
    QPushButton *const include = m_includePushButton;
    QPushButton *const includeAll = m_includeAllPushButton;
    QPushButton *const add = m_addPushButton;
    QPushButton *const addAll = m_addAllPushButton;
    QPushButton *const remove = m_removePushButton;
    QPushButton *const removeAll = m_removeAllPushButton;
    const char *const checked = CheckedProperty;
    const char *const enabled = EnabledProperty;
    // Mode by mode; within a mode Home Groups, My Groups, Include, Include
    // All, Add, Add All, Remove, Remove All.
    const Row rows[] = {
        {0, homeGroups, checked, false}, {0, userGroups, checked, false}, {0, include, enabled, false},
        {0, includeAll, enabled, false}, {0, add, enabled, false},        {0, addAll, enabled, false},
        {0, remove, enabled, false},     {0, removeAll, enabled, false},  {1, homeGroups, checked, true},
        {1, userGroups, checked, false}, {1, include, enabled, false},    {1, includeAll, enabled, true},
        {1, add, enabled, false},        {1, addAll, enabled, false},     {2, homeGroups, checked, false},
        {2, userGroups, checked, true},  {2, include, enabled, false},    {2, includeAll, enabled, true},
        {2, add, enabled, false},        {2, addAll, enabled, false},     {3, include, enabled, false},
        {4, include, enabled, true},     {5, include, enabled, false},    {6, include, enabled, false},
        {6, includeAll, enabled, false}, {7, add, enabled, false},        {7, addAll, enabled, false},
        {8, addAll, enabled, true},      {9, add, enabled, false},        {10, add, enabled, true},
        {10, addAll, enabled, true},     {11, remove, enabled, false},    {11, removeAll, enabled, false},
        {12, removeAll, enabled, true},  {13, remove, enabled, false},    {14, remove, enabled, true},
        {14, removeAll, enabled, true},
    };
    for (const Row &row : rows)
        m_mode->registerProp(m_modes[row.mode], Mode::OnEnter, row.widget, row.property, row.value);

    connect(this, SIGNAL(setMode(int)), m_mode, SLOT(setMode(int)));
    emit setMode(m_modes[0]);
}

void SelectUsersWidget::initializeWindow()
{
    for (QWidget *widget :
         {static_cast<QWidget *>(m_homeGroupsRadioButton), static_cast<QWidget *>(m_userGroupsRadioButton),
          static_cast<QWidget *>(m_selectedUsersLabel), static_cast<QWidget *>(m_unselectedUsersLabel)}) {
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        widget->setMinimumHeight(SwitchAndLabelHeight);
        widget->setMaximumHeight(SwitchAndLabelHeight);
    }
    m_homeGroupsRadioButton->setIcon(QIcon(dialogicons::Houses));
    m_userGroupsRadioButton->setIcon(QIcon(dialogicons::UsersStar));
    m_includePushButton->setIcon(QIcon(dialogicons::UsersRight));
    m_includeAllPushButton->setIcon(QIcon(dialogicons::Users4Right));
    m_addPushButton->setIcon(QIcon(dialogicons::UsersAdd));
    m_addAllPushButton->setIcon(QIcon(dialogicons::Users4Add));
    m_removePushButton->setIcon(QIcon(dialogicons::UsersDelete));
    m_removeAllPushButton->setIcon(QIcon(dialogicons::Users4Delete));
    for (QListWidget *list :
         {m_userGroupsListWidget, m_unselectedUsersListWidget, m_selectedUsersListWidget}) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setSortingEnabled(true);
    }

    connect(m_homeGroupsRadioButton, SIGNAL(clicked(bool)), this, SLOT(selectHomeGroups(bool)));
    connect(m_userGroupsRadioButton, SIGNAL(clicked(bool)), this, SLOT(selectUserGroups(bool)));
    connect(m_includePushButton, SIGNAL(clicked()), this, SLOT(include()));
    connect(m_includeAllPushButton, SIGNAL(clicked()), this, SLOT(includeAll()));
    connect(m_addPushButton, SIGNAL(clicked()), this, SLOT(add()));
    connect(m_addAllPushButton, SIGNAL(clicked()), this, SLOT(addAll()));
    connect(m_removePushButton, SIGNAL(clicked()), this, SLOT(remove()));
    connect(m_removeAllPushButton, SIGNAL(clicked()), this, SLOT(removeAll()));
    connect(m_userGroupsListWidget, SIGNAL(itemSelectionChanged()), this,
            SLOT(userGroupsListWidgetItemSelectionChanged()));
    connect(m_unselectedUsersListWidget, SIGNAL(itemSelectionChanged()), this,
            SLOT(unselectedUsersListWidgetItemSelectionChanged()));
    connect(m_selectedUsersListWidget, SIGNAL(itemSelectionChanged()), this,
            SLOT(selectedUsersListWidgetItemSelectionChanged()));
}

void SelectUsersWidget::initializeLayout()
{
    auto *switchLayout = new QHBoxLayout;
    switchLayout->addWidget(m_homeGroupsRadioButton);
    switchLayout->addWidget(m_userGroupsRadioButton);
    switchLayout->addStretch();
    auto *includeLayout = new QHBoxLayout;
    includeLayout->addWidget(m_includePushButton);
    includeLayout->addWidget(m_includeAllPushButton);
    auto *groupsLayout = new QVBoxLayout;
    groupsLayout->addLayout(switchLayout);
    groupsLayout->addWidget(m_userGroupsListWidget);
    groupsLayout->addLayout(includeLayout);

    auto *addLayout = new QHBoxLayout;
    addLayout->addWidget(m_addPushButton);
    addLayout->addWidget(m_addAllPushButton);
    auto *unselectedLayout = new QVBoxLayout;
    unselectedLayout->addWidget(m_unselectedUsersLabel);
    unselectedLayout->addWidget(m_unselectedUsersListWidget);
    unselectedLayout->addLayout(addLayout);

    auto *removeLayout = new QHBoxLayout;
    removeLayout->addWidget(m_removePushButton);
    removeLayout->addWidget(m_removeAllPushButton);
    auto *selectedLayout = new QVBoxLayout;
    selectedLayout->addWidget(m_selectedUsersLabel);
    selectedLayout->addWidget(m_selectedUsersListWidget);
    selectedLayout->addLayout(removeLayout);

    m_layout->addLayout(groupsLayout);
    m_layout->addLayout(unselectedLayout);
    m_layout->addLayout(selectedLayout);
}

QLayout *SelectUsersWidget::getLayout()
{
    return m_layout;
}

void SelectUsersWidget::addUser(const vuka::data::User &user)
{
    if (isUserAdded(user))
        return;
    m_selectedUsersListWidget->addItem(NewUserItem(user));
    emit setMode(m_modes[12]);
}

bool SelectUsersWidget::isUserAdded(const vuka::data::User &user) const
{
    return ContainsUser(user, AllItems(*m_selectedUsersListWidget));
}

bool SelectUsersWidget::isUserIncluded(const vuka::data::User &user) const
{
    return ContainsUser(user, AllItems(*m_unselectedUsersListWidget));
}

void SelectUsersWidget::addExcludedUser(int id)
{
    m_excludedUsers.insert(id);
}

void SelectUsersWidget::addExcludedHomeGroup(int id)
{
    m_excludedHomeGroups.insert(id);
}

void SelectUsersWidget::addExcludedUserGroup(int id)
{
    m_excludedUserGroups.insert(id);
}

QList<QListWidgetItem *> SelectUsersWidget::selectedItems() const
{
    return AllItems(*m_selectedUsersListWidget);
}

vuka::data::Users SelectUsersWidget::selectedUsers() const
{
    vuka::data::Users users;
    for (int row = 0; row < m_selectedUsersListWidget->count(); ++row)
        users.add_user()->CopyFrom(
            listitem::GetRecord<vuka::data::User>(*m_selectedUsersListWidget->item(row), ItemRole::User));
    return users;
}

void SelectUsersWidget::clear()
{
    m_userGroupsListWidget->clear();
    m_unselectedUsersListWidget->clear();
}

void SelectUsersWidget::includeUser(const vuka::data::User &user)
{
    m_unselectedUsersListWidget->addItem(NewUserItem(user));
}

QList<int> SelectUsersWidget::excludedUserIds() const
{
    QList<int> ids{Me()};
    for (const int id : m_excludedUsers)
        ids.append(id);
    return ids;
}

void SelectUsersWidget::includeGroup(const vuka::data::Group &group)
{
    vuka::data::SelectUserRequest request;
    request.set_user_group_id(group.group_id());
    for (const int id : excludedUserIds())
        request.add_exclude_user_id(id);
    vuka::data::SelectUserReply reply;
    if (!directselect::Select(common::Opcode::SelectUser, request, reply))
        return;
    for (const vuka::data::User &user : reply.user())
        if (!isUserIncluded(user) && !isUserAdded(user))
            includeUser(user);
}

void SelectUsersWidget::includeUserGroup(const vuka::data::UserGroup &userGroup)
{
    vuka::data::SelectUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(userGroup.user_group_group_id());
    for (const int id : excludedUserIds())
        request.add_exclude_user_id(id);
    vuka::data::SelectUserGroupUserReply reply;
    if (!directselect::Select(common::Opcode::SelectUserGroupUser, request, reply))
        return;
    for (const vuka::data::UserGroupUser &row : reply.user_group_user())
        if (!isUserIncluded(row.user()) && !isUserAdded(row.user()))
            includeUser(row.user());
}

void SelectUsersWidget::selectHomeGroups(bool checked)
{
    if (!checked)
        return;
    clear();
    vuka::data::SelectGroupKeyRequest request;
    request.set_group_key_user_id(Me());
    vuka::data::SelectGroupKeyReply reply;
    if (!directselect::Select(common::Opcode::SelectGroupKey, request, reply))
        return;
    for (const vuka::data::GroupKey &groupKey : reply.group_key()) {
        const vuka::data::Group &group = groupKey.group_key_group();
        auto *item = new QListWidgetItem(
            QIcon(dialogicons::Users), QString::fromStdString(group.group_name()), nullptr, ItemType::Group);
        listitem::SetRecord(*item, ItemRole::Group, group);
        m_userGroupsListWidget->addItem(item);
    }
    emit setMode(m_modes[1]);
}

void SelectUsersWidget::selectUserGroups(bool checked)
{
    if (!checked)
        return;
    clear();
    vuka::data::SelectUserGroupRequest request;
    request.set_user_group_user_id(Me());
    for (const int id : m_excludedUserGroups)
        request.add_exclude_group_id(id);
    vuka::data::SelectUserGroupReply reply;
    if (directselect::Select(common::Opcode::SelectUserGroup, request, reply)) {
        for (const vuka::data::UserGroup &userGroup : reply.user_group()) {
            auto *item = new QListWidgetItem(QIcon(dialogicons::UsersStar),
                                             QString::fromStdString(userGroup.user_group_name()), nullptr,
                                             ItemType::UserGroup);
            listitem::SetRecord(*item, ItemRole::UserGroup, userGroup);
            m_userGroupsListWidget->addItem(item);
        }
    }
    emit setMode(m_modes[2]);
}

void SelectUsersWidget::init()
{
    selectHomeGroups(true);
}

void SelectUsersWidget::userGroupsListWidgetItemSelectionChanged()
{
    emit setMode(m_userGroupsListWidget->selectedItems().isEmpty() ? m_modes[3] : m_modes[4]);
}

void SelectUsersWidget::unselectedUsersListWidgetItemSelectionChanged()
{
    emit setMode(m_unselectedUsersListWidget->selectedItems().isEmpty() ? m_modes[9] : m_modes[10]);
}

void SelectUsersWidget::selectedUsersListWidgetItemSelectionChanged()
{
    emit setMode(m_selectedUsersListWidget->selectedItems().isEmpty() ? m_modes[13] : m_modes[14]);
}

void SelectUsersWidget::include()
{
    const QList<QListWidgetItem *> items = m_userGroupsListWidget->selectedItems();
    if (items.isEmpty())
        return;
    const int candidatesBefore = m_unselectedUsersListWidget->count();
    for (const QListWidgetItem *item : items) {
        switch (item->type()) {
        case ItemType::UserGroup:
            includeUserGroup(listitem::GetRecord<vuka::data::UserGroup>(*item, ItemRole::UserGroup));
            break;
        case ItemType::Group:
            includeGroup(listitem::GetRecord<vuka::data::Group>(*item, ItemRole::Group));
            break;
        default:
            qCritical("SelectUsersWidget::include: unknown list widget item type!");
            break;
        }
    }
    qDeleteAll(items);
    emit setMode(m_userGroupsListWidget->count() > 0 ? m_modes[5] : m_modes[6]);
    if (m_unselectedUsersListWidget->count() > candidatesBefore)
        emit setMode(m_modes[8]);
}

void SelectUsersWidget::includeAll()
{
    m_userGroupsListWidget->selectAll();
    include();
}

void SelectUsersWidget::add()
{
    const QList<QListWidgetItem *> items = m_unselectedUsersListWidget->selectedItems();
    if (items.isEmpty())
        return;
    const int chosenBefore = m_selectedUsersListWidget->count();
    for (const QListWidgetItem *item : items)
        addUser(listitem::GetRecord<vuka::data::User>(*item, ItemRole::User));
    qDeleteAll(items);
    emit setMode(m_unselectedUsersListWidget->count() > 0 ? m_modes[9] : m_modes[7]);
    if (m_selectedUsersListWidget->count() > chosenBefore)
        emit setMode(m_modes[12]);
}

void SelectUsersWidget::addAll()
{
    m_unselectedUsersListWidget->selectAll();
    add();
}

void SelectUsersWidget::remove()
{
    const QList<QListWidgetItem *> items = m_selectedUsersListWidget->selectedItems();
    if (items.isEmpty())
        return;
    const int candidatesBefore = m_unselectedUsersListWidget->count();
    for (const QListWidgetItem *item : items)
        includeUser(listitem::GetRecord<vuka::data::User>(*item, ItemRole::User));
    qDeleteAll(items);
    emit setMode(m_selectedUsersListWidget->count() > 0 ? m_modes[13] : m_modes[11]);
    if (m_unselectedUsersListWidget->count() > candidatesBefore)
        emit setMode(m_modes[8]);
}

void SelectUsersWidget::removeAll()
{
    m_selectedUsersListWidget->selectAll();
    remove();
}
