// The passcode page on its keypad: the state machine's steps as the user
// sees them, the three fields, Next in every step, and Back, which starts the
// page over. Warnings are answered as a user would.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/lib/linguist.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "product/client/wizard/selectpasscodewizardpage.h"
#include "product/client/wizard/selectsessiondurationwizardpage.h"
#include "support/modaldialoghelper.h"
#include "wizardpagetestfixture.h"

namespace {

namespace fields = keywizardfields;
using PasscodePage = SelectPasscodeWizardPage;

constexpr char Red[] = "QLabel {color : red; }";
constexpr char Black[] = "QLabel {color : black; }";

class SelectPasscodeWizardPageTest : public WizardPageTest
{
protected:
    void SetUp() override
    {
        WizardPageTest::SetUp();
        addPage<SelectActiveStatusWizardPage>(); // to go Back to
        m_page = addPage<PasscodePage>();
        addPage<SelectSessionDurationWizardPage>(); // to go on to
        start();
        ASSERT_TRUE(next());
        m_noPasscode = withText<QRadioButton>(m_page, PasscodePage::tr("NoPasscode"));
        m_passcode = withText<QRadioButton>(m_page, PasscodePage::tr("Passcode"));
        m_status = m_page->findChild<QLabel *>();
        m_entry = m_page->findChild<QLineEdit *>();
        ASSERT_NE(m_noPasscode, nullptr);
        ASSERT_NE(m_passcode, nullptr);
        ASSERT_NE(m_status, nullptr);
        ASSERT_NE(m_entry, nullptr);
        ASSERT_TRUE(waitFor([this] { return !keypadShown(); }));
    }

    QPushButton *key(const char *labelKey) const
    {
        return withText<QPushButton>(m_page, Linguist::tr(labelKey));
    }

    // Presses the keys of `digits` ("0" to "9", "D" for Delete).
    void type(const char *digits)
    {
        static const char *const DigitKeys[] = {"P11BL", "P01BL", "P02BL", "P03BL", "P04BL",
                                                "P05BL", "P06BL", "P07BL", "P08BL", "P09BL"};
        for (const char *c = digits; *c; ++c)
            key(*c == 'D' ? "P12BL" : DigitKeys[*c - '0'])->click();
    }

    // Presses the passcode radio button as a user does and waits for the prompt.
    void choosePasscode()
    {
        QTest::mousePress(m_passcode, Qt::LeftButton, {}, QPoint(5, m_passcode->height() / 2));
        QTest::mouseRelease(m_passcode, Qt::LeftButton, {}, QPoint(5, m_passcode->height() / 2));
        ASSERT_TRUE(m_passcode->isChecked());
        ASSERT_TRUE(waitFor([this] { return m_status->text() == PasscodePage::tr("EnterPasscode"); }));
    }

    // Enter, answering the warning it raises when `warning` names one.
    void pressEnter(const char *warning = nullptr, const char *awaitedStatus = nullptr)
    {
        ModalDialogHelper helper;
        if (warning)
            helper.pressButton(QDialogButtonBox::Ok);
        key("P10BL")->click();
        ASSERT_TRUE(helper.waitUntilDone());
        // The helper stays while the steps settle, so an unexpected warning fails instead of hanging.
        if (awaitedStatus) {
            ASSERT_TRUE(waitFor([&] { return m_status->text() == PasscodePage::tr(awaitedStatus); }))
                << m_status->text().toStdString();
        }
        if (warning) {
            ASSERT_EQ(helper.seen().size(), 1);
            EXPECT_EQ(helper.seen().first().title, Linguist::tr("Warning"));
            EXPECT_EQ(helper.seen().first().text, PasscodePage::tr(warning));
        }
    }

    // Next, answering the warning it raises when `warning` names one; true when the page was left.
    bool pressNext(const char *warning = nullptr)
    {
        ModalDialogHelper helper;
        if (warning)
            helper.pressButton(QDialogButtonBox::Ok);
        const bool moved = next();
        EXPECT_TRUE(helper.waitUntilDone());
        if (warning && !helper.seen().isEmpty()) {
            EXPECT_EQ(helper.seen().first().text, PasscodePage::tr(warning));
        }
        return moved;
    }

    bool keypadShown() const
    {
        const bool shown = key("P01BL")->isVisibleTo(m_page);
        EXPECT_EQ(key("P10BL")->isVisibleTo(m_page), shown);
        EXPECT_EQ(key("P12BL")->isVisibleTo(m_page), shown);
        return shown;
    }

    void expectFields(bool noPasscode, const char *passcode, bool valid) const
    {
        EXPECT_EQ(field(fields::NoPasscode).toBool(), noPasscode);
        EXPECT_EQ(field(fields::Passcode).toString(), QString::fromLatin1(passcode));
        EXPECT_EQ(field(fields::PasscodeIsValid).toBool(), valid);
    }

    PasscodePage *m_page = nullptr;
    QRadioButton *m_noPasscode = nullptr;
    QRadioButton *m_passcode = nullptr;
    QLabel *m_status = nullptr;
    QLineEdit *m_entry = nullptr;
};

} // namespace

TEST_F(SelectPasscodeWizardPageTest, FreshPageGoesOnWithoutPasscode)
{
    EXPECT_TRUE(m_noPasscode->isChecked());
    EXPECT_FALSE(m_status->isVisibleTo(m_page));
    EXPECT_FALSE(m_entry->isVisibleTo(m_page));
    expectFields(true, "", false);
    EXPECT_TRUE(m_page->isComplete());
    EXPECT_TRUE(pressNext());
}

