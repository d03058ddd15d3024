// The guard against a box no test answers: it fails the test and closes the
// box, so the run goes on; while a helper lives the helper answers instead.
#include "support/modaldialoghelper.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class StrayLimit
{
public:
    explicit StrayLimit(int limitMs) { ModalDialogHelper::GuardAgainstStrays(limitMs); }
    ~StrayLimit() { ModalDialogHelper::GuardAgainstStrays(ModalDialogHelper::DefaultStrayLimitMs); }
};

TEST(ModalDialogHelperTest, ABoxNoHelperAnswersFailsTheTestAndCloses)
{
    const StrayLimit limit(200);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Stray"), QStringLiteral("Nobody answers"),
                    QMessageBox::Ok);
    EXPECT_NONFATAL_FAILURE(box.exec(), "QMessageBox \"Stray\" shown with no helper to answer it");
    EXPECT_FALSE(box.isVisible());
}

TEST(ModalDialogHelperTest, ABoxAHelperAnswersIsNoStray)
{
    const StrayLimit limit(200);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Asked"), QStringLiteral("Answered"),
                    QMessageBox::Yes | QMessageBox::No);
    ModalDialogHelper helper(2000);
    helper.run([](QWidget *) { QTest::qWait(400); }, QStringLiteral("think longer than the limit"))
        .pressButton(QDialogButtonBox::Yes);
    EXPECT_EQ(QMessageBox::Yes, box.exec());
    EXPECT_TRUE(helper.waitUntilDone());
}

} // namespace
