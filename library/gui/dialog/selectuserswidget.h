// The user picker: lists the logged-on user's home groups (through their group
// keys) or personal user groups, lists the members of included groups as
// candidates, and keeps the chosen users. The logged-on user is never offered.
// Hosts install its layout (getLayout()) and may follow its setMode(int) signal.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <set>

#include "group3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "users3.pb.h"

class Mode;
class QHBoxLayout;
class QLabel;
class QLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class SelectUsersWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ModeCount = 15;

    explicit SelectUsersWidget(QWidget *parent);
    ~SelectUsersWidget() override;

    QLayout *getLayout();

    void addUser(const vuka::data::User &user);
    bool isUserAdded(const vuka::data::User &user) const;
    bool isUserIncluded(const vuka::data::User &user) const;
    void addExcludedUser(int id);
    void addExcludedHomeGroup(int id);
    void addExcludedUserGroup(int id);

    QList<QListWidgetItem *> selectedItems() const;
    vuka::data::Users selectedUsers() const;

    void clear();
    void includeUser(const vuka::data::User &user);
    void includeGroup(const vuka::data::Group &group);
    void includeUserGroup(const vuka::data::UserGroup &userGroup);

signals:
    void setMode(int mode);

public slots:
    void selectHomeGroups(bool checked);
    void selectUserGroups(bool checked);
    void userGroupsListWidgetItemSelectionChanged();
    void unselectedUsersListWidgetItemSelectionChanged();
    void selectedUsersListWidgetItemSelectionChanged();
    void include();
    void includeAll();
    void add();
    void addAll();
    void remove();
    void removeAll();
    void init();

private:
    void initializeMode();
    void initializeWindow();
    void initializeLayout();
    // Me first, then every excluded user.
    QList<int> excludedUserIds() const;

    Mode *m_mode;
    std::array<int, ModeCount> m_modes{};
    QRadioButton *m_homeGroupsRadioButton;
    QRadioButton *m_userGroupsRadioButton;
    QListWidget *m_userGroupsListWidget;
    QLabel *m_selectedUsersLabel;
    QListWidget *m_selectedUsersListWidget;
    QPushButton *m_includePushButton;
    QPushButton *m_includeAllPushButton;
    QLabel *m_unselectedUsersLabel;
    QListWidget *m_unselectedUsersListWidget;
    QPushButton *m_addPushButton;
    QPushButton *m_addAllPushButton;
    QPushButton *m_removePushButton;
    QPushButton *m_removeAllPushButton;
    // Owned by the host once installed; deleted here when it never was.
    QPointer<QHBoxLayout> m_layout;
    std::set<int> m_excludedUsers;
    std::set<int> m_excludedHomeGroups;
    std::set<int> m_excludedUserGroups;
};