// Entered twice alike, with a Delete on the way: the keypad goes, the fields
// hold the passcode as valid, and Next goes on.
TEST_F(SelectPasscodeWizardPageTest, EnteredTwiceAndMatched)
{
    choosePasscode();
    EXPECT_TRUE(keypadShown());
    EXPECT_EQ(m_entry->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(m_entry->isReadOnly());
    type("497D1");
    EXPECT_EQ(m_entry->text(), QStringLiteral("491"));
    pressEnter(nullptr, "ReenterPasscode");
    EXPECT_EQ(m_status->styleSheet(), QString::fromLatin1(Red));
    EXPECT_TRUE(m_entry->text().isEmpty());
    expectFields(false, "491", false);

    type("491");
    pressEnter(nullptr, "PasscodeHasBeenEntered");
    EXPECT_EQ(m_status->styleSheet(), QString::fromLatin1(Black));
    EXPECT_FALSE(keypadShown());
    expectFields(false, "491", true);
    EXPECT_TRUE(pressNext());
    expectFields(false, "491", true);
}

// A different re-entry is refused and must be repeated, not replaced.
TEST_F(SelectPasscodeWizardPageTest, MismatchKeepsTheFirstEntry)
{
    choosePasscode();
    type("2468");
    pressEnter(nullptr, "ReenterPasscode");
    type("2469");
    pressEnter("PasscodesDoNotMatchWarning", "ReenterPasscode");
    EXPECT_TRUE(m_entry->text().isEmpty());
    EXPECT_EQ(m_status->styleSheet(), QString::fromLatin1(Red));
    expectFields(false, "2468", false);

    // Next refuses while the passcode is not confirmed.
    type("13");
    EXPECT_FALSE(pressNext("PasscodesDoNotMatchWarning"));
    expectFields(false, "2468", false);

    type("DD2468");
    pressEnter(nullptr, "PasscodeHasBeenEntered");
    expectFields(false, "2468", true);
}

// Enter on an empty line, Delete on an empty line, and Next with nothing or
// with a first entry never confirmed: the page stays, and no passcode-less key
// can slip through.
TEST_F(SelectPasscodeWizardPageTest, LeftEmptyOrUnconfirmedNeverGoesOn)
{
    choosePasscode();
    type("D");
    EXPECT_TRUE(m_entry->text().isEmpty());
    pressEnter("PasscodeCannotBeEmptyWarning", "EnterPasscode");
    expectFields(false, "", false);

    EXPECT_FALSE(pressNext("PasscodeCannotBeEmptyWarning"));
    type("55");
    EXPECT_FALSE(pressNext("PasscodesDoNotMatchWarning"));
    EXPECT_EQ(m_page, m_wizard->currentPage());
    expectFields(false, "", false);
}

// The re-entry typed but Enter not pressed: Next takes it as confirmed, so
// the wizard never reads a typed-twice passcode as invalid.
TEST_F(SelectPasscodeWizardPageTest, NextConfirmsAMatchingReentry)
{
    choosePasscode();
    type("8080");
    pressEnter(nullptr, "ReenterPasscode");
    type("8080");
    EXPECT_TRUE(pressNext());
    expectFields(false, "8080", true);
    EXPECT_TRUE(waitFor([this] { return m_status->text() == PasscodePage::tr("PasscodeHasBeenEntered"); }));
}

// Back from the page starts it over: the fields and the steps. Next from the
// following page and Back to it keeps everything.
TEST_F(SelectPasscodeWizardPageTest, BackStartsOverAndNextAgainWorks)
{
    choosePasscode();
    type("7");
    pressEnter(nullptr, "ReenterPasscode");
    type("7");
    pressEnter(nullptr, "PasscodeHasBeenEntered");
    ASSERT_TRUE(pressNext());
    ASSERT_TRUE(back()); // from the following page: kept
    expectFields(false, "7", true);
    EXPECT_EQ(m_status->text(), PasscodePage::tr("PasscodeHasBeenEntered"));

    ASSERT_TRUE(back()); // from this page: reset
    expectFields(true, "", false);
    EXPECT_TRUE(m_noPasscode->isChecked());
    ASSERT_TRUE(next());
    EXPECT_TRUE(waitFor([this] { return !m_status->isVisibleTo(m_page); }));
    EXPECT_FALSE(keypadShown());
    expectFields(true, "", false);

    // The steps start again at the first entry.
    choosePasscode();
    EXPECT_TRUE(keypadShown());
    EXPECT_TRUE(m_entry->text().isEmpty());
    type("31");
    pressEnter(nullptr, "ReenterPasscode");
    type("31");
    pressEnter(nullptr, "PasscodeHasBeenEntered");
    expectFields(false, "31", true);
    EXPECT_TRUE(pressNext());
}

// Choosing no passcode after a validated one empties it.
TEST_F(SelectPasscodeWizardPageTest, NoPasscodeAfterDoneClearsIt)
{
    choosePasscode();
    type("42");
    pressEnter(nullptr, "ReenterPasscode");
    type("42");
    pressEnter(nullptr, "PasscodeHasBeenEntered");
    m_noPasscode->click();
    ASSERT_TRUE(waitFor([this] { return !m_status->isVisibleTo(m_page); }));
    expectFields(true, "", false);
    EXPECT_FALSE(keypadShown());
    EXPECT_TRUE(pressNext());
}
