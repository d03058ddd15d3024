// The create-message dialog: its tabs, the subject rule that guards OK, the
// default permissions and the read-only preset, and what an accepted or
// cancelled dialog leaves in the caller's message.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "core/lib/linguist.h"
#include "product/client/dialog/createmessagedialog.h"
#include "support/client/clienttest.h"
#include "support/modaldialoghelper.h"

namespace {

// Bits 1 and 2 have no constant here; the numbering goes from 0 straight to 3.
constexpr std::uint32_t ViewBit = 1u << 0, CopyBit = 1u << 3, TextBit = 1u << 4, PdfBit = 1u << 5,
                        PrintBit = 1u << 6, SearchBit = 1u << 7, ReplyBit = 1u << 8, ReplyAllBit = 1u << 9,
                        ForwardBit = 1u << 10;

// The boxes in the order the dialog shows them: read-only, then the six
// content boxes, then reply, reply to all, forward.
enum Box
{
    // The values are indices into m_boxes, so this order has to follow the tabs and the boxes on
    // them; BoxCount comes to 10.
    ReadOnlyBox,
    ViewBox,
    CopyBox,
    TextBox,
    PdfBox,
    PrintBox,
    SearchBox,
    ReplyBox,
    ReplyAllBox,
    ForwardBox,
    BoxCount
};

class CreateMessageDialogTest : public ClientTest
{
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // The dialog gets a pointer to m_message and writes to it while the user edits, so the
        // tests can read permissions and subject without pressing OK.
        m_dialog = std::make_unique<CreateMessageDialog>(&m_message, nullptr);
        m_dialog->show();
        // Takes the first line edit found in the dialog, which has to be the subject.
        m_subject = m_dialog->findChild<QLineEdit *>();
        const QTabWidget *tabs = m_dialog->findChild<QTabWidget *>();
        // Going tab by tab, and taking direct children only, gives the boxes the order of the Box
        // values.
        for (int tab = 0; tab < tabs->count(); ++tab)
            m_boxes += tabs->widget(tab)->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly);
        ASSERT_NE(m_subject, nullptr);
        // Guards the indexing by Box: with a box more or less, the indices would point at the
        // wrong ones.
        ASSERT_EQ(m_boxes.size(), BoxCount);
    }

    // Found by role and not by text, so it works in whatever language the button is labelled; null
    // when no button has the role.
    QAbstractButton *ok() const
    {
        for (QAbstractButton *button : m_dialog->findChild<QDialogButtonBox *>()->buttons())
            if (m_dialog->findChild<QDialogButtonBox *>()->buttonRole(button) == QDialogButtonBox::AcceptRole)
                return button;
        return nullptr;
    }
    std::uint32_t permissions() const { return m_message.message_security_descriptor().permissions(); }
    // As a user's click; the box may sit on a tab that is not on show. A
    // disabled box ignores it.
    void click(Box box) { m_boxes[box]->click(); }

    // Declared before m_dialog, so it is destroyed after the dialog that points to it.
    vuka::data::Message m_message;
    std::unique_ptr<CreateMessageDialog> m_dialog;
    QLineEdit *m_subject = nullptr;
    QList<QCheckBox *> m_boxes;
};

TEST_F(CreateMessageDialogTest, ShowsItsTabsWithOkOffAndTheDefaultPermissions)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Create Message"));
    EXPECT_FALSE(m_dialog->windowIcon().isNull());
    EXPECT_GE(m_dialog->minimumWidth(), 480);
    const QTabWidget *tabs = m_dialog->findChild<QTabWidget *>();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Message Content Permissions"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Message User Permissions"));
    EXPECT_TRUE(tabs->tabIcon(0).isNull());
    EXPECT_FALSE(tabs->tabIcon(1).isNull());
    EXPECT_FALSE(tabs->tabIcon(2).isNull());
    // Shown at its own size, the dialog shows every tab whole.
    m_dialog->show();
    const QTabBar *bar = tabs->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(tab))) << tab;
    EXPECT_EQ(ok()->text(), Linguist::tr("Ok"));
    EXPECT_FALSE(ok()->isEnabled());
    EXPECT_TRUE(m_subject->text().isEmpty());

    // Checked on a fresh dialog: view, search, reply, reply to all.
    const bool checked[BoxCount] = {false, true, false, false, false, false, true, true, true, false};
    for (int box = 0; box < BoxCount; ++box) {
        EXPECT_EQ(m_boxes[box]->isChecked(), checked[box]) << box;
        EXPECT_TRUE(m_boxes[box]->isEnabled()) << box;
    }
    EXPECT_EQ(permissions(), ViewBit | SearchBit | ReplyBit | ReplyAllBit);
    // The same value as a plain number, 0x1 + 0x80 + 0x100 + 0x200, so that a wrong bit constant
    // above cannot agree with itself.
    EXPECT_EQ(permissions(), 0x381u);
}

