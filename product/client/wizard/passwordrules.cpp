/*
 * Judges a password by a minimum length and four character classes, keeping no state beyond tables
 * that are built once. classesMet asks meets about each class in turn, and light combines that
 * count with the length into one of three states, which lightIcon turns into a picture path.
 * Values of Class and Light serve directly as array indexes here, so the enums and the tables must
 * keep the same order.
 */
#include "product/client/wizard/passwordrules.h"

#include <QRegularExpression>
#include <QtGlobal>

namespace {

// Codes 33, 35 to 38, 40 to 47, 58 to 64, 91 to 96 and 123 to 126.
QString buildSymbols()
{
    QString symbols;
    // Counting in a char ends properly even where char is signed: the last code is 126, and the
    // increment to 127 still fits.
    for (char c = '!'; c <= '~'; ++c) {
        const bool punctuation =
            !(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z');
        if (punctuation && c != '"' && c != '\'')
            symbols.append(QLatin1Char(c));
    }
    return symbols;
}

} // namespace

const std::array<PasswordRules::ClassRule, PasswordRules::ClassCount> &PasswordRules::classRules()
{
    // The rows stand in the order of Class. The macros only mark the keys for translation and
    // leave them untranslated, so whoever shows one must translate it in the context named beside
    // it.
    static const std::array<ClassRule, ClassCount> rules{{
        {"passwordLowercaseRequirement",
         QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordLowercaseRequirement"),
         QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordLowercaseRequirementOptional"),
         QT_TRANSLATE_NOOP("ResetPasswordConfirmationWizardPage", "PasswordLowercaseRequirement")},
        {"passwordUppercaseRequirement",
         QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordUppercaseRequirement"),
         QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordUppercaseRequirementOptional"),
         QT_TRANSLATE_NOOP("ResetPasswordConfirmationWizardPage", "PasswordUppercaseRequirement")},
        {"passwordNumberRequirement",
         QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordNumberRequirement"),
         QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordNumberRequirementOptional"),
         QT_TRANSLATE_NOOP("ResetPasswordConfirmationWizardPage", "PasswordNumberRequirement")},
        {"passwordSymbolRequirement",
         QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordSymbolRequirement"),
         QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordSymbolRequirementOptional"),
         QT_TRANSLATE_NOOP("ResetPasswordConfirmationWizardPage", "PasswordSymbolRequirement")},
    }};
    return rules;
}

const char *PasswordRules::lightIcon(Light light)
{
    static constexpr const char *icons[] = {":icons/32x32/trafficlight_red.png",
                                            ":icons/32x32/trafficlight_yellow.png",
                                            ":icons/32x32/trafficlight_green.png"};
    return icons[light];
}

bool PasswordRules::meetsLength(const QString &password)
{
    return password.size() >= MinimumLength;
}

bool PasswordRules::meets(Class rule, const QString &password)
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("[a-z]")),
        QRegularExpression(QStringLiteral("[A-Z]")),
        QRegularExpression(QStringLiteral("[0-9]")),
    };
    // Symbol must be handled before the lookup below, because patterns has three entries and
    // Symbol would be index 3. The patterns cover ASCII only, so an accented letter adds to the
    // length but meets no class.
    if (rule == Symbol) {
        for (const QChar c : password)
            if (symbols().contains(c))
                return true;
        return false;
    }
    return patterns[rule].match(password).hasMatch();
}

int PasswordRules::classesMet(const QString &password)
{
    int met = 0;
    for (int rule = 0; rule < ClassCount; ++rule)
        if (meets(static_cast<Class>(rule), password))
            ++met;
    return met;
}

PasswordRules::Light PasswordRules::light(const QString &password)
{
    // The length decides first: "Abc1" meets three classes but has 4 characters, so it is Red.
    // "abcdef1" has 7 characters and two classes and is Yellow; "Abcdef1" has three classes and is
    // Green.
    if (!meetsLength(password))
        return Red;
    return classesMet(password) >= RequiredClasses ? Green : Yellow;
}

const QString &PasswordRules::symbols()
{
    static const QString set = buildSymbols();
    return set;
}
