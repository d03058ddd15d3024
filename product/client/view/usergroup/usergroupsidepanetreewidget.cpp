#include "product/client/view/usergroup/usergroupsidepanetreewidget.h"

#include <QItemSelectionModel>
#include <QMessageBox>

#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/proxy/storedrecord.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"
#include "gui/list/listitem.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "network/directexchange.h"
#include "schema/metatypes.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"

namespace vd = vuka::data;

UserGroupSidePaneTreeWidget::UserGroupSidePaneTreeWidget(QWidget *parent)
    : AbstractSidePaneTreeWidget(parent)
{
    setObjectName(QStringLiteral("userGroupSidePane"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHeaderHidden(true);
    // Groups have no children: no room is kept for branch marks.
    setRootIsDecorated(false);
    m_index.follow(this);
    readUserGroups();
    connect(this, &QTreeWidget::itemSelectionChanged, this,
            &UserGroupSidePaneTreeWidget::userGroupsTreeWidgetItemSelectionChanged);
}

// A failed read is not shown as a user without groups: the pane holds one
// item that says why it holds none, which no action takes for a group.
void UserGroupSidePaneTreeWidget::readUserGroups()
{
    vd::SelectUserGroupRequest request;
    const vd::User &user = Registry::instance().getUser();
    request.set_user_group_user_id(user.has_user_id() ? user.user_id() : 0);
    vd::SelectUserGroupReply reply;
    const commandreply::Verdict verdict =
        storedrecord::Direct(common::Opcode::SelectUserGroup, common::Opcode::Default, request, reply);
    if (!verdict.done()) {
        auto *unread =
            new QTreeWidgetItem(QStringList(replyfailure::Text(verdict, replyfailure::Request::Listing)));
        unread->setFlags(Qt::NoItemFlags);
        addTopLevelItem(unread);
        return;
    }
    // Built whole, then listed at once: the tree hears of one insertion.
    QList<QTreeWidgetItem *> items;
    items.reserve(reply.user_group_size());
    m_index.reserve(reply.user_group_size());
    for (vd::UserGroup &group : *reply.mutable_user_group()) {
        QTreeWidgetItem *item = groupItem(group);
        // The reply is done with its rows: each moves into its item.
        item->setData(0, ItemRole::UserGroup, listitem::TakeRecord(group));
        items.append(item);
    }
    addTopLevelItems(items);
}

bool UserGroupSidePaneTreeWidget::readGroup(const QTreeWidgetItem *item, vd::UserGroup &group)
{
    if (item == nullptr || item->type() != ItemType::UserGroup)
        return false;
    const QVariant value = item->data(0, ItemRole::UserGroup);
    if (!value.canConvert<vd::UserGroup>())
        return false;
    group = value.value<vd::UserGroup>();
    return true;
}

bool UserGroupSidePaneTreeWidget::selectedGroup(vd::UserGroup &group) const
{
    return readGroup(getSelectedTreeWidgetItem(), group);
}

QTreeWidgetItem *UserGroupSidePaneTreeWidget::findGroupItem(int groupId) const
{
    return m_index.find(groupId);
}

void UserGroupSidePaneTreeWidget::userGroupsTreeWidgetItemSelectionChanged()
{
    if (topLevelItemCount() == 0) {
        emit userGroupNotInserted();
        return;
    }
    QTreeWidgetItem *selected = getSelectedTreeWidgetItem();
    if (selected == nullptr) {
        emit userGroupNotSelected();
        return;
    }
    vd::UserGroup group;
    if (readGroup(selected, group))
        emit userGroupSelected(group);
}

void UserGroupSidePaneTreeWidget::editUserGroup()
{
    vd::UserGroup group;
    if (selectedGroup(group))
        emit editUserGroup(group);
}

void UserGroupSidePaneTreeWidget::deleteUserGroup()
{
    vd::UserGroup group;
    if (!selectedGroup(group))
        return;
    auto *box = new QMessageBox(QMessageBox::Question, tr("DeleteUserGroupWindowTitle"), QString(),
                                QMessageBox::Ok | QMessageBox::Cancel, this);
    // Both texts through outsidetext, which closes the box's labels: the
    // group's name stands in it.
    outsidetext::SetText(*box, tr("DeleteUserGroupConfirmation"));
    outsidetext::SetInformativeText(*box, QString::fromStdString(group.user_group_name()));
    box->setDefaultButton(QMessageBox::Cancel);
    if (modal::exec(box) == QMessageBox::Ok)
        emit deleteUserGroup(group.user_group_group_id());
}

// New User is offered only while a group is selected; the warnings tell
// which of the two is missing when it is reached otherwise.
void UserGroupSidePaneTreeWidget::newUser()
{
    QTreeWidgetItem *selected = getSelectedTreeWidgetItem();
    if (selected == nullptr) {
        const bool none = topLevelItemCount() == 0;
        modal::exec(new QMessageBox(
            QMessageBox::Warning, none ? tr("NoUserGroupWarning") : tr("NoUserGroupSelectedWarning"),
            none ? tr("CreateUserGroupRequest") : tr("SelectUserGroupRequest"), QMessageBox::Ok, this));
        return;
    }
    vd::UserGroup group;
    if (readGroup(selected, group))
        emit newUser(group);
}

void UserGroupSidePaneTreeWidget::addUserGroupItem(const vd::UserGroup &group)
{
    QTreeWidgetItem *item = groupItem(group);
    item->setData(0, ItemRole::UserGroup, QVariant::fromValue(group));
    addTopLevelItem(item);
}

QTreeWidgetItem *UserGroupSidePaneTreeWidget::groupItem(const vd::UserGroup &group)
{
    auto *item = new QTreeWidgetItem(ItemType::UserGroup);
    m_index.append(group.user_group_group_id(), item);
    item->setText(0, QString::fromStdString(group.user_group_name()));
    item->setIcon(0, iconcache::Icon(dialogicons::UsersStar));
    return item;
}

void UserGroupSidePaneTreeWidget::updateUserGroup(const vd::UserGroup &group)
{
    QTreeWidgetItem *entry = findGroupItem(group.user_group_group_id());
    if (entry == nullptr)
        return;
    entry->setText(0, QString::fromStdString(group.user_group_name()));
    entry->setData(0, ItemRole::UserGroup, QVariant::fromValue(group));
}

void UserGroupSidePaneTreeWidget::removeUserGroupItem(int groupId)
{
    QTreeWidgetItem *entry = findGroupItem(groupId);
    if (entry == nullptr)
        return;
    // Removing the current item would make the tree select a neighbour; a
    // deleted group leaves no group selected instead.
    if (entry == currentItem())
        selectionModel()->setCurrentIndex(QModelIndex(), entry->isSelected() ? QItemSelectionModel::Clear
                                                                             : QItemSelectionModel::NoUpdate);
    delete entry;
}
