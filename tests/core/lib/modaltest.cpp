// Modal dialogs of a window that may go while they are up: the result comes
// back only from a dialog that is still there, and the dialog is freed once.
#include "core/lib/modal.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <gtest/gtest.h>

#include "support/modaldialoghelper.h"

namespace {

// m_window and m_dialog are guarded pointers that turn null when their object is destroyed, which
// is how the tests see that a dialog was freed.
class ModalTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A test may have deleted the window already; the pointer is then null and the delete does
        // nothing.
        delete m_window.data();
        // Objects given to deleteLater are freed here, so none outlives its test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QInputDialog *codeDialog()
    {
        // As a child of the window, the dialog is destroyed along with it.
        auto *dialog = new QInputDialog(m_window);
        m_dialog = dialog;
        return dialog;
    }

    static QString textOf(QInputDialog &dialog) { return dialog.textValue(); }

    QPointer<QMainWindow> m_window = new QMainWindow;
    QPointer<QDialog> m_dialog;
};

TEST_F(ModalTest, AnAcceptedDialogGivesWhatWasReadAndIsFreed)
{
    ModalDialogHelper helper;
    // The steps are set up first, because execAccepted returns only once the dialog has closed.
    helper.typeText(QStringLiteral("123 456")).pressButton(QDialogButtonBox::Ok);
    const std::optional<QString> code = modal::execAccepted(codeDialog(), textOf);
    EXPECT_TRUE(helper.waitUntilDone());
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(QStringLiteral("123 456"), *code);
    EXPECT_TRUE(m_dialog.isNull());
}

TEST_F(ModalTest, ARejectedDialogGivesNothingAndIsFreed)
{
    ModalDialogHelper helper;
    helper.typeText(QStringLiteral("typed")).pressButton(QDialogButtonBox::Cancel);
    EXPECT_FALSE(modal::execAccepted(codeDialog(), textOf).has_value());
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(m_dialog.isNull());
}

TEST_F(ModalTest, ADialogWhoseWindowWentGivesNothing)
{
    ModalDialogHelper helper;
    // The window goes while its dialog is still running and takes the dialog with it, so textOf
    // must not be called on it afterwards.
    helper.run([&](QWidget *) { delete m_window.data(); },
               QStringLiteral("delete the window behind the dialog"));
    EXPECT_FALSE(modal::execAccepted(codeDialog(), textOf).has_value());
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(m_window.isNull());
    EXPECT_TRUE(m_dialog.isNull());

    // The fixture's window is gone, so the message box needs a new one as its parent.
    m_window = new QMainWindow;
    auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Log off"), QStringLiteral("Sure?"),
                                QMessageBox::Yes | QMessageBox::No, m_window);
    helper.run([&](QWidget *) { delete m_window.data(); },
               QStringLiteral("delete the window behind the box"));
    EXPECT_FALSE(modal::exec(box).has_value());
    EXPECT_TRUE(helper.waitUntilDone());
}

TEST_F(ModalTest, AMessageBoxGivesTheButtonPressed)
{
    const struct
    {
        // The helper presses a button of the button box, while exec answers with the message box's
        // own value, so each case names both.
        QDialogButtonBox::StandardButton pressed;
        int expected;
    } cases[] = {{QDialogButtonBox::Yes, QMessageBox::Yes}, {QDialogButtonBox::No, QMessageBox::No}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::Question, QStringLiteral("Log off"), QStringLiteral("Sure?"),
                            QMessageBox::Yes | QMessageBox::No, m_window);
        ModalDialogHelper helper;
        helper.pressButton(c.pressed);
        // An empty result is unequal to any value, so this also fails if the box gives none.
        EXPECT_EQ(c.expected, modal::exec(box.data()));
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_TRUE(box.isNull());
    }
}

} // namespace
