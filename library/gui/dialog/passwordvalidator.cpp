#include "gui/dialog/passwordvalidator.h"

PasswordValidator::PasswordValidator(QObject *parent)
    : QValidator(parent)
    , m_lowerCaseLetter(QStringLiteral("[a-z]"))
{
}

// Checked on the trimmed text, the value that is hashed and sent.
QValidator::State PasswordValidator::validate(QString &input, int &) const
{
    const QString value = input.trimmed();
    if (value.size() >= MinimumLength && value.contains(m_lowerCaseLetter))
        return Acceptable;
    return Intermediate;
}

void PasswordValidator::fixup(QString &input) const
{
    input = input.trimmed();
}
