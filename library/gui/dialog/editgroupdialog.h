// The group dialog prefilled for changing a personal group's name and
// description; the caller sets both texts before exec().
#pragma once

#include "gui/dialog/creategroupdialog.h"

class EditGroupDialog : public CreateGroupDialog
{
    Q_OBJECT

public:
    explicit EditGroupDialog(QWidget *parent);
    ~EditGroupDialog() override;

    void setGroupName(const QString &name);
    void setGroupDescription(const QString &description);
};
