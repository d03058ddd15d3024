/*
 * Fits the common name and description form to an address: the constructor prefills the scheme and
 * limits both lengths, and each edit by the user decides anew whether OK is on.
 */
#include "product/client/dialog/addurldialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "product/client/view/document/url.h"

namespace {

constexpr char WindowIcon[] = ":icons/32x32/compass.png";
constexpr char InitialUrl[] = "https://";

} // namespace

// The name row of the common form holds the address.
AddUrlDialog::AddUrlDialog(QWidget *parent)
    : CreateRecordDialog(parent, tr("AddUrlDialogWindowTitle"), QLatin1String(WindowIcon), tr("Url:"),
                         tr("UrlDescription:"))
{
    nameLineEdit()->setObjectName(QStringLiteral("urlLineEdit"));
    nameLineEdit()->setMaxLength(MaximumUrlLength);
    nameLineEdit()->setText(QLatin1String(InitialUrl));
    descriptionLineEdit()->setMaxLength(MaximumDescriptionLength);
    // Set by hand because textEdited reports only the user's typing, not setText, so the prefilled
    // scheme never reaches urlEdited.
    okButton()->setEnabled(false);
    connect(nameLineEdit(), &QLineEdit::textEdited, this, &AddUrlDialog::urlEdited);
}

QString AddUrlDialog::getUrl() const
{
    return nameLineEdit()->text();
}

QString AddUrlDialog::getUrlDescription() const
{
    return descriptionLineEdit()->text();
}

void AddUrlDialog::urlEdited(const QString &text)
{
    okButton()->setEnabled(Url(text).isSecure());
}
