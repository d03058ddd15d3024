// The editor window frame over a document editor: the menu bar and menus, the
// formatting controls that follow the caret, the icon tool bar's selection
// and its ring of ten remembered icons, and enabling.
#include "gui/text/texteditorview.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "gui/text/documenteditor.h"
#include "gui/text/textdocument.h"
#include "support/client/editorframewindow.h"
#include "support/englishtexts.h"
#include "support/windowharness.h"

namespace {

// The frame as the editor windows build it, on a document of the client's
// own, with a count of the close requests that reach it.
class FrameWindow : public EditorFrameWindow
{
public:
    FrameWindow()
        : EditorFrameWindow(new TextDocument)
    {
        // The fixture's unique_ptr owns the window, so Qt must not delete it as well when it
        // closes.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

    int closeRequests = 0;

protected:
    // Ignoring the event keeps the window open, so a test can ask for a close repeatedly and count
    // each request. The base class is not called, so none of its own handling of a close runs
    // here.
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        event->ignore();
    }
};

// A menu's entries as a user reads them, "-" for a separator.
QStringList entries(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// Builds a new window for each test and reaches its parts by object name, which does not depend on
// the language of the texts. The lookups return null when no child of the wanted type has the
// name.
class TextEditorViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window = std::make_unique<FrameWindow>();
        m_editor = m_window->getEditor();
    }

    QAction *action(const char *name) const { return m_window->findChild<QAction *>(QLatin1String(name)); }
    template <typename Widget>
    Widget *child(const char *name) const
    {
        return m_window->findChild<Widget *>(QLatin1String(name));
    }
    // Finds a menu by its visible title, so it depends on the installed language. A missing menu
    // is recorded as a failure and null is returned, so a caller must check the result before
    // using it.
    QMenu *menu(const QString &title) const
    {
        for (QAction *entry : m_window->menuBar()->actions())
            if (entry->text() == title)
                return entry->menu();
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }
    QToolButton *memory(int slot) const
    {
        // Slots count from 0. The temporary byte array lives until the end of the full expression,
        // so the pointer taken from it stays valid throughout the lookup.
        return child<QToolButton>(QStringLiteral("IconMemory%1").arg(slot).toLatin1().constData());
    }
    QToolButton *selection() const { return child<QToolButton>("IconSelection"); }

    // Picks the icon at `row` of the selection button's menu, as its arrow
    // menu would, then clicks the button's face.
    void insertIconAt(int row)
    {
        QAction *choice = selection()->menu()->actions().at(row);
        // Emitting the signal by hand stands in for a choice in the button's menu without opening
        // it. It must come before the click, because a click triggers the button's default action
        // and the choice is what sets that action.
        emit selection()->triggered(choice);
        selection()->click();
    }

    std::unique_ptr<FrameWindow> m_window;
    // Borrowed from the window and valid only as long as m_window is.
    DocumentEditor *m_editor = nullptr;
};

TEST_F(TextEditorViewTest, MenusReadInTheirOrder)
{
    // The expected strings are the English ones, so without those texts the comparison would say
    // nothing about the order.
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "the English texts are not linked into this test program";
    QStringList bar;
    for (const QAction *entry : m_window->menuBar()->actions())
        bar << entry->text();
    EXPECT_EQ(bar, (QStringList{"File", "Edit", "View", "Insert", "Format", "Table", "Tools", "Help"}));

    // View and Help are missing from this table: their titles are checked in the bar above, their
    // entries are not.
    const struct
    {
        const char *menu;
        QStringList entries;
    } menus[] = {
        {"File",
         {"Save", "-", "Close", "-", "Export to Text File...", "Export to PDF File...", "-", "Print...",
          "Print Preview..."}},
        {"Edit", {"Undo", "Redo", "-", "Cut", "Copy", "Paste", "-", "Select All", "-", "Find", "Replace..."}},
        {"Insert",
         {"Bullet List Circles", "Bullet List Filled Circles", "Bullet List Filled Squares",
          "Ordered List Decimal Values", "Ordered List Uppercase Latin Characters",
          "Ordered List Lowercase Latin Characters", "Numbered List Uppercase Roman Numerals",
          "Numbered List Lowercase Roman Numerals", "-", "Line", "Table...", "Picture..."}},
        {"Format",
         {"Bold", "Italic", "Underline", "-", "Align Left", "Align Center", "Align Right", "Align Justify",
          "-", "No Text List", "-", "Bullet List Circles", "Bullet List Filled Circles",
          "Bullet List Filled Squares", "Ordered List Decimal Values",
          "Ordered List Uppercase Latin Characters", "Ordered List Lowercase Latin Characters",
          "Numbered List Uppercase Roman Numerals", "Numbered List Lowercase Roman Numerals"}},
        {"Table", {"Insert Row", "Insert Column", "Set Column Width...", "-", "Delete Row", "Delete Column"}},
        {"Tools", {"Check Spelling..."}},
    };
    for (const auto &expected : menus) {
        SCOPED_TRACE(expected.menu);
        const QMenu *found = menu(QLatin1String(expected.menu));
        // Stops before entries() would dereference a missing menu.
        ASSERT_TRUE(found);
        // Compares the whole list, so an entry that is added, moved or renamed fails just as a
        // missing one does, and so does a separator in another place.
        EXPECT_EQ(entries(found), expected.entries);
    }
}

