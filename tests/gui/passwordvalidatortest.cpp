// The new-password rule: eight characters and an ASCII lower-case letter,
// once the blanks around them are gone.
#include <gtest/gtest.h>

#include "gui/dialog/passwordvalidator.h"
#include "support/client/clienttest.h"

TEST(PasswordValidatorTest, JudgesTheTrimmedValue)
{
    struct Case
    {
        QString input;
        QValidator::State expected;
    };
    const Case cases[] = {
        {QStringLiteral("ABCDEFGH"), QValidator::Intermediate},      // no lower-case letter
        {QStringLiteral("ABCDEFGh"), QValidator::Acceptable},        // seven upper, one lower
        {QStringLiteral("abcdefg"), QValidator::Intermediate},       // too short
        {QStringLiteral("12345678a"), QValidator::Acceptable},       // digits count as characters
        {QStringLiteral("1234567\u00e9"), QValidator::Intermediate}, // an accented letter is not a-z
        {QStringLiteral("  abcdef  "), QValidator::Intermediate},    // ten typed, six used
        {QStringLiteral("  abcdefgh  "), QValidator::Acceptable},
        {QStringLiteral("ab cd ef"), QValidator::Acceptable}, // inner blanks are kept
        {QStringLiteral("        "), QValidator::Intermediate},
        {QString(), QValidator::Intermediate},
    };
    const PasswordValidator validator;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        QString input = c.input;
        int position = 0;
        EXPECT_EQ(validator.validate(input, position), c.expected);
        EXPECT_EQ(input, c.input);
    }
}

TEST(PasswordValidatorTest, FixupTrims)
{
    const PasswordValidator validator;
    QString input = QStringLiteral(" secret words\t");
    validator.fixup(input);
    EXPECT_EQ(input, QStringLiteral("secret words"));
}
