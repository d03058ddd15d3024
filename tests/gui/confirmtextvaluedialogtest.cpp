// The value-twice dialog: OK only after an edit that leaves both fields equal
// and the value acceptable; red border on a mismatch, yellow on a value the
// validator does not accept.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/lib/linguist.h"
#include "gui/dialog/confirmtextvaluedialog.h"
#include "gui/dialog/passwordvalidator.h"
#include "gui/dialog/usernamevalidator.h"
#include "support/client/clienttest.h"

namespace {

// Style sheets are compared as whole strings, so even a changed space in the dialog's border text
// fails these tests.
const QString Red = QStringLiteral("border: 1px solid red;");
const QString Yellow = QStringLiteral("border: 1px solid yellow;");

// Builds a fresh dialog without a validator for each test and looks up its parts from outside: the
// two fields by object name, the button by its translated text. Renaming any of them in the dialog
// makes SetUp fail.
class ConfirmTextValueDialogTest : public ClientTest
{
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        m_dialog = std::make_unique<ConfirmTextValueDialog>(nullptr, QStringLiteral("New Thing"),
                                                            QStringLiteral("Thing:"),
                                                            QStringLiteral("Again:"), QLineEdit::Password);
        m_value = m_dialog->findChild<QLineEdit *>(QStringLiteral("valueLineEdit"));
        m_confirmation = m_dialog->findChild<QLineEdit *>(QStringLiteral("confirmationLineEdit"));
        for (QPushButton *button : m_dialog->findChildren<QPushButton *>())
            if (button->text() == Linguist::tr("Ok"))
                m_ok = button;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // three pointers unchecked.
        ASSERT_NE(m_value, nullptr);
        ASSERT_NE(m_confirmation, nullptr);
        ASSERT_NE(m_ok, nullptr);
    }

    std::unique_ptr<ConfirmTextValueDialog> m_dialog;
    // The fields and the button belong to the dialog and are destroyed with it; these are only
    // borrowed pointers.
    QLineEdit *m_value = nullptr;
    QLineEdit *m_confirmation = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace

TEST_F(ConfirmTextValueDialogTest, StartsWithOkDisabledAndTheGivenEchoMode)
{
    // Both fields are empty and thus equal here, yet OK is off: equality counts only once an edit
    // has happened.
    EXPECT_FALSE(m_ok->isEnabled());
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("New Thing"));
    EXPECT_EQ(m_value->echoMode(), QLineEdit::Password);
    EXPECT_EQ(m_confirmation->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(m_value->styleSheet().isEmpty());
    EXPECT_TRUE(m_confirmation->styleSheet().isEmpty());
}

TEST_F(ConfirmTextValueDialogTest, WithoutValidatorEqualEntriesEnableOk)
{
    // One character typed and deleted: both fields empty and equal.
    QTest::keyClicks(m_value, QStringLiteral("x"));
    EXPECT_FALSE(m_ok->isEnabled());
    EXPECT_EQ(m_confirmation->styleSheet(), Red);
    QTest::keyClick(m_value, Qt::Key_Backspace);
    EXPECT_TRUE(m_ok->isEnabled());
    // A match puts back the dialog's own style sheet as the field's, which removes the border.
    EXPECT_EQ(m_confirmation->styleSheet(), m_dialog->styleSheet());
}

TEST_F(ConfirmTextValueDialogTest, TypingInTheConfirmationFirstMarksItRed)
{
    QTest::keyClicks(m_confirmation, QStringLiteral("a"));
    EXPECT_EQ(m_confirmation->styleSheet(), Red);
    EXPECT_FALSE(m_ok->isEnabled());
}

// The two entries are compared with their blanks, while getTextValue() strips them. " secret " and
// "secret" thus differ, although both would give the same value.
TEST_F(ConfirmTextValueDialogTest, BlanksMakeADifferentEntryButTheValueIsTrimmed)
{
    QTest::keyClicks(m_value, QStringLiteral(" secret "));
    QTest::keyClicks(m_confirmation, QStringLiteral("secret"));
    EXPECT_FALSE(m_ok->isEnabled());
    // Home and End move the cursor so that one blank goes in front and one behind, turning
    // "secret" into " secret ".
    QTest::keyClick(m_confirmation, Qt::Key_Home);
    QTest::keyClicks(m_confirmation, QStringLiteral(" "));
    QTest::keyClick(m_confirmation, Qt::Key_End);
    QTest::keyClicks(m_confirmation, QStringLiteral(" "));
    EXPECT_TRUE(m_ok->isEnabled());
    EXPECT_EQ(m_dialog->getTextValue(), QStringLiteral("secret"));
}

TEST_F(ConfirmTextValueDialogTest, ValidatorKeepsOkDisabledUntilTheValueIsAcceptable)
{
    m_dialog->setValidator(new PasswordValidator(m_dialog.get()));
    // Seven capitals are refused; the "h" typed later is both the eighth character and the first
    // small letter.
    QTest::keyClicks(m_value, QStringLiteral("ABCDEFG"));
    EXPECT_EQ(m_value->styleSheet(), Yellow);
    QTest::keyClicks(m_confirmation, QStringLiteral("ABCDEFG"));
    // Equal but not acceptable: OK stays off, the red border of the last
    // mismatching keystroke stays.
    EXPECT_FALSE(m_ok->isEnabled());
    EXPECT_EQ(m_confirmation->styleSheet(), Red);

    QTest::keyClicks(m_value, QStringLiteral("h"));
    // The value "ABCDEFGh" is now acceptable and loses its yellow border, but the confirmation
    // still lacks the "h", so OK has to wait.
    EXPECT_EQ(m_value->styleSheet(), m_dialog->styleSheet());
    EXPECT_FALSE(m_ok->isEnabled());
    QTest::keyClicks(m_confirmation, QStringLiteral("h"));
    EXPECT_TRUE(m_ok->isEnabled());
    EXPECT_EQ(m_confirmation->styleSheet(), m_dialog->styleSheet());

    // A later mismatch must switch OK off again, even after it was on.
    QTest::keyClick(m_confirmation, Qt::Key_Backspace);
    EXPECT_FALSE(m_ok->isEnabled());
}

// The entry has six characters with its blanks and four without. Six letters are enough for the
// same validator in the next test, so the length on screen does not decide.
TEST_F(ConfirmTextValueDialogTest, BlanksCannotStretchAShortValue)
{
    m_dialog->setValidator(new UserNameValidator(m_dialog.get()));
    QTest::keyClicks(m_value, QStringLiteral("  abcd"));
    QTest::keyClicks(m_confirmation, QStringLiteral("  abcd"));
    EXPECT_EQ(m_value->styleSheet(), Yellow);
    EXPECT_FALSE(m_ok->isEnabled());
}

TEST_F(ConfirmTextValueDialogTest, OnlyTheFirstValidatorCounts)
{
    // The dialog is the parent of both validators and deletes them, including the one that is
    // never put to use.
    auto *first = new UserNameValidator(m_dialog.get());
    m_dialog->setValidator(first);
    m_dialog->setValidator(new PasswordValidator(m_dialog.get()));
    EXPECT_EQ(m_value->validator(), first);
    // "abcdefgh" is a fine user name but would be a fine password as well;
    // "ABCDEF" passes only the user-name rule.
    QTest::keyClicks(m_value, QStringLiteral("ABCDEF"));
    QTest::keyClicks(m_confirmation, QStringLiteral("ABCDEF"));
    EXPECT_TRUE(m_ok->isEnabled());
}
