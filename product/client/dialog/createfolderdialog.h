// Asks for the name and description of a new folder; the document browser builds
// the insert request from what it returns and refuses an empty name.
#pragma once

#include "product/client/dialog/createrecorddialog.h"

class CreateFolderDialog : public CreateRecordDialog
{
    Q_OBJECT

public:
    explicit CreateFolderDialog(QWidget *parent = nullptr);

    QString getFolderName() const { return name(); }
    QString getFolderDescription() const { return description(); }
};