TEST_F(TextEditorViewTest, CloseAsksTheWindowOncePerTrigger)
{
    action("closeAction")->trigger();
    EXPECT_EQ(m_window->closeRequests, 1);
    // The second trigger shows that one trigger yields one request each time: a connection made
    // twice, or a window that no longer answers after the first, would give another count.
    action("closeAction")->trigger();
    EXPECT_EQ(m_window->closeRequests, 2);
}

TEST_F(TextEditorViewTest, FormattingControlsFollowTheCaretWithoutTouchingTheText)
{
    m_editor->setHtml(outsidehtml::Admit(QStringLiteral("<p><span style=\"font-size:12pt\">twelve</span></p>"
                                                        "<p><span style=\"font-size:20px\">pixels</span></p>"
                                                        "<ol><li>first</li></ol><p>plain</p>")));
    // Sets the baseline after the text is loaded, so that the flag and the HTML compared at the
    // end can differ only through the caret's moves.
    m_editor->document()->setModified(false);
    const QString before = m_editor->toHtml();
    auto *size = child<QComboBox>("FontSize");
    ASSERT_TRUE(size);

    const struct
    {
        const char *word;
        const char *size; // nullptr: no current item
        const char *checkedList;
    } cases[] = {
        {"twelve", "12", "noTextListAction"},
        {"pixels", nullptr, "noTextListAction"},
        {"first", nullptr, "textListDecimalAction"},
        {"plain", nullptr, "noTextListAction"},
    };
    for (const auto &expected : cases) {
        SCOPED_TRACE(expected.word);
        QTextCursor cursor = m_editor->document()->find(QLatin1String(expected.word));
        ASSERT_FALSE(cursor.isNull());
        // find() selects the word. Dropping the selection leaves the caret at the word's end,
        // where it takes the format of the last letter.
        cursor.clearSelection();
        m_editor->setTextCursor(cursor);
        // A size in points must appear as the current entry, and a size in pixels must leave the
        // box without one. The words \"first\" and \"plain\" set no size of their own, so for them
        // the box is not checked.
        if (expected.size) {
            EXPECT_EQ(size->currentText(), QLatin1String(expected.size));
        } else if (QLatin1String(expected.word) == QLatin1String("pixels")) {
            EXPECT_EQ(size->currentIndex(), -1);
        }
        EXPECT_TRUE(action(expected.checkedList)->isChecked());
    }
    // Walking the caret through differently formatted text formats nothing.
    EXPECT_FALSE(m_editor->document()->isModified());
    // Comparing the HTML as well catches a format change that would leave the modified flag alone.
    EXPECT_EQ(m_editor->toHtml(), before);
}

