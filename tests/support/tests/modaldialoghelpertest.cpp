// The guard against a box no test answers: it fails the test and closes the
// box, so the run goes on; while a helper lives the helper answers instead,
// and a helper with nothing left to answer leaves a box to the one that has.
#include "support/modaldialoghelper.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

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

// A run of boxes that takes longer than an idle helper's patience, each box
// answered by another helper after the thread was busy a while (as a reset
// is, waiting for its exchanges on a loaded machine): the idle helper calls
// none of them a stray.
TEST(ModalDialogHelperTest, AnIdleHelperLeavesBoxesToTheHelperThatAnswersThem)
{
    ModalDialogHelper idle(300);
    ModalDialogHelper answering(2000);
    const auto busyThenOk = [](QWidget *modal) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        static_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
    };
    constexpr int Boxes = 4;
    for (int i = 0; i < Boxes; ++i)
        answering.run(busyThenOk, QStringLiteral("busy, then OK"));
    int answered = 0;
    for (int i = 0; i < Boxes; ++i) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Box %1").arg(i), QStringLiteral("Next"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        if (box.exec() == QMessageBox::Ok)
            ++answered;
    }
    EXPECT_TRUE(answering.waitUntilDone());
    EXPECT_EQ(Boxes, answered);
    EXPECT_EQ(Boxes, answering.seen().size());
    EXPECT_TRUE(idle.seen().isEmpty());
}

// A dialog whose answer closes it only from the loop (a file dialog's accept,
// which first asks whether to replace the file) is still up when the next
// step polls: the step meant for the next box waits for that box.
TEST(ModalDialogHelperTest, AStepWaitsWhileTheLastDialogClosesFromTheLoop)
{
    ModalDialogHelper helper(2000);
    helper
        .run(
            [](QWidget *modal) {
                QTimer::singleShot(300, modal, [modal] { static_cast<QDialog *>(modal)->accept(); });
            },
            QStringLiteral("accept from the loop, later"))
        .pressButton(QDialogButtonBox::Yes);
    QMessageBox first(QMessageBox::Information, QStringLiteral("First"), QStringLiteral("Closes late"),
                      QMessageBox::Ok);
    first.exec();
    QMessageBox second(QMessageBox::Question, QStringLiteral("Second"), QStringLiteral("Replace?"),
                       QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(QMessageBox::Yes, second.exec());
    EXPECT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(2, helper.seen().size());
    EXPECT_EQ(QStringLiteral("Second"), helper.seen()[1].title);
}

// Once a dialog has gone, the one that opened it is the active modal again
// until the next box shows (a print that fails says so after its dialog has
// closed, the dialog still a hidden child of the opener): a step that needs
// a button waits for the box that shows it, and a step given the kind of
// modal it answers waits for that one.
TEST(ModalDialogHelperTest, AStepWaitsForTheModalItNeedsWhileAnotherShows)
{
    ModalDialogHelper helper(2000);
    QDialog opener;
    opener.setWindowTitle(QStringLiteral("Opener"));
    QDialog closed(&opener);
    new QDialogButtonBox(QDialogButtonBox::Ok, &closed);
    QString warned;
    helper
        .run(
            [&warned](QWidget *modal) {
                QTimer::singleShot(300, modal, [&warned] {
                    QMessageBox box(QMessageBox::Warning, QStringLiteral("Failed"),
                                    QStringLiteral("Told late"), QMessageBox::Ok);
                    warned = box.exec() == QMessageBox::Ok ? box.windowTitle() : QString();
                });
            },
            QStringLiteral("warn from the loop, later"))
        .pressButton(QDialogButtonBox::Ok)
        .run([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); },
             QStringLiteral("close the opener"), [&opener](QWidget *modal) { return modal == &opener; });
    EXPECT_EQ(QDialog::Rejected, opener.exec());
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(QStringLiteral("Failed"), warned);
    ASSERT_EQ(3, helper.seen().size());
    EXPECT_EQ(QStringLiteral("Failed"), helper.seen()[1].title);
    EXPECT_EQ(QStringLiteral("Opener"), helper.seen()[2].title);
}

// A step for a dialog that did not come is dropped: the helper fails
// nothing for it, and a box that shows later is nobody's to answer.
TEST(ModalDialogHelperTest, ADroppedStepAnswersNothingAndFailsNothing)
{
    ModalDialogHelper helper(300);
    helper.pressButton(QDialogButtonBox::Ok);
    helper.dropSteps();
    EXPECT_TRUE(helper.done());
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Later"), QStringLiteral("Nobody answers"),
                    QMessageBox::Ok);
    EXPECT_NONFATAL_FAILURE(box.exec(), "Unexpected modal dialog QMessageBox \"Later\"");
    EXPECT_TRUE(helper.seen().isEmpty());
}

} // namespace
