// The session duration page: what shows for each choice, its three fields,
// and the spin box's range in both units.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "product/client/wizard/selectsessiondurationwizardpage.h"
#include "wizardpagetestfixture.h"

namespace {

namespace fields = keywizardfields;
using DurationPage = SelectSessionDurationWizardPage;

// Holds the duration page as the last of two pages, so Back has somewhere to go and nothing
// follows it. The radio buttons are found by their translated text, the spin box and the combo box
// by type alone, so a second one of either on the page would make the look-up ambiguous.
class SelectSessionDurationWizardPageTest : public WizardPageTest
{
protected:
    // A fatal assertion here keeps the test body from running, so the tests use the widget
    // pointers without checking them again.
    void SetUp() override
    {
        WizardPageTest::SetUp();
        addPage<SelectActiveStatusWizardPage>(); // to go Back to
        m_page = addPage<DurationPage>();
        start();
        ASSERT_TRUE(next());
        m_unrestricted = withText<QRadioButton>(m_page, DurationPage::tr("UnrestrictedDuration"));
        m_restricted = withText<QRadioButton>(m_page, DurationPage::tr("RestrictedDuration"));
        m_spinBox = m_page->findChild<QSpinBox *>();
        m_comboBox = m_page->findChild<QComboBox *>();
        ASSERT_NE(m_unrestricted, nullptr);
        ASSERT_NE(m_restricted, nullptr);
        ASSERT_NE(m_spinBox, nullptr);
        ASSERT_NE(m_comboBox, nullptr);
    }

    // The number, the unit and their labels show together or not at all.
    bool durationShown() const
    {
        const QLabel *duration = withText<QLabel>(m_page, DurationPage::tr("Duration"));
        const QLabel *units = withText<QLabel>(m_page, DurationPage::tr("Units"));
        // isVisible() is true only while the wizard itself is on screen with this page current, so
        // ask only when the test stands on this page.
        const bool shown = m_spinBox->isVisible();
        EXPECT_EQ(m_comboBox->isVisible(), shown);
        EXPECT_EQ(duration->isVisible(), shown);
        EXPECT_EQ(units->isVisible(), shown);
        // The buddy is the widget that gets the focus when the label's shortcut key is pressed.
        EXPECT_EQ(duration->buddy(), m_spinBox);
        EXPECT_EQ(units->buddy(), m_comboBox);
        return shown;
    }

    DurationPage *m_page = nullptr;
    QRadioButton *m_unrestricted = nullptr;
    QRadioButton *m_restricted = nullptr;
    QSpinBox *m_spinBox = nullptr;
    QComboBox *m_comboBox = nullptr;
};

} // namespace

// Walks one page through all the steps in order. Each row states what must hold after its step,
// and builds on what the rows before it left behind, so rows can't be reordered or dropped alone:
// UnrestrictedAgain expects 2 hours only because TwoHours entered them.
TEST_F(SelectSessionDurationWizardPageTest, StatesAndFields)
{
    enum Step
    {
        Fresh,
        Restricted,
        TwoHours,
        UnrestrictedAgain,
        BackAndNext,
        RestrictedAgain,
    };
    struct Row
    {
        Step step;
        bool shown;
        bool restricted;
        int number;
        int unit;
    };
    const Row rows[] = {
        {Fresh, false, false, 60, DurationPage::Minutes},
        {Restricted, true, true, 60, DurationPage::Minutes},
        {TwoHours, true, true, 2, DurationPage::Hours},
        // Hidden, but the number and the unit are kept.
        {UnrestrictedAgain, false, false, 2, DurationPage::Hours},
        {BackAndNext, false, false, 2, DurationPage::Hours},
        {RestrictedAgain, true, true, 2, DurationPage::Hours},
    };
    for (const Row &row : rows) {
        // Traces the step as its number in the enum, so a failure under TwoHours shows 2.
        SCOPED_TRACE(row.step);
        switch (row.step) {
        case Fresh:
            break;
        case Restricted:
        case RestrictedAgain:
            m_restricted->click();
            break;
        case TwoHours:
            // The typed 2 has to replace the 60 already there; without the selection it would be
            // added to the old digits.
            m_spinBox->selectAll();
            QTest::keyClicks(m_spinBox, QStringLiteral("2"));
            // The enum value serves both as the combo box index and as the value of the unit
            // field. Changing the unit converts nothing: the 2 typed under minutes is still 2
            // under hours.
            m_comboBox->setCurrentIndex(DurationPage::Hours);
            break;
        case UnrestrictedAgain:
            m_unrestricted->click();
            break;
        case BackAndNext:
            // Going Back makes QWizard call cleanupPage(), which by default resets a page's fields
            // to their starting values. The row expects 2 hours all the same, not 60 minutes.
            ASSERT_TRUE(back());
            ASSERT_TRUE(next());
            break;
        }
        EXPECT_EQ(durationShown(), row.shown);
        EXPECT_EQ(field(fields::RestrictedDuration).toBool(), row.restricted);
        EXPECT_EQ(field(fields::DurationSpinBox).toInt(), row.number);
        EXPECT_EQ(field(fields::DurationComboBox).toInt(), row.unit);
        EXPECT_TRUE(m_page->isComplete());
    }
    // Ties the enum to the order of the items: an item inserted or moved would put the wrong word
    // beside the number.
    EXPECT_EQ(m_comboBox->itemText(DurationPage::Minutes), DurationPage::tr("Minutes"));
    EXPECT_EQ(m_comboBox->itemText(DurationPage::Hours), DurationPage::tr("Hours"));
}

// Nothing below 1 or above 28800 gets in, whatever the unit.
TEST_F(SelectSessionDurationWizardPageTest, NumberStaysInItsRangeInBothUnits)
{
    m_restricted->click();
    struct Row
    {
        int typed;
        int kept;
    };
    // setValue() clamps to the spin box's range instead of refusing, so -5 becomes 1 and 28801
    // becomes 28800.
    const Row rows[] = {{0, 1}, {-5, 1}, {1, 1}, {28800, 28800}, {28801, 28800}, {1000000, 28800}};
    // The second unit starts with the 28800 the first one ended on, so its first row, 0, has to
    // bring the number down to 1.
    for (const int unit : {int(DurationPage::Minutes), int(DurationPage::Hours)}) {
        m_comboBox->setCurrentIndex(unit);
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message() << "unit " << unit << ", typed " << row.typed);
            m_spinBox->setValue(row.typed);
            EXPECT_EQ(field(keywizardfields::DurationSpinBox).toInt(), row.kept);
        }
    }
}
