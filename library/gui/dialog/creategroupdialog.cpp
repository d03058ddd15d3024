/*
 * Lays out two labelled text fields above an OK and a Cancel button and hands back what was typed.
 * The buttons go straight to accept() and reject(), with no check of the fields in between. The
 * getters read the line edits directly, so they must be called while the dialog still exists.
 */
#include "gui/dialog/creategroupdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lib/linguist.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/separatorline.h"
#include "gui/rules/textdoor.h"

CreateGroupDialog::CreateGroupDialog(QWidget *parent)
    : QDialog(parent)
    , m_groupNameLabel(new QLabel(tr("GroupName")))
    , m_groupDescriptionLabel(new QLabel(tr("GroupDescription")))
    , m_groupNameLineEdit(new QLineEdit)
    , m_groupDescriptionLineEdit(new QLineEdit)
    , m_okPushButton(new QPushButton(Linguist::tr("Ok")))
    , m_cancelPushButton(new QPushButton(Linguist::tr("Cancel")))
{
    for (QLineEdit *typed : {m_groupNameLineEdit, m_groupDescriptionLineEdit})
        textdoor::Own(*typed);
    // A buddy lets a mnemonic in the label's translated text, marked with an ampersand, move the
    // focus to the field beside it.
    m_groupNameLabel->setBuddy(m_groupNameLineEdit);
    m_groupDescriptionLabel->setBuddy(m_groupDescriptionLineEdit);

    setWindowTitle(tr("CreateGroupDialogWindowTitle"));
    setWindowIcon(iconcache::Icon(dialogicons::UsersAdd));
    constexpr int MinimumWidth = 300;
    setMinimumWidth(MinimumWidth);

    auto *gridLayout = new QGridLayout;
    gridLayout->addWidget(m_groupNameLabel, 0, 0);
    gridLayout->addWidget(m_groupNameLineEdit, 0, 1);
    gridLayout->addWidget(m_groupDescriptionLabel, 1, 0);
    gridLayout->addWidget(m_groupDescriptionLineEdit, 1, 1);

    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(m_okPushButton);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelPushButton);

    auto *layout = new QVBoxLayout;
    layout->addLayout(gridLayout);
    layout->addWidget(dialoglayout::NewSeparatorLine());
    layout->addLayout(buttonLayout);
    // Gives the widgets, created without a parent, the dialog as their parent; it then deletes
    // them.
    setLayout(layout);

    connect(m_okPushButton, SIGNAL(clicked()), this, SLOT(accept()));
    connect(m_cancelPushButton, SIGNAL(clicked()), this, SLOT(reject()));
}

CreateGroupDialog::~CreateGroupDialog() = default;

// Trimming happens only here, not in the field: "  Sales " comes back as "Sales", and a name of
// blanks alone comes back empty.
QString CreateGroupDialog::getGroupName() const
{
    return m_groupNameLineEdit->text().trimmed();
}

QString CreateGroupDialog::getGroupDescription() const
{
    return m_groupDescriptionLineEdit->text().trimmed();
}