TEST_F(TextEditorViewTest, BoldItalicUnderlineAndAlignmentFollowTheCaret)
{
    m_editor->setHtml(
        outsidehtml::Admit(QStringLiteral("<p align=\"center\"><b>bold</b> <i>italic</i> <u>under</u></p>")));
    const struct
    {
        const char *word;
        const char *checked;
    } cases[] = {{"bold", "boldAction"}, {"italic", "italicAction"}, {"under", "underlineAction"}};
    for (const auto &expected : cases) {
        SCOPED_TRACE(expected.word);
        QTextCursor cursor = m_editor->document()->find(QLatin1String(expected.word));
        // The caret takes the format of the character before it, so it goes one character into the
        // word. At the very start of \"italic\" it would report the space in front, which is not
        // italic. Setting the position also drops the selection.
        cursor.setPosition(cursor.selectionStart() + 1);
        m_editor->setTextCursor(cursor);
        // Looks at all three actions for every word, so an action left checked from the previous
        // word fails the case.
        for (const char *name : {"boldAction", "italicAction", "underlineAction"})
            EXPECT_EQ(action(name)->isChecked(), QLatin1String(name) == QLatin1String(expected.checked))
                << name;
        EXPECT_TRUE(action("alignCenterAction")->isChecked());
    }
}

TEST_F(TextEditorViewTest, AlignmentActionsSetTheParagraphsAlignment)
{
    m_editor->setPlainText(QStringLiteral("text"));
    const struct
    {
        const char *action;
        Qt::Alignment alignment;
    } cases[] = {{"alignRightAction", Qt::AlignRight},
                 {"alignCenterAction", Qt::AlignHCenter},
                 {"alignJustifyAction", Qt::AlignJustify},
                 {"alignLeftAction", Qt::AlignLeft}};
    // Left comes last on purpose of the check: a new paragraph is already aligned left, so only
    // after Justify does that action have something to change.
    for (const auto &expected : cases) {
        SCOPED_TRACE(expected.action);
        action(expected.action)->trigger();
        // The mask drops vertical alignment flags, so only the horizontal part is compared.
        EXPECT_EQ(m_editor->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  expected.alignment);
    }
}

TEST_F(TextEditorViewTest, TableActionsFollowTheCaretButNeverInReadOnlyText)
{
    m_editor->setHtml(
        outsidehtml::Admit(QStringLiteral("<p>before</p><table><tr><td>cell</td></tr></table><p>after</p>")));
    const QStringList table{"insertRowsAction", "insertColumnsAction", "setColumnWidthAction",
                            "deleteRowsAction", "deleteColumnsAction"};
    const WindowHarness harness(m_window.get());
    // Nothing enables these actions again later in the test, so the checks below also show that
    // the table actions answer to the caret and not to this switch.
    m_window->setActionsEnabled(false);
    // Close, About and the indent actions are none of setActionsEnabled's.
    harness.expectEnabled({"closeAction", "aboutAction", "increaseIndentAction", "decreaseIndentAction",
                           "saveAction", "boldAction", "checkSpellingAction"},
                          {true, true, true, true, false, false, false});

    auto caretAt = [this](const char *word) {
        QTextCursor cursor = m_editor->document()->find(QLatin1String(word));
        cursor.clearSelection();
        m_editor->setTextCursor(cursor);
    };
    caretAt("cell");
    // One value for each of the five names in `table`, in the same order.
    harness.expectEnabled(table, std::vector<bool>(5, true));
    caretAt("after");
    harness.expectEnabled(table, std::vector<bool>(5, false));

    // Set while the caret is outside the table. Moving it back into the cell, which enabled the
    // five actions before, must now leave them disabled: read-only outranks the caret's place.
    m_editor->setReadOnly(true);
    caretAt("cell");
    harness.expectEnabled(table, std::vector<bool>(5, false));
}

TEST_F(TextEditorViewTest, ToolBarsAreHiddenAndShownTogether)
{
    // A child of a hidden window is never visible, so without this the first checks would pass for
    // the wrong reason and the last ones would fail.
    m_window->show();
    const auto bars = m_window->findChildren<QToolBar *>();
    // Also keeps the loops from passing over an empty list.
    ASSERT_EQ(bars.size(), 3);
    m_window->setToolBarsEnabled(false);
    for (const QToolBar *bar : bars) {
        EXPECT_FALSE(bar->isVisible()) << bar->objectName().toStdString();
        EXPECT_FALSE(bar->isEnabled()) << bar->objectName().toStdString();
    }
    m_window->setToolBarsEnabled(true);
    for (const QToolBar *bar : bars)
        EXPECT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
}

