// The new-user-name rule: six characters once the blanks around them are gone.
#include <gtest/gtest.h>

#include "gui/dialog/usernamevalidator.h"
#include "support/client/clienttest.h"

TEST(UserNameValidatorTest, JudgesTheTrimmedValue)
{
    struct Case
    {
        const char *input;
        QValidator::State expected;
    };
    const Case cases[] = {
        {"", QValidator::Intermediate},
        {"abcde", QValidator::Intermediate},
        {"abcdef", QValidator::Acceptable},
        {"ABCDEF", QValidator::Acceptable},
        {"jane doe", QValidator::Acceptable},
        // Blanks around a short name cannot make it long enough.
        {"  abcd", QValidator::Intermediate},
        {"abcd  ", QValidator::Intermediate},
        {"   abcdef   ", QValidator::Acceptable},
        {"      ", QValidator::Intermediate},
        {"\t\tabcde\n", QValidator::Intermediate},
    };
    const UserNameValidator validator;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        QString input = QString::fromLatin1(c.input);
        int position = 0;
        EXPECT_EQ(validator.validate(input, position), c.expected);
        // Judging never changes the input.
        EXPECT_EQ(input, QString::fromLatin1(c.input));
    }
}

TEST(UserNameValidatorTest, FixupTrims)
{
    const UserNameValidator validator;
    QString input = QStringLiteral("  jane.doe \t");
    validator.fixup(input);
    EXPECT_EQ(input, QStringLiteral("jane.doe"));
}
