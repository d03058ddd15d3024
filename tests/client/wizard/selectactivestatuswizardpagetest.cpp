// The active status page: its box, its field and the logo that follows it.
#include <QCheckBox>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "product/client/wizard/selectsessiondurationwizardpage.h"
#include "product/client/wizard/wizardicons.h"
#include "wizardpagetestfixture.h"

namespace {

// Clicks the status box back and forth and checks that the wizard field and the page's logo change
// with it. picture() loads the expected logo as a QImage, because images compare by content while
// QPixmap has no equality operator; the page's own pixmap is converted the same way before the two
// are compared.
QImage picture(const char *resource)
{
    return QPixmap(QString::fromLatin1(resource)).toImage();
}

} // namespace

TEST_F(WizardPageTest, ActiveStatusLogoFollowsTheBoxAndTheChoiceSurvivesBack)
{
    auto *page = addPage<SelectActiveStatusWizardPage>();
    addPage<SelectSessionDurationWizardPage>(); // stands for the page that follows
    start();
    QCheckBox *box = withText<QCheckBox>(page, SelectActiveStatusWizardPage::tr("ActiveStatus"));
    ASSERT_NE(box, nullptr);
    // Two null images compare equal, so a missing resource or identical logos would let the checks
    // below pass without proving anything.
    ASSERT_FALSE(picture(wizardicons::KeyPlay).isNull());
    ASSERT_NE(picture(wizardicons::KeyPlay), picture(wizardicons::KeyStop));

    struct Row
    {
        bool active;
        const char *logo;
    };
    const Row rows[] = {{true, wizardicons::KeyPlay},
                        {false, wizardicons::KeyStop},
                        {true, wizardicons::KeyPlay},
                        {false, wizardicons::KeyStop}};
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        SCOPED_TRACE(index);
        // Row 0 reads the untouched page; every later row is one click further.
        if (index > 0)
            box->click();
        EXPECT_EQ(field(keywizardfields::Active).toBool(), rows[index].active);
        EXPECT_EQ(page->pixmap(QWizard::LogoPixmap).toImage(), picture(rows[index].logo));
        EXPECT_TRUE(page->isComplete());
    }

    // Inactive stays inactive over Next and Back.
    ASSERT_TRUE(next());
    ASSERT_TRUE(back());
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(field(keywizardfields::Active).toBool());
}
