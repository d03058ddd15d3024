/*
 * Builds a two-field form and decides, edit by edit, whether it may be accepted. A user edit in
 * either field runs textEdited, which compares the two texts and is the only code that turns OK on
 * after the constructor has turned it off. A validator, once set, adds a second path: a change of
 * the first field's text runs valueTextChanged, which colours that field and leaves OK alone. The
 * caller reads the result through getTextValue.
 */
#include "gui/dialog/confirmtextvaluedialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "core/lib/linguist.h"
#include "gui/dialog/separatorline.h"
#include "gui/rules/textdoor.h"

namespace {
constexpr char MismatchStyleSheet[] = "border: 1px solid red;";
constexpr char NotAcceptableStyleSheet[] = "border: 1px solid yellow;";

// A field without a validator accepts whatever it holds. An Intermediate result counts as not
// acceptable: a validator that wants 8 characters may let 3 be typed, but they do not pass here.
bool IsAcceptable(const QLineEdit &edit)
{
    const QValidator *validator = edit.validator();
    if (!validator)
        return true;
    // validate() takes both arguments by non-const reference and may change them, so it works on a
    // copy and the field keeps its text.
    QString text = edit.text();
    int position = 0;
    return validator->validate(text, position) == QValidator::Acceptable;
}
} // namespace

ConfirmTextValueDialog::ConfirmTextValueDialog(QWidget *parent, const QString &title,
                                               const QString &valueLabel, const QString &confirmationLabel,
                                               QLineEdit::EchoMode echoMode)
    : QDialog(parent)
    , m_valueLabel(new QLabel(valueLabel))
    , m_confirmationLabel(new QLabel(confirmationLabel))
    , m_valueLineEdit(new QLineEdit)
    , m_confirmationLineEdit(new QLineEdit)
    , m_okPushButton(new QPushButton(Linguist::tr("Ok")))
    , m_cancelPushButton(new QPushButton(Linguist::tr("Cancel")))
{
    for (QLineEdit *typed : {m_valueLineEdit, m_confirmationLineEdit})
        textdoor::Own(*typed);
    constexpr int MinimumWidth = 400;
    setMinimumWidth(MinimumWidth);
    setWindowTitle(title);

    auto *formLayout = new QFormLayout;
    formLayout->addRow(m_valueLabel, m_valueLineEdit);
    formLayout->addRow(m_confirmationLabel, m_confirmationLineEdit);

    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(m_okPushButton);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelPushButton);

    auto *layout = new QVBoxLayout;
    layout->addLayout(formLayout);
    layout->addWidget(dialoglayout::NewSeparatorLine());
    layout->addLayout(buttonLayout);
    // The labels, fields and buttons were created without a parent; setLayout makes the dialog
    // their parent, so they are deleted with it.
    setLayout(layout);

    m_valueLineEdit->setObjectName(QStringLiteral("valueLineEdit"));
    m_confirmationLineEdit->setObjectName(QStringLiteral("confirmationLineEdit"));
    m_valueLineEdit->setEchoMode(echoMode);
    m_confirmationLineEdit->setEchoMode(echoMode);
    // The comparison runs only on an edit, so two untouched fields, which are equal, need this to
    // keep OK off.
    m_okPushButton->setEnabled(false);

    connect(m_valueLineEdit, SIGNAL(textEdited(QString)), this, SLOT(textEdited(QString)));
    connect(m_confirmationLineEdit, SIGNAL(textEdited(QString)), this, SLOT(textEdited(QString)));
    connect(m_okPushButton, SIGNAL(clicked()), this, SLOT(accept()));
    connect(m_cancelPushButton, SIGNAL(clicked()), this, SLOT(reject()));
}

ConfirmTextValueDialog::~ConfirmTextValueDialog() = default;

void ConfirmTextValueDialog::setValidator(const QValidator *validator)
{
    // Returning here also prevents a second connection to textChanged.
    if (m_valueLineEdit->validator())
        return;
    m_valueLineEdit->setValidator(validator);
    connect(m_valueLineEdit, &QLineEdit::textChanged, this,
            [this](const QString &text) { valueTextChanged(text); });
}

QString ConfirmTextValueDialog::getTextValue() const
{
    return m_valueLineEdit->text().trimmed();
}

void ConfirmTextValueDialog::textEdited(const QString &)
{
    // Compared as typed: blanks around a value make it a different entry.
    if (m_valueLineEdit->text() == m_confirmationLineEdit->text()) {
        if (!IsAcceptable(*m_valueLineEdit) || !IsAcceptable(*m_confirmationLineEdit))
            return;
        // Taking over the dialog's own style sheet removes the red border. With "abcd" above,
        // typing "abc" below gives red and no OK; the final "d" brings the code here.
        m_confirmationLineEdit->setStyleSheet(styleSheet());
        m_okPushButton->setEnabled(true);
    } else {
        m_confirmationLineEdit->setStyleSheet(QString::fromLatin1(MismatchStyleSheet));
        m_okPushButton->setEnabled(false);
    }
}

void ConfirmTextValueDialog::valueTextChanged(const QString &text)
{
    const QValidator *validator = m_valueLineEdit->validator();
    if (!validator)
        return;
    // Copied for the same reason as in IsAcceptable: validate() may rewrite its input.
    QString input = text;
    int position = 0;
    const bool acceptable = validator->validate(input, position) == QValidator::Acceptable;
    m_valueLineEdit->setStyleSheet(acceptable ? styleSheet() : QString::fromLatin1(NotAcceptableStyleSheet));
}
