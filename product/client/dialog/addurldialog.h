// Asks for one https address and its description, for a document's URL
// attachments. OK is on only while the address is https.
#pragma once

#include "product/client/dialog/createrecorddialog.h"

class AddUrlDialog : public CreateRecordDialog
{
    Q_OBJECT

public:
    static constexpr int MaximumUrlLength = 2000;
    static constexpr int MaximumDescriptionLength = 256;

    explicit AddUrlDialog(QWidget *parent = nullptr);

    // As typed, not trimmed.
    QString getUrl() const;
    QString getUrlDescription() const;

public slots:
    void urlEdited(const QString &text);
};
