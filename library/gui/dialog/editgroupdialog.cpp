/*
 * Gives the inherited create-group dialog its own title and icon for editing; the two setters
 * write straight into the base class's line edits, replacing whatever text they held.
 */
#include "gui/dialog/editgroupdialog.h"

#include <QIcon>
#include <QLineEdit>

#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"

EditGroupDialog::EditGroupDialog(QWidget *parent)
    : CreateGroupDialog(parent)
{
    setWindowTitle(tr("EditGroupDialogWindowTitle"));
    setWindowIcon(iconcache::Icon(dialogicons::UsersEdit));
}

EditGroupDialog::~EditGroupDialog() = default;

void EditGroupDialog::setGroupName(const QString &name)
{
    m_groupNameLineEdit->setText(name);
}

void EditGroupDialog::setGroupDescription(const QString &description)
{
    m_groupDescriptionLineEdit->setText(description);
}
