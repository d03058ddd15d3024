/*
 * Ties three check boxes to the answer permissions of the caller's message, each box's slot
 * writing its bit as soon as the box changes. Construction puts the defaults into boxes and
 * message, then connects. The read-only slot later overrides all three boxes and bits in one go,
 * so earlier choices made here are not kept.
 */
#include "product/client/dialog/createmessagedialogmessageuserpermissionstab.h"

#include <QCheckBox>
#include <QFormLayout>

#include "core/proxy/messageproxy.h"
#include "core/proxy/messagewriter.h"

CreateMessageDialogMessageUserPermissionsTab::CreateMessageDialogMessageUserPermissionsTab(
    vuka::data::Message *message, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_replyCheckBox(new QCheckBox)
    , m_replyToAllCheckBox(new QCheckBox)
    , m_forwardCheckBox(new QCheckBox)
{
    auto *layout = new QFormLayout(this);
    layout->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addRow(tr("PermissionReply"), m_replyCheckBox);
    layout->addRow(tr("PermissionReplyAll"), m_replyToAllCheckBox);
    layout->addRow(tr("PermissionForward"), m_forwardCheckBox);

    // The bits are written by hand because the boxes are not connected yet: setChecked at this
    // point reaches no slot.
    MessageWriter writer(*m_message);
    m_replyCheckBox->setChecked(true);
    writer.setPermission(MessageProxy::PermissionReply, true);
    m_replyToAllCheckBox->setChecked(true);
    writer.setPermission(MessageProxy::PermissionReplyToAll, true);

    using Tab = CreateMessageDialogMessageUserPermissionsTab;
    connect(m_replyCheckBox, &QCheckBox::stateChanged, this, &Tab::permissionReplyStateChanged);
    connect(m_replyToAllCheckBox, &QCheckBox::stateChanged, this, &Tab::permissionReplyToAllStateChanged);
    connect(m_forwardCheckBox, &QCheckBox::stateChanged, this, &Tab::permissionForwardToOthersStateChanged);
}

CreateMessageDialogMessageUserPermissionsTab::~CreateMessageDialogMessageUserPermissionsTab() = default;

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyStateChanged(int state)
{
    MessageWriter(*m_message).setPermission(MessageProxy::PermissionReply, state == Qt::Checked);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyToAllStateChanged(int state)
{
    MessageWriter(*m_message).setPermission(MessageProxy::PermissionReplyToAll, state == Qt::Checked);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionForwardToOthersStateChanged(int state)
{
    MessageWriter(*m_message).setPermission(MessageProxy::PermissionForwardToOthers, state == Qt::Checked);
}

void CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged(int state)
{
    // Checked (2) clears and locks reply and reply to all; unchecked (0) grants both again,
    // whatever the user had chosen before.
    const bool readOnly = state == Qt::Checked;
    for (QCheckBox *box : {m_replyCheckBox, m_replyToAllCheckBox}) {
        box->setChecked(!readOnly);
        box->setEnabled(!readOnly);
    }
    // Forwarding goes off in either state, so after the preset is lifted the user has to tick it
    // anew; only the lock follows readOnly.
    m_forwardCheckBox->setChecked(false);
    m_forwardCheckBox->setEnabled(!readOnly);
    // A box already in its target state emits no stateChanged, so its slot stays silent; these
    // writes set the bits regardless.
    MessageWriter writer(*m_message);
    writer.setPermission(MessageProxy::PermissionReply, !readOnly);
    writer.setPermission(MessageProxy::PermissionReplyToAll, !readOnly);
    writer.setPermission(MessageProxy::PermissionForwardToOthers, false);
}
