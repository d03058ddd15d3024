/*
 * Sets the user picker's layout above a button box and passes the calls that prepare the picker or
 * read its result on to it. The picker's modes are not followed here, so choosing or removing
 * users leaves the dialog's buttons alone. The constructor reads no groups: init() fills the group
 * pane. Excluded users are sent with each request for users, so they have to be added before a
 * group is included.
 */
#include "gui/dialog/selectusersdialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/dialog/separatorline.h"

SelectUsersDialog::SelectUsersDialog(QWidget *parent)
    : QDialog(parent)
    , m_selectUsersWidget(new SelectUsersWidget(this))
    , m_buttonBox(
          new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset))
{
    iconcache::ShareButtonIcons(*m_buttonBox);
    setWindowTitle(tr("SelectUsersDialogWindowTitle"));
    setWindowIcon(iconcache::Icon(dialogicons::Users));
    constexpr int MinimumWidth = 800;
    constexpr int MinimumHeight = 600;
    setMinimumSize(MinimumWidth, MinimumHeight);

    auto *layout = new QVBoxLayout;
    layout->addLayout(m_selectUsersWidget->getLayout());
    layout->addWidget(dialoglayout::NewSeparatorLine());
    layout->addWidget(m_buttonBox);
    // Gives the button box, created without a parent, to the dialog, which from then on deletes it
    // as it does the picker.
    setLayout(layout);

    connect(m_buttonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(m_buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    connect(m_buttonBox->button(QDialogButtonBox::Reset), SIGNAL(clicked()), m_selectUsersWidget,
            SLOT(init()));
}

SelectUsersDialog::~SelectUsersDialog() = default;

void SelectUsersDialog::addUser(const vuka::data::User &user)
{
    m_selectUsersWidget->addUser(user);
}

// Keeps the user out of later candidate lists only; a user already listed or chosen stays where he
// is.
void SelectUsersDialog::addExcludedUser(int id)
{
    m_selectUsersWidget->addExcludedUser(id);
}

void SelectUsersDialog::addExcludedHomeGroup(int id)
{
    m_selectUsersWidget->addExcludedHomeGroup(id);
}

void SelectUsersDialog::addExcludedUserGroup(int id)
{
    m_selectUsersWidget->addExcludedUserGroup(id);
}

vuka::data::Users SelectUsersDialog::selectedUsers() const
{
    return m_selectUsersWidget->selectedUsers();
}

void SelectUsersDialog::init()
{
    m_selectUsersWidget->init();
}