TEST_F(CreateMessageDialogTest, OkNeedsASubjectThatIsNotBlank)
{
    // The message takes the trimmed text, and only when something is left of it. "Plan" with four
    // backspaces passes through "Pla", "Pl" and "P"; the last one empties the field, which turns
    // OK off but leaves "P" in the message.
    const struct
    {
        const char *name;
        QString typed;
        int backspaces;
        bool okEnabled;
        const char *subject; // in the message afterwards; nullptr: none
    } cases[] = {
        {"blanks only", QStringLiteral("   "), 0, false, nullptr},
        {"blanks around", QStringLiteral("  Plans  "), 0, true, "Plans"},
        {"typed and deleted", QStringLiteral("Plan"), 4, false, "P"},
        {"unicode", QString::fromUtf8("\xC3\x89t\xC3\xA9"), 0, true, "\xC3\x89t\xC3\xA9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one dialog and one message, so what the case before left in both is
        // removed.
        m_message.clear_message_subject();
        m_subject->clear();
        // Each character as a key press that carries its text (QTest's own
        // key clicks take ASCII only).
        for (const QChar character : c.typed) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(m_subject, &press);
        }
        for (int i = 0; i < c.backspaces; ++i)
            QTest::keyClick(m_subject, Qt::Key_Backspace);
        EXPECT_EQ(ok()->isEnabled(), c.okEnabled);
        EXPECT_EQ(m_message.has_message_subject(), c.subject != nullptr);
        if (c.subject != nullptr) {
            EXPECT_EQ(m_message.message_subject(), c.subject);
        }
    }
    // A subject set by the program is no edit by the user.
    m_subject->selectAll();
    // Emptied by a key press, which counts as the user's edit and turns OK off; the last case had
    // left it on.
    QTest::keyClick(m_subject, Qt::Key_Backspace);
    ASSERT_FALSE(ok()->isEnabled());
    m_subject->setText(QStringLiteral("Set"));
    EXPECT_FALSE(ok()->isEnabled());
    // Still the subject of the last case: neither the emptied field nor setText() wrote to the
    // message.
    EXPECT_EQ(m_message.message_subject(), "\xC3\x89t\xC3\xA9");
}

TEST_F(CreateMessageDialogTest, EachBoxWritesItsPermissionBit)
{
    const struct
    {
        Box box;
        std::uint32_t bit;
    } cases[] = {
        {ViewBox, ViewBit},   {CopyBox, CopyBit},         {TextBox, TextBit},
        {PdfBox, PdfBit},     {PrintBox, PrintBit},       {SearchBox, SearchBit},
        {ReplyBox, ReplyBit}, {ReplyAllBox, ReplyAllBit}, {ForwardBox, ForwardBit},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        const std::uint32_t before = permissions();
        click(c.box);
        // Exclusive or covers both directions: the copy box, off at first, takes 0x381 to 0x389,
        // and the view box, on at first, takes it to 0x380. The second click restores the value,
        // so no case depends on the one before.
        EXPECT_EQ(permissions(), before ^ c.bit);
        click(c.box);
        EXPECT_EQ(permissions(), before);
    }
}

TEST_F(CreateMessageDialogTest, TheReadOnlyPresetLocksViewOnlyAndLeavesSearchOffAfterwards)
{
    // Two boxes that are off by default are switched on first, giving 0x789, so that the preset
    // has bits of the user's to clear.
    click(ForwardBox);
    click(CopyBox);
    click(ReadOnlyBox);
    EXPECT_EQ(permissions(), ViewBit);
    for (int box = ViewBox; box < BoxCount; ++box) {
        EXPECT_FALSE(m_boxes[box]->isEnabled()) << box;
        EXPECT_EQ(m_boxes[box]->isChecked(), box == ViewBox) << box;
    }
    // A locked box cannot be changed.
    click(PrintBox);
    EXPECT_EQ(permissions(), ViewBit);

    click(ReadOnlyBox);
    // Leaving the preset does not bring back the earlier choice: forward and copy stay off, and of
    // the defaults search is missing, which makes 0x301.
    EXPECT_EQ(permissions(), ViewBit | ReplyBit | ReplyAllBit);
    for (int box = ViewBox; box < BoxCount; ++box) {
        EXPECT_TRUE(m_boxes[box]->isEnabled()) << box;
        EXPECT_EQ(m_boxes[box]->isChecked(), box == ViewBox || box == ReplyBox || box == ReplyAllBox) << box;
    }
}

TEST_F(CreateMessageDialogTest, ExecReturnsAcceptedThroughOkAndRejectedThroughCancel)
{
    // SetUp has the dialog on show already; it is hidden so that exec() shows it itself, as a
    // modal one.
    m_dialog->hide();
    ModalDialogHelper helper;
    // Queued before exec(), which blocks until the dialog is closed. The blanks around the text
    // are there to be trimmed.
    helper.typeText(QStringLiteral(" Weekly report ")).pressButton(Linguist::tr("Ok"));
    EXPECT_EQ(m_dialog->exec(), QDialog::Accepted);
    EXPECT_TRUE(helper.done());
    EXPECT_EQ(m_message.message_subject(), "Weekly report");
    EXPECT_EQ(permissions(), 0x381u);

    // The second dialog gets a message of its own, so that it starts without the accepted subject.
    vuka::data::Message other;
    CreateMessageDialog cancelled(&other, nullptr);
    helper.typeText(QStringLiteral("Never sent")).pressButton(Linguist::tr("Cancel"));
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
    EXPECT_TRUE(helper.done());
}

} // namespace
