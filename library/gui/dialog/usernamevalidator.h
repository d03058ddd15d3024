// Judges a new user name while it is typed: at least six characters once the
// surrounding blanks that fixup() and the caller drop are gone. Never answers
// Invalid, so it never blocks typing.
#pragma once

#include <QValidator>

class UserNameValidator : public QValidator
{
    Q_OBJECT

public:
    static constexpr int MinimumLength = 6;

    explicit UserNameValidator(QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;
};
