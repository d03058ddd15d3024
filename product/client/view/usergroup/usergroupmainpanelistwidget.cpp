/*
 * Keeps the list of group members in step with calls from outside, with m_index answering lookups
 * by user id. addUserItem enters a member in both the list and the index, and findUserItem and
 * removeUserItem go through the index. Changes to an item travel from itemChanged through
 * userItemChanged to the userSelected signal. The deleteUser slot only asks: on OK it emits the
 * signal of the same name, and the item stays until removeUserItem is called.
 */
#include "product/client/view/usergroup/usergroupmainpanelistwidget.h"

#include <QIcon>
#include <QMessageBox>

#include "core/lib/modal.h"
#include "core/lib/utils.h"
#include "core/proxy/userreader.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"
#include "gui/list/listitem.h"
#include "gui/rules/outsidetext.h"
#include "schema/metatypes.h"

namespace vd = vuka::data;

namespace {

// A user without an id counts as id 0, so addUserItem lists at most one such user at a time.
int userIdOf(const vd::User &user)
{
    return user.has_user_id() ? user.user_id() : 0;
}

} // namespace

UserGroupMainPaneListWidget::UserGroupMainPaneListWidget(QWidget *parent)
    : AbstractMainPaneListWidget(parent)
{
    setObjectName(QStringLiteral("userGroupMainPane"));
    // QListWidget emits itemChanged for a change of item data, so a later change of a listed
    // item's text or icon also ends in userSelected, not just a click or an add.
    connect(this, &QListWidget::itemChanged, this, &UserGroupMainPaneListWidget::userItemChanged);
    m_index.follow(this);
}

QListWidgetItem *UserGroupMainPaneListWidget::findUserItem(int userId) const
{
    return m_index.find(userId);
}

void UserGroupMainPaneListWidget::userItemChanged(QListWidgetItem *item)
{
    emit userSelected(item);
}

// The record and the icon are set once the item is in the list, so that the
// window hears of the new member (through itemChanged) as it is listed.
void UserGroupMainPaneListWidget::addUserItem(const vd::User &user)
{
    const int id = userIdOf(user);
    // A second add of the same id is dropped whole: the listed item keeps its old name and record.
    if (m_index.contains(id))
        return;
    auto *entry = new listitem::PackedRecordItem(
        utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(), user.user_last_name()),
        this, ItemType::User, ItemRole::User);
    // Indexed before the record is set, so a slot reached through itemChanged already finds the
    // member with findUserItem.
    m_index.append(id, entry);
    listitem::SetPackedRecord(*entry, ItemRole::User, user);
    entry->setIcon(iconcache::Icon(dialogicons::User));
}

void UserGroupMainPaneListWidget::removeUserItem(int userId)
{
    // An unknown id gives null, whose delete does nothing; deleting a QListWidgetItem also takes
    // it out of its list.
    delete findUserItem(userId);
}

void UserGroupMainPaneListWidget::deleteUser()
{
    QListWidgetItem *selected = getSelectedListWidgetItem();
    if (selected == nullptr || !listitem::HoldsRecord<vd::User>(*selected, ItemRole::User))
        return;
    // A copy, not a reference into the item: the modal box runs an event loop, in which the item
    // may go away before the id is needed.
    const auto user = listitem::GetRecord<vd::User>(*selected, ItemRole::User);
    auto *box = new QMessageBox(QMessageBox::Question, tr("DeleteGroupUserWindowTitle"), QString(),
                                QMessageBox::Ok | QMessageBox::Cancel, this);
    outsidetext::SetText(
        *box,
        tr("DeleteGroupUserConfirmation")
            .arg(outsidetext::Name(QString::fromStdString(UserReader(user).displayName()), Qt::PlainText)));
    box->setWindowIcon(iconcache::Icon(dialogicons::UserDelete));
    box->setDefaultButton(QMessageBox::Cancel);
    if (modal::exec(box) == QMessageBox::Ok)
        emit deleteUser(userIdOf(user));
}
