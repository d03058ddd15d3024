// The message browser options: how the stored activation mode is read, what
// the dialog shows for it, and what OK and Cancel store.
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "core/lib/linguist.h"
#include "core/lib/settings.h"
#include "core/lib/settingskeys.h"
#include "product/client/dialog/messagebrowseroptionsdialog.h"
#include "support/client/clienttest.h"
#include "support/modaldialoghelper.h"
#include "support/warningcapture.h"

namespace {

const QString Key = QString::fromLatin1(settingskeys::MessageBrowserActivationMode);
// Has to match the dialog's warning word for word, or the counts below come to 0.
const QString Incorrect = QStringLiteral("Activation mode value incorrect; using default value.");

class MessageBrowserOptionsDialogTest : public ClientTest
{
protected:
    // The order found is the order the tests index by: 0 is all messages, 1 only those without a
    // folder.
    static QList<QRadioButton *> radios(const QDialog &dialog)
    {
        return dialog.findChildren<QRadioButton *>();
    }
};

TEST_F(MessageBrowserOptionsDialogTest, ReadsTheStoredModeAndShowsIt)
{
    // GetActivationMode() hands out the stored number unchecked: 5 comes back as 5, and it is the
    // dialog that falls back to the first button and warns. Text that is no number reads as 0, a
    // valid mode, and so brings no warning.
    const struct
    {
        const char *name;
        QVariant stored; // invalid: absent
        int mode;
        int checked;
        int warnings;
    } cases[] = {
        {"absent", QVariant(), 0, 0, 0},
        {"all messages", QVariant(0), 0, 0, 0},
        {"root folder only", QVariant(1), 1, 1, 0},
        {"stored as text", QVariant(QStringLiteral("1")), 1, 1, 0},
        {"out of range", QVariant(5), 5, 0, 1},
        {"not a number", QVariant(QStringLiteral("abc")), 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings outlive a pass of the loop, so the value of the case before has to go, or
        // "absent" would not be absent.
        Settings::instance().remove(Key);
        if (c.stored.isValid())
            Settings::instance().setValue(Key, c.stored);
        EXPECT_EQ(MessageBrowserOptionsDialog::GetActivationMode(), c.mode);

        // Starts after the mode was read above, so only warnings from building the dialog are
        // counted.
        const WarningCapture warnings;
        MessageBrowserOptionsDialog dialog(nullptr);
        const auto buttons = radios(dialog);
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_TRUE(buttons[c.checked]->isChecked());
        EXPECT_EQ(warnings.warnings().count(Incorrect), c.warnings);
    }
}

TEST_F(MessageBrowserOptionsDialogTest, ShowsItsTextsInOneGeneralTab)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    MessageBrowserOptionsDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Message Browser Options"));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.minimumSize(), QSize(640, 240));
    const QTabWidget *tabs = dialog.findChild<QTabWidget *>();
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("Messages selection mode"));
    const auto buttons = radios(dialog);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Display all messages"));
    EXPECT_EQ(buttons[1]->text(),
              QStringLiteral("Display all messages that have not been assigned to a folder"));
}

TEST_F(MessageBrowserOptionsDialogTest, OkStoresTheChoiceAndCancelStoresNothing)
{
    // An out-of-range value to start from: Cancel has to leave the 5 alone, while OK without a
    // choice replaces it by the default on show, 0.
    Settings::instance().setValue(Key, 5);
    // The cases build on each other, as each finds what the one before stored: the last one starts
    // from 1, so going back to 0 is a real change. A choose of -1 clicks no radio button.
    const struct
    {
        const char *name;
        int choose;
        const char *button;
        int result;
        int stored;
    } cases[] = {
        {"cancel after a change", 1, "Cancel", QDialog::Rejected, 5},
        {"ok with the default shown", -1, "Ok", QDialog::Accepted, 0},
        {"ok with the root folder only", 1, "Ok", QDialog::Accepted, 1},
        {"ok back to all", 0, "Ok", QDialog::Accepted, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MessageBrowserOptionsDialog dialog(nullptr);
        ModalDialogHelper helper;
        // Runs while exec() has the dialog open. The references it captures stay valid, as exec()
        // returns within the same pass.
        if (c.choose >= 0)
            helper.run([&](QWidget *) { radios(dialog)[c.choose]->click(); }, QStringLiteral("choose"));
        helper.pressButton(Linguist::tr(c.button));
        EXPECT_EQ(dialog.exec(), c.result);
        EXPECT_TRUE(helper.done());
        EXPECT_EQ(Settings::instance().value(Key).toInt(), c.stored);
    }
}

} // namespace
