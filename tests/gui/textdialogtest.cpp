// The text dialog: a label and a long text shown read-only as plain text.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "gui/dialog/textdialog.h"
#include "support/client/clienttest.h"

// The dialog is built but not shown, and its widgets are found by type, so the checks apply to the
// first match of each.
TEST(TextDialogTest, ShowsPlainTextReadOnlyUnderARichLabel)
{
    TextDialog dialog(nullptr, QStringLiteral("Licence"), QStringLiteral("<b>Read</b> this"),
                      QStringLiteral("<p>not markup</p>"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Licence"));
    QTextEdit *edit = dialog.findChild<QTextEdit *>();
    ASSERT_NE(edit, nullptr);
    // Read as HTML, the text would come back as "not markup"; the surviving tags show it was taken
    // literally.
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("<p>not markup</p>"));
    EXPECT_TRUE(edit->isReadOnly());
    QLabel *label = dialog.findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    // With AutoText Qt detects the tags itself, so "Read" shows in bold.
    EXPECT_EQ(label->textFormat(), Qt::AutoText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>Read</b> this"));
}

TEST(TextDialogTest, OkAccepts)
{
    TextDialog dialog(nullptr, QStringLiteral("Licence"), QStringLiteral("Label"), QStringLiteral("Text"));
    QDialogButtonBox *box = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(box, nullptr);
    // A new dialog's result is Rejected, so Accepted below must come from this click.
    box->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
