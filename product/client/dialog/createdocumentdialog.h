// Asks for the name and description of a new document; the document browser builds
// the insert request from what it returns and refuses an empty name.
#pragma once

#include "product/client/dialog/createrecorddialog.h"

class CreateDocumentDialog : public CreateRecordDialog
{
    Q_OBJECT

public:
    explicit CreateDocumentDialog(QWidget *parent = nullptr);

    QString getDocumentName() const { return name(); }
    QString getDocumentDescription() const { return description(); }
};
