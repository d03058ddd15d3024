/*
 * Builds a small two-field form and decides whether OK may close it. Both buttons lead to the
 * dialog's accept and reject; accept is overridden here and holds the form open while a blank-name
 * warning is set and the name is blank. The field readers trim on each call, so the check in
 * accept and a subclass that reads the name see the same text. Without a warning text OK closes
 * the form whatever the name is.
 */
#include "product/client/dialog/createrecorddialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "gui/content/iconcache.h"
#include "gui/rules/textdoor.h"

namespace {
constexpr int MinimumWidth = 480;
constexpr int SeparatorMinimumHeight = 10;
} // namespace

CreateRecordDialog::CreateRecordDialog(QWidget *parent, const QString &title, const QString &icon,
                                       const QString &nameLabel, const QString &descriptionLabel)
    : QDialog(parent)
    , m_nameLabel(new QLabel(nameLabel))
    , m_descriptionLabel(new QLabel(descriptionLabel))
    , m_nameLineEdit(new QLineEdit)
    , m_descriptionLineEdit(new QLineEdit)
    , m_okButton(new QPushButton(Linguist::tr("Ok")))
    , m_cancelButton(new QPushButton(Linguist::tr("Cancel")))
{
    for (QLineEdit *typed : {m_nameLineEdit, m_descriptionLineEdit})
        textdoor::Own(*typed);
    setWindowTitle(title);
    setWindowIcon(iconcache::Icon(icon));
    setMinimumWidth(MinimumWidth);
    m_nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    m_descriptionLineEdit->setObjectName(QStringLiteral("descriptionLineEdit"));
    m_nameLabel->setBuddy(m_nameLineEdit);
    m_descriptionLabel->setBuddy(m_descriptionLineEdit);

    auto *grid = new QGridLayout;
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameLineEdit, 0, 1);
    grid->addWidget(m_descriptionLabel, 1, 0);
    grid->addWidget(m_descriptionLineEdit, 1, 1);

    auto *separator = new QFrame;
    separator->setFrameStyle(QFrame::HLine | QFrame::Raised);
    separator->setMinimumHeight(SeparatorMinimumHeight);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);

    auto *layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addWidget(separator);
    layout->addLayout(buttons);
    // Until here the widgets have no parent; setLayout hands them to the dialog, which then
    // deletes them.
    setLayout(layout);

    // accept is virtual, so this connection reaches the override below, though it names QDialog's.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString CreateRecordDialog::name() const
{
    return m_nameLineEdit->text().trimmed();
}

QString CreateRecordDialog::description() const
{
    return m_descriptionLineEdit->text().trimmed();
}

void CreateRecordDialog::setBlankNameWarning(const QString &text)
{
    m_blankNameText = text;
}

void CreateRecordDialog::setTexts(const QString &name, const QString &description)
{
    m_nameLineEdit->setText(name);
    m_descriptionLineEdit->setText(description);
}

void CreateRecordDialog::accept()
{
    // An empty warning text switches the check off. With a warning set, a name of three spaces
    // trims to nothing and goes on to the warning, while a single letter between spaces counts as
    // a name and closes the dialog.
    if (m_blankNameText.isEmpty() || !name().isEmpty()) {
        QDialog::accept();
        return;
    }
    // The box goes with the dialog when its window closes meanwhile.
    if (!modal::exec(
            new QMessageBox(QMessageBox::Warning, windowTitle(), m_blankNameText, QMessageBox::Ok, this)))
        return;
    // Only after exec reported true is a member used again; the dialog stays open with the cursor
    // where the name is missing.
    m_nameLineEdit->setFocus();
}
