// The create and edit group dialogs: texts, and trimmed getters.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/dialog/creategroupdialog.h"
#include "gui/dialog/editgroupdialog.h"
#include "support/client/clienttest.h"

// Drives the create and edit group dialogs through their own child widgets, found by type, so
// labels, fields and buttons are told apart by their place in the findChildren lists. Text goes in
// by simulated keys or by the setters and comes back through the getters, which strip outer white
// space while the field itself keeps what it was given. The button test relies on the order the
// first test pins down: OK, then Cancel.
class CreateGroupDialogTest : public ClientTest
{
};

TEST_F(CreateGroupDialogTest, ShowsItsTextsAndReturnsTrimmedValues)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    CreateGroupDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Group"));
    EXPECT_GE(dialog.minimumWidth(), 300);
    // findChildren returns children in a stable order, so index 0 of the labels belongs to index 0
    // of the edits; the buddy checks below confirm the pairing.
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Group name:"));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("Group description:"));
    const QList<QLineEdit *> edits = dialog.findChildren<QLineEdit *>();
    ASSERT_EQ(edits.size(), 2);
    EXPECT_EQ(labels[0]->buddy(), edits[0]);
    EXPECT_EQ(labels[1]->buddy(), edits[1]);
    QStringList buttons;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        buttons.append(button->text());
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));

    QTest::keyClicks(edits[0], QStringLiteral("  Friends "));
    QTest::keyClicks(edits[1], QStringLiteral(" people I trust  "));
    EXPECT_EQ(dialog.getGroupName(), QStringLiteral("Friends"));
    EXPECT_EQ(dialog.getGroupDescription(), QStringLiteral("people I trust"));
}

TEST_F(CreateGroupDialogTest, EditDialogIsPrefilledAndReturnsTrimmedValues)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    EditGroupDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Group"));
    dialog.setGroupName(QStringLiteral("  Friends  "));
    dialog.setGroupDescription(QStringLiteral("\tpeople "));
    // Shown as given, returned trimmed.
    EXPECT_EQ(dialog.findChildren<QLineEdit *>()[0]->text(), QStringLiteral("  Friends  "));
    EXPECT_EQ(dialog.getGroupName(), QStringLiteral("Friends"));
    EXPECT_EQ(dialog.getGroupDescription(), QStringLiteral("people"));
}

TEST_F(CreateGroupDialogTest, OkAcceptsAndCancelRejects)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CreateGroupDialog dialog(nullptr);
        const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        // Stops here if a button is missing, since the index below would otherwise run past the
        // list.
        ASSERT_EQ(buttons.size(), 2);
        buttons[ok ? 0 : 1]->click();
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
}