TEST_F(TextEditorViewTest, ChoosingAnIconChangesOnlyTheFace)
{
    ASSERT_TRUE(selection());
    // Listens before the choice is made, so that an insertion caused by the choice itself, without
    // a click, would be counted.
    QSignalSpy inserted(m_window.get(), &AbstractTextEditorView::insertIcon);
    QAction *choice = selection()->menu()->actions().at(3);
    emit selection()->triggered(choice);
    EXPECT_EQ(selection()->defaultAction(), choice);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(m_editor->document()->toHtml().count(QStringLiteral("<img")), 0);
}

TEST_F(TextEditorViewTest, ClickedIconsAreInsertedAndRememberedInARingOfTen)
{
    ASSERT_TRUE(selection());
    const QList<QAction *> icons = selection()->menu()->actions();
    // The test uses rows 0 to 10: ten icons to fill the ring and one more to wrap around.
    ASSERT_GE(icons.size(), 11);

    // Inserting the same icon twice puts two images into the text but takes only one slot, so the
    // second button stays empty.
    insertIconAt(0);
    insertIconAt(0);
    EXPECT_EQ(m_editor->document()->toHtml().count(QStringLiteral("<img")), 2);
    ASSERT_TRUE(memory(0)->defaultAction());
    EXPECT_EQ(memory(0)->defaultAction()->data().toString(), icons.at(0)->data().toString());
    EXPECT_EQ(memory(1)->defaultAction(), nullptr);

    // With the first icon in slot 0, rows 1 to 9 take the nine slots left, and row 10 wraps round
    // to slot 0 and pushes the first icon out.
    for (int row = 1; row <= 10; ++row)
        insertIconAt(row);
    // The eleventh different icon took the first button.
    EXPECT_EQ(memory(0)->defaultAction()->data().toString(), icons.at(10)->data().toString());
    std::set<QString> remembered;
    for (int slot = 0; slot < 10; ++slot)
        remembered.insert(memory(slot)->defaultAction()->data().toString());
    std::set<QString> recent;
    for (int row = 1; row <= 10; ++row)
        recent.insert(icons.at(row)->data().toString());
    // Ten different icons in ten slots leave no room for a repeat, so equal sets mean that each
    // recent icon is held exactly once and the first is gone.
    EXPECT_EQ(remembered, recent);
    EXPECT_FALSE(memory(1)->toolTip().contains(QLatin1Char('_')));
    EXPECT_FALSE(memory(1)->toolTip().contains(QLatin1Char('.')));

    // A remembered icon goes in again from its button.
    QSignalSpy inserted(m_window.get(), &AbstractTextEditorView::insertIcon);
    memory(2)->click();
    // The spy was created after the earlier insertions, so it counts this click alone. The
    // assertion is fatal because the next line reads the first recorded signal.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(0).toString(), memory(2)->defaultAction()->data().toString());
}

TEST_F(TextEditorViewTest, IconGroupsOfferTheirSizes)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "the English texts are not linked into this test program";
    auto *groups = child<QComboBox>("IconGroup");
    auto *sizes = child<QComboBox>("IconSize");
    ASSERT_TRUE(groups && sizes);
    const struct
    {
        const char *group;
        QStringList sizes;
    } cases[] = {{"Communication", {"24px", "48px"}}, {"Alert", {"18px", "24px", "36px", "48px"}}};
    for (const auto &expected : cases) {
        SCOPED_TRACE(expected.group);
        const int index = groups->findText(QLatin1String(expected.group));
        ASSERT_GE(index, 0);
        groups->setCurrentIndex(index);
        // Changing the index from code does not emit activated(), which Qt reserves for a choice
        // by the user, so the test emits it to act as one.
        emit groups->activated(index);
        QStringList offered;
        for (int row = 0; row < sizes->count(); ++row)
            offered << sizes->itemText(row);
        EXPECT_EQ(offered, expected.sizes);
        // 24px is the first size of Communication but the second of Alert, so the preset cannot
        // simply be the first entry.
        EXPECT_EQ(sizes->currentText(), QStringLiteral("24px"));
        // Choosing a group must also replace the icon on the button's face. Only the group's name
        // is put in lower case, so Alert looks for \"/alert/\" in the icon's data.
        EXPECT_TRUE(selection()->defaultAction()->data().toString().contains(
            QStringLiteral("/%1/").arg(QLatin1String(expected.group).toString().toLower())));
    }
}

} // namespace
