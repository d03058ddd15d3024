// The rules a new password must meet in the password change: a minimum
// length, and four character classes of which at least three must be
// present. The table of classes drives the rule boxes, their texts, the
// wizard fields and the confirmation summary.
#pragma once

#include <QString>

#include <array>

class PasswordRules
{
public:
    static constexpr int MinimumLength = 6;
    static constexpr int RequiredClasses = 3;

    enum Class
    {
        Lowercase,
        Uppercase,
        Number,
        Symbol,
        ClassCount
    };

    // One class: its wizard field, the keys of its box text in the required
    // and the optional form, and of its line in the confirmation.
    struct ClassRule
    {
        const char *field;
        const char *requiredKey;
        const char *optionalKey;
        const char *confirmationKey;
    };

    // The state of the rules at a glance, shown as a traffic light.
    enum Light
    {
        Red,    // too short
        Yellow, // long enough, too few classes
        Green   // meets the rules
    };

    static const std::array<ClassRule, ClassCount> &classRules();
    static const char *lightIcon(Light light);

    // Lengths count UTF-16 code units, as typed.
    static bool meetsLength(const QString &password);
    static bool meets(Class rule, const QString &password);
    static int classesMet(const QString &password);
    static Light light(const QString &password);
    // The printable ASCII punctuation without the two quotes, in ascending
    // order: what counts as a symbol.
    static const QString &symbols();
};
