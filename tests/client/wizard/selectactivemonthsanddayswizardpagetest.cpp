// The active months and days pages: one box and one field per month or
// weekday, and the group box that switches them all.
#include <QCheckBox>
#include <QGroupBox>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "core/lib/linguist.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivedayswizardpage.h"
#include "product/client/wizard/selectactivemonthswizardpage.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "wizardpagetestfixture.h"

namespace {

struct Kind
{
    const char *name;
    std::vector<const char *> textKeys; // context Linguist, top to bottom
    std::vector<const char *> fields;
    QString groupTitle;
};

std::vector<Kind> kinds()
{
    using namespace keywizardfields;
    return {
        {"months",
         {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"},
         {std::begin(Months), std::end(Months)},
         SelectActiveMonthsWizardPage::tr("ActiveMonths")},
        {"days",
         {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
         {std::begin(Weekdays), std::end(Weekdays)},
         SelectActiveDaysWizardPage::tr("ActiveDays")},
    };
}

class ActivePeriodPageTest : public WizardPageTest
{
protected:
    // The page under test after a page to go Back to.
    QWizardPage *open(const Kind &kind)
    {
        addPage<SelectActiveStatusWizardPage>();
        QWizardPage *page = std::string(kind.name) == "months"
                                ? static_cast<QWizardPage *>(addPage<SelectActiveMonthsWizardPage>())
                                : static_cast<QWizardPage *>(addPage<SelectActiveDaysWizardPage>());
        start();
        EXPECT_TRUE(next());
        return page;
    }

    // Boxes in layout order, and whether each field reads as its box shows.
    std::vector<bool> states(QWizardPage *page, const Kind &kind) const
    {
        std::vector<bool> checked;
        for (std::size_t row = 0; row < kind.fields.size(); ++row) {
            QCheckBox *box = withText<QCheckBox>(page, Linguist::tr(kind.textKeys[row]));
            if (!box)
                return {};
            EXPECT_EQ(field(kind.fields[row]).toBool(), box->isChecked()) << kind.fields[row];
            checked.push_back(box->isChecked());
        }
        return checked;
    }
};

} // namespace

TEST_F(ActivePeriodPageTest, GroupSwitchesEveryBoxAndChoicesSurviveBack)
{
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        m_wizard = std::make_unique<QWizard>();
        QWizardPage *page = open(kind);
        auto *group = page->findChild<QGroupBox *>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), kind.groupTitle);
        const std::size_t count = kind.fields.size();
        const std::vector<bool> all(count, true);
        const std::vector<bool> none(count, false);
        std::vector<bool> someCleared = all;
        someCleared[0] = someCleared[count - 1] = false;

        // A fresh page: the group and every box checked, boxes in calendar order.
        EXPECT_TRUE(group->isChecked());
        EXPECT_EQ(states(page, kind), all);

        // Clearing single boxes keeps the others; Back and Next keep the choice.
        withText<QCheckBox>(page, Linguist::tr(kind.textKeys[0]))->click();
        withText<QCheckBox>(page, Linguist::tr(kind.textKeys[count - 1]))->click();
        EXPECT_EQ(states(page, kind), someCleared);
        ASSERT_TRUE(back());
        ASSERT_TRUE(next());
        EXPECT_EQ(states(page, kind), someCleared);

        // The group off: every field false, every box greyed out, Next allowed.
        group->setChecked(false);
        EXPECT_EQ(states(page, kind), none);
        for (QCheckBox *box : group->findChildren<QCheckBox *>())
            EXPECT_FALSE(box->isEnabled());
        EXPECT_TRUE(page->isComplete());

        // Back on: all boxes again, whatever they were before.
        group->setChecked(true);
        EXPECT_EQ(states(page, kind), all);
        EXPECT_TRUE(page->isComplete());
    }
}
