/*
 * Supplies the title, icon and labels for a folder; the common form provides the fields.
 */
#include "product/client/dialog/createfolderdialog.h"

CreateFolderDialog::CreateFolderDialog(QWidget *parent)
    : CreateRecordDialog(parent, tr("CreateFolderDialogWindowTitle"),
                         QStringLiteral(":icons/32x32/folder_add.png"), tr("FolderName:"),
                         tr("FolderDescription:"))
{
}
