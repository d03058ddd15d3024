// The wizard driver over a two-page wizard whose first page is complete only
// once a name is typed: Next does not get past an incomplete page, Back
// returns, and Finish accepts the wizard.
#include "support/wizarddriver.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWizardPage>

#include <gtest/gtest.h>

namespace {

class NamePage : public QWizardPage
{
public:
    NamePage()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_name);
        connect(m_name, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    }
    bool isComplete() const override { return !m_name->text().isEmpty(); }

    QLineEdit *m_name = new QLineEdit;
};

TEST(WizardDriverTest, WalksOnlyWhereTheUserCould)
{
    QWizard wizard;
    auto *first = new NamePage;
    const int firstId = wizard.addPage(first);
    const int secondId = wizard.addPage(new QWizardPage);
    wizard.show();
    WizardDriver driver(&wizard);

    EXPECT_EQ(firstId, driver.pageId());
    EXPECT_FALSE(driver.isComplete());
    EXPECT_FALSE(driver.next());
    EXPECT_FALSE(driver.back());
    EXPECT_FALSE(driver.finish());
    EXPECT_EQ(firstId, driver.pageId());

    first->m_name->setText(QStringLiteral("Jane"));
    EXPECT_TRUE(driver.isComplete());
    EXPECT_TRUE(driver.next());
    EXPECT_EQ(secondId, driver.pageId());
    EXPECT_TRUE(driver.back());
    EXPECT_EQ(first, driver.page());
    EXPECT_TRUE(driver.next());

    QSignalSpy accepted(&wizard, &QDialog::accepted);
    EXPECT_TRUE(driver.finish());
    EXPECT_EQ(1, accepted.count());
}

} // namespace
