// Judges a new password while it is typed: at least eight characters and one
// ASCII lower-case letter, once the surrounding blanks that fixup() and the
// caller drop are gone. Never answers Invalid, so it never blocks typing.
#pragma once

#include <QRegularExpression>
#include <QValidator>

class PasswordValidator : public QValidator
{
    Q_OBJECT

public:
    static constexpr int MinimumLength = 8;

    explicit PasswordValidator(QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;

private:
    const QRegularExpression m_lowerCaseLetter;
};
