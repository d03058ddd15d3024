#include "gui/dialog/usernamevalidator.h"

UserNameValidator::UserNameValidator(QObject *parent)
    : QValidator(parent)
{
}

// The value that goes to the server is trimmed, so the rule is checked on the
// trimmed text: blanks cannot make a short name long enough.
QValidator::State UserNameValidator::validate(QString &input, int &) const
{
    return input.trimmed().size() >= MinimumLength ? Acceptable : Intermediate;
}

void UserNameValidator::fixup(QString &input) const
{
    input = input.trimmed();
}
