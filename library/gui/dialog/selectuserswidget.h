// The user picker: lists the logged-on user's home groups (through their group
// keys) or personal user groups, lists the members of included groups as
// candidates, and keeps the chosen users. The logged-on user is never offered.
// Hosts install its layout (getLayout()) and may follow its setMode(int) signal.
#pragma once

#include <QList>

#include <set>

#include "group3.pb.h"
#include "gui/dialog/abstractselectwidget.h"
#include "network/commandreply.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "users3.pb.h"

class QListWidgetItem;
class QRadioButton;

class SelectUsersWidget : public AbstractSelectWidget
{
    Q_OBJECT

public:
    explicit SelectUsersWidget(QWidget *parent);
    ~SelectUsersWidget() override;

    void addUser(const vuka::data::User &user);
    bool isUserAdded(const vuka::data::User &user) const;
    bool isUserIncluded(const vuka::data::User &user) const;
    void addExcludedUser(int id);
    void addExcludedHomeGroup(int id);
    void addExcludedUserGroup(int id);

    vuka::data::Users selectedUsers() const;

    void clear();
    void includeUser(const vuka::data::User &user);
    void includeGroup(const vuka::data::Group &group);
    void includeUserGroup(const vuka::data::UserGroup &userGroup);

public slots:
    void selectHomeGroups(bool checked);
    void selectUserGroups(bool checked);
    void userGroupsListWidgetItemSelectionChanged();
    void unselectedUsersListWidgetItemSelectionChanged();
    void selectedUsersListWidgetItemSelectionChanged();
    void include() override;
    void init();

protected:
    void includeSourceItem(const QListWidgetItem &item) override;
    int candidateId(const QListWidgetItem &item) const override;

private:
    void initializeMode();
    void initializeWindow();
    void initializeLayout();
    // Me first, then every excluded user.
    QList<int> excludedUserIds() const;
    // Tells a look-up that was not done; false for one that was.
    bool told(const commandreply::Verdict &verdict);

    QRadioButton *m_homeGroupsRadioButton;
    QRadioButton *m_userGroupsRadioButton;
    std::set<int> m_excludedUsers;
    std::set<int> m_excludedHomeGroups;
    std::set<int> m_excludedUserGroups;
};
