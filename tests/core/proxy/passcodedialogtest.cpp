// The passcode keypad: its look, what each key does, and how it ends.
#include "core/proxy/passcodedialog.h"
#include "support/modaldialoghelper.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives a real PasscodeDialog through its child widgets, finding keys by exact caption and the
// entry by widget type, and checks the layout, the typing and what exec() returns. Clicks made
// without exec() show the entry changing while getPasscode() stays empty; the modal cases show
// Enter handing the digits over. KeyTexts is in grid order, three to a row, and its padding spaces
// are part of the captions.
const char *const KeyTexts[] = {"1",      "2  ABC", "3  DEF", "4  GHI", "5  JKL", "6  MNO",
                                "7 PQRS", "8  TUV", "9 WXYZ", "Enter ", "0     ", "Delete"};

// The caption must match to the last space: "Enter" finds nothing, "Enter " does. The tests click
// the result without a null check, so a caption changed in the dialog has to change here too.
QPushButton *key(PasscodeDialog &dialog, const char *text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == QString::fromLatin1(text))
            return button;
    return nullptr;
}

QString entry(PasscodeDialog &dialog)
{
    return dialog.findChild<QLineEdit *>()->text();
}

TEST(PasscodeDialogTest, KeypadLayoutAndTexts)
{
    PasscodeDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Passcode"));

    auto *grid = dialog.findChild<QGridLayout *>();
    ASSERT_NE(grid, nullptr);
    for (int index = 0; index < 12; ++index) {
        SCOPED_TRACE(KeyTexts[index]);
        // Row by row: index 9 gives row 3, column 0, which is Enter, and index 11 gives row 3,
        // column 2, which is Delete.
        QLayoutItem *item = grid->itemAtPosition(index / 3, index % 3);
        ASSERT_NE(item, nullptr);
        auto *button = qobject_cast<QPushButton *>(item->widget());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(KeyTexts[index]));
        EXPECT_EQ(button->font().family(), QStringLiteral("Courier"));
        EXPECT_EQ(button->font().pointSize(), 12);
        EXPECT_EQ(button->font().weight(), QFont::Normal);
    }

    auto *edit = dialog.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
    // alignment() can carry a vertical flag too, so the horizontal one is masked out.
    EXPECT_TRUE(edit->alignment() & Qt::AlignHCenter);
}

TEST(PasscodeDialogTest, DigitsAppendAndDeleteRemovesTheLast)
{
    PasscodeDialog dialog(nullptr);
    key(dialog, "Delete")->click();
    EXPECT_EQ(entry(dialog), QString());
    const char *const digits[] = {"1",      "2  ABC", "3  DEF", "4  GHI", "5  JKL",
                                  "6  MNO", "7 PQRS", "8  TUV", "9 WXYZ", "0     "};
    for (const char *text : digits)
        key(dialog, text)->click();
    EXPECT_EQ(entry(dialog), QStringLiteral("1234567890"));
    key(dialog, "Delete")->click();
    key(dialog, "Delete")->click();
    EXPECT_EQ(entry(dialog), QStringLiteral("12345678"));
    // Eight digits stand in the entry, yet without Enter none of them counts as the passcode.
    EXPECT_EQ(dialog.getPasscode(), QString());

    // A passcode set from code loses its outer spaces.
    dialog.setPasscode(QStringLiteral("  42 "));
    EXPECT_EQ(dialog.getPasscode(), QStringLiteral("42"));
}

TEST(PasscodeDialogTest, HowTheKeypadEnds)
{
    struct Case
    {
        const char *name;
        QStringList presses; // empty: Escape
        int result;
        const char *passcode;
    };
    const Case cases[] = {
        {"enter with digits", {"1", "2  ABC", "Enter "}, QDialog::Accepted, "12"},
        {"enter on an empty entry", {"Enter "}, QDialog::Rejected, ""},
        {"digits deleted, then enter", {"1", "Delete", "Enter "}, QDialog::Rejected, ""},
        {"escape", {}, QDialog::Rejected, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The presses are queued before exec(), which blocks until the dialog closes.
        ModalDialogHelper helper;
        for (const QString &press : c.presses)
            helper.pressButton(press);
        if (c.presses.isEmpty())
            helper.run([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); },
                       QStringLiteral("escape"));
        PasscodeDialog dialog(nullptr);
        EXPECT_EQ(dialog.exec(), c.result);
        EXPECT_EQ(dialog.getPasscode(), QString::fromLatin1(c.passcode));
        EXPECT_TRUE(helper.done());
    }
}

} // namespace
