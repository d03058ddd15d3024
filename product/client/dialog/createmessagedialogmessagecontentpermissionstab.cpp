/*
 * Shows one check box per content permission and keeps the matching bits of the caller's message
 * in step with them. The constructor sets the defaults first and connects the boxes afterwards;
 * from then on a change of a box runs its slot, which writes that one bit at once, so no later
 * step gathers the boxes. The slot for the read-only preset drives the boxes and the bits
 * together. The message is held by pointer and dereferenced without a check, so it must not be
 * null.
 */
#include "product/client/dialog/createmessagedialogmessagecontentpermissionstab.h"

#include <QCheckBox>
#include <QFormLayout>

#include "core/proxy/messageproxy.h"
#include "core/proxy/messagewriter.h"

CreateMessageDialogMessageContentPermissionsTab::CreateMessageDialogMessageContentPermissionsTab(
    vuka::data::Message *message, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_viewCheckBox(new QCheckBox)
    , m_copyCheckBox(new QCheckBox)
    , m_exportToTextFileCheckBox(new QCheckBox)
    , m_exportToPdfFileCheckBox(new QCheckBox)
    , m_printCheckBox(new QCheckBox)
    , m_searchCheckBox(new QCheckBox)
{
    // The boxes are created without a parent; the layout is installed on this tab, so addRow makes
    // the tab their parent and they are deleted with it.
    auto *layout = new QFormLayout(this);
    layout->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addRow(tr("PermissionViewMessageContents"), m_viewCheckBox);
    layout->addRow(tr("PermissionCopyMessageContentsToClipboard"), m_copyCheckBox);
    layout->addRow(tr("PermissionExportMessageContentsToTextFile"), m_exportToTextFileCheckBox);
    layout->addRow(tr("PermissionExportMessageContentsToPdfFile"), m_exportToPdfFileCheckBox);
    layout->addRow(tr("PermissionPrintMessageContents"), m_printCheckBox);
    layout->addRow(tr("PermissionSearchMessageContents"), m_searchCheckBox);

    // The defaults are set before the boxes are connected, so they are written here.
    MessageWriter writer(*m_message);
    m_viewCheckBox->setChecked(true);
    writer.setPermission(MessageProxy::PermissionViewMessageContents, true);
    m_searchCheckBox->setChecked(true);
    writer.setPermission(MessageProxy::PermissionSearchMessageContents, true);

    using Tab = CreateMessageDialogMessageContentPermissionsTab;
    connect(m_viewCheckBox, &QCheckBox::stateChanged, this, &Tab::permissionViewMessageContentsStateChanged);
    connect(m_copyCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionCopyMessageContentsToClipboardStateChanged);
    connect(m_exportToTextFileCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionExportMessageContentsToTextFileStateChanged);
    connect(m_exportToPdfFileCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionExportMessageContentsToPdfFileStateChanged);
    connect(m_printCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionPrintMessageContentsStateChanged);
    connect(m_searchCheckBox, &QCheckBox::stateChanged, this,
            &Tab::permissionSearchMessageContentsStateChanged);
}

CreateMessageDialogMessageContentPermissionsTab::~CreateMessageDialogMessageContentPermissionsTab() = default;

// stateChanged carries a Qt::CheckState as an int: 2 for checked gives true here and sets the bit,
// 0 for unchecked gives false and clears it. The next five slots work the same way, each on its
// own bit.
void CreateMessageDialogMessageContentPermissionsTab::permissionViewMessageContentsStateChanged(int state)
{
    MessageWriter(*m_message)
        .setPermission(MessageProxy::PermissionViewMessageContents, state == Qt::Checked);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionCopyMessageContentsToClipboardStateChanged(
    int state)
{
    MessageWriter(*m_message)
        .setPermission(MessageProxy::PermissionCopyMessageContentsToClipboard, state == Qt::Checked);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToTextFileStateChanged(
    int state)
{
    MessageWriter(*m_message)
        .setPermission(MessageProxy::PermissionExportMessageContentsToTextFile, state == Qt::Checked);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToPdfFileStateChanged(
    int state)
{
    MessageWriter(*m_message)
        .setPermission(MessageProxy::PermissionExportMessageContentsToPdfFile, state == Qt::Checked);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionPrintMessageContentsStateChanged(int state)
{
    MessageWriter(*m_message)
        .setPermission(MessageProxy::PermissionPrintMessageContents, state == Qt::Checked);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionSearchMessageContentsStateChanged(int state)
{
    MessageWriter(*m_message)
        .setPermission(MessageProxy::PermissionSearchMessageContents, state == Qt::Checked);
}

// Either state leaves view as the one permission granted; state decides only whether the boxes can
// be clicked.
void CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged(int state)
{
    // The boxes' own slots would write the same bits; the preset writes them at once.
    for (QCheckBox *box : {m_viewCheckBox, m_copyCheckBox, m_exportToTextFileCheckBox,
                           m_exportToPdfFileCheckBox, m_printCheckBox, m_searchCheckBox}) {
        // setChecked emits stateChanged only when the box really changes, and the box's slot then
        // runs before setChecked returns. From the constructor's defaults just the search box
        // changes, so just its slot runs.
        box->setChecked(box == m_viewCheckBox);
        box->setEnabled(state != Qt::Checked);
    }
    // Written for all six permissions, since a box that was already in its target state has
    // emitted nothing and its slot has written nothing.
    MessageWriter writer(*m_message);
    writer.setPermission(MessageProxy::PermissionViewMessageContents, true);
    for (const MessageProxy::Permission bit :
         {MessageProxy::PermissionCopyMessageContentsToClipboard,
          MessageProxy::PermissionExportMessageContentsToTextFile,
          MessageProxy::PermissionExportMessageContentsToPdfFile,
          MessageProxy::PermissionPrintMessageContents, MessageProxy::PermissionSearchMessageContents})
        writer.setPermission(bit, false);
}
