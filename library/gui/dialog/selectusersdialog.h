// The modal dialog around the user picker, with OK, Cancel and Reset (back to
// the home groups). OK is always enabled; no chosen user yields an empty list.
#pragma once

#include <QDialog>

#include "user3.pb.h"
#include "users3.pb.h"

class QDialogButtonBox;
class SelectUsersWidget;

class SelectUsersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectUsersDialog(QWidget *parent);
    ~SelectUsersDialog() override;

    void addUser(const vuka::data::User &user);
    void addExcludedUser(int id);
    void addExcludedHomeGroup(int id);
    void addExcludedUserGroup(int id);
    vuka::data::Users selectedUsers() const;

public slots:
    void init();

private:
    SelectUsersWidget *m_selectUsersWidget;
    QDialogButtonBox *m_buttonBox;
};
