/*
 * Supplies the title, icon and labels for a document; the fields themselves come from the common
 * form.
 */
#include "product/client/dialog/createdocumentdialog.h"

CreateDocumentDialog::CreateDocumentDialog(QWidget *parent)
    : CreateRecordDialog(parent, tr("CreateDocumentDialogWindowTitle"),
                         QStringLiteral(":icons/32x32/document_empty_add.png"), tr("DocumentName:"),
                         tr("DocumentDescription:"))
{
}
