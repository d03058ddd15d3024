/*
 * Shows the two activation modes as radio buttons and turns the user's pick into a number. The
 * stored mode is read once, while the tab is built; from then on the button group alone holds the
 * choice, and nothing is written here.
 */
#include "product/client/dialog/messagebrowseroptionsdialoggeneraltab.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "product/client/dialog/messagebrowseroptionsdialog.h"

MessageBrowserOptionsDialogGeneralTab::MessageBrowserOptionsDialogGeneralTab(QWidget *parent)
    : QWidget(parent)
    , m_buttonGroup(new QButtonGroup(this))
    , m_showAllMessages(new QRadioButton(tr("MessagesActivationModeShowAllMessages")))
    , m_showMessagesNotAssignedToFolders(
          new QRadioButton(tr("MessagesActivationModeShowMessagesNotAssignedToFolders")))
{
    m_buttonGroup->addButton(m_showAllMessages, MessageBrowserOptionsDialog::ShowAllMessages);
    m_buttonGroup->addButton(m_showMessagesNotAssignedToFolders,
                             MessageBrowserOptionsDialog::ShowMessagesNotAssignedToFolders);

    auto *label = new QLabel(tr("ActivationModeLabel"));
    auto *groupLayout = new QVBoxLayout;
    groupLayout->addWidget(label);
    groupLayout->addWidget(m_showAllMessages);
    groupLayout->addWidget(m_showMessagesNotAssignedToFolders);
    auto *group = new QGroupBox(tr("MessagesActivationMode"));
    group->setLayout(groupLayout);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(group);

    const int mode = MessageBrowserOptionsDialog::GetActivationMode();
    // A stored value other than 0 or 1, say 7, is logged and shown as ShowAllMessages; the setting
    // keeps the 7 until the dialog is accepted.
    if (mode == MessageBrowserOptionsDialog::ShowMessagesNotAssignedToFolders) {
        m_showMessagesNotAssignedToFolders->setChecked(true);
    } else {
        if (mode != MessageBrowserOptionsDialog::ShowAllMessages)
            qWarning("Activation mode value incorrect; using default value.");
        m_showAllMessages->setChecked(true);
    }
}

MessageBrowserOptionsDialogGeneralTab::~MessageBrowserOptionsDialogGeneralTab() = default;

int MessageBrowserOptionsDialogGeneralTab::activationMode() const
{
    // The constructor checks one button and the group is exclusive, so the result is 0 or 1 and
    // not the -1 of a group without a choice.
    return m_buttonGroup->checkedId();
}
