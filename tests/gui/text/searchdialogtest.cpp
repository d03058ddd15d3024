// The find and replace dialogs over an editor: the search position and its
// directions, case and whole words, no wrap-around, Find All highlights,
// Replace and Replace All, and what closing the dialog gives back.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "editortestfixture.h"
#include "gui/text/finddialog.h"
#include "gui/text/replacedialog.h"
#include "support/modaldialoghelper.h"

namespace {

// The choices a test makes in a dialog, applied by SearchControls::set. The cases fill it by
// position, so the order of the fields matters: {false, true, false} is a forward, case-sensitive
// search that also matches parts of words, and {} is forward, case-insensitive and matches parts
// of words.
struct Options
{
    bool backward = false;
    bool caseSensitive = false;
    bool wholeWords = false;
};

// The controls of a search dialog, found as a user finds them: by their texts.
class SearchControls
{
public:
    // Keeps a reference, so the dialog must outlive these controls.
    explicit SearchControls(QDialog &dialog)
        : m_dialog(dialog)
    {
    }

    // Looks through all descendants of the wanted type and returns the first whose text is exactly
    // equal, so a changed label or an added mnemonic ampersand breaks the match. A miss is
    // recorded with ADD_FAILURE, since the fatal ASSERT macros cannot be used in a function that
    // returns a value.
    template <typename Widget>
    Widget *named(const QString &text) const
    {
        for (Widget *widget : m_dialog.findChildren<Widget *>())
            if (widget->text() == text)
                return widget;
        ADD_FAILURE() << "no control " << text.toStdString();
        return nullptr;
    }

    // A line edit has no fixed text to be found by, so it is reached through the buddy of its
    // label. The result is null when the label is absent or its buddy is not a line edit.
    QLineEdit *edit(const QString &label) const
    {
        QLabel *found = named<QLabel>(label);
        return found ? qobject_cast<QLineEdit *>(found->buddy()) : nullptr;
    }

    // Clears the field first, so a second call replaces the text instead of adding to it; an empty
    // text just leaves the field empty. A failed assertion here ends this method but not the test
    // that called it.
    void type(const QString &label, const QString &text) const
    {
        QLineEdit *field = edit(label);
        ASSERT_NE(field, nullptr);
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Checks the wanted button of each pair instead of unchecking the other: in an exclusive group
    // a checked radio button cannot be switched off by itself, but checking its partner does it.
    void set(const Options &options) const
    {
        named<QRadioButton>(options.backward ? QStringLiteral("Search backward")
                                             : QStringLiteral("Search forward"))
            ->setChecked(true);
        named<QRadioButton>(options.caseSensitive ? QStringLiteral("Case sensitive")
                                                  : QStringLiteral("Case insensitive"))
            ->setChecked(true);
        named<QCheckBox>(QStringLiteral("Match only complete words"))->setChecked(options.wholeWords);
    }

    // QPushButton::click does nothing on a disabled button, so a click that the dialog does not
    // allow shows up as an unchanged editor, not as an error here.
    void click(const QString &button) const { named<QPushButton>(button)->click(); }

private:
    QDialog &m_dialog;
};

const QString FindWhat = QStringLiteral("Find what:");
const QString ReplaceWith = QStringLiteral("Replace with:");

} // namespace

// Each step is one click on Find in the step's direction; the caret lands on
// the match, and a search that finds nothing leaves it where it was.
TEST_F(EditorTest, FindStepsThroughTheMatchesWithoutWrapping)
{
    // Each character of steps pairs with the expected start of the selection at the same index in
    // starts; a repeated number means that the step found nothing. In "one two one two one" the
    // matches start at 0, 8 and 16, so "ffff" from 0 gives 0, 8, 16 and 16 again. With 0 to 10
    // selected, the search goes on from 10, past the match at 8, and lands on 16.
    const struct
    {
        const char *name;
        QString text;
        int from, to; // the selection when the dialog opens
        QString find;
        Options options;
        std::string steps; // 'f' forward, 'b' backward
        std::vector<int> starts;
    } cases[] = {
        {"forward, no wrap", "one two one two one", 0, -1, "one", {}, "ffff", {0, 8, 16, 16}},
        {"backward from the end, no wrap", "one two one two one", 19, -1, "one", {}, "bbbb", {16, 8, 0, 0}},
        {"from the moving end of a selection", "one two one two one", 0, 10, "one", {}, "f", {16}},
        {"other direction starts at the last match",
         "x one one one",
         0,
         -1,
         "one",
         {},
         "fffbb",
         {2, 6, 10, 6, 2}},
        {"case insensitive", "One one ONE", 0, -1, "one", {}, "fff", {0, 4, 8}},
        {"case sensitive", "One one ONE", 0, -1, "one", {false, true, false}, "ff", {4, 4}},
        {"whole words", "concat cat cats cat", 0, -1, "cat", {false, false, true}, "fff", {7, 16, 16}},
        {"parts of words", "concat cat cats cat", 0, -1, "cat", {}, "ffff", {3, 7, 11, 16}},
        {"nothing found", "alpha beta", 3, -1, "gamma", {}, "fb", {3, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.text);
        // The selection is made before the dialog is built, because the cases describe where a
        // search starts from the state at opening. A new dialog for each case also keeps the
        // search position of one case out of the next.
        select(c.from, c.to);
        FindDialog dialog(*m_editor, nullptr);
        SearchControls controls(dialog);
        controls.type(FindWhat, c.find);
        // Guards the loop below, which indexes starts by the position in steps.
        ASSERT_EQ(c.steps.size(), c.starts.size());
        for (std::size_t step = 0; step < c.steps.size(); ++step) {
            SCOPED_TRACE(step);
            Options options = c.options;
            // The direction comes from the step, not from the case, so one dialog can turn round
            // midway: "fffbb" over "x one one one" goes 2, 6, 10 and then back to 6 and 2, without
            // stopping at 10 twice.
            options.backward = c.steps[step] == 'b';
            controls.set(options);
            controls.click(QStringLiteral("Find"));
            const QTextCursor caret = m_editor->textCursor();
            EXPECT_EQ(caret.selectionStart(), c.starts[step]);
        }
    }
}

// Uses the replace dialog because it has the Find, Find All and both replace buttons together. The
// field goes from untouched to filled to cleared, and the state of the buttons is checked at each
// stage.
TEST_F(EditorTest, FindIsEnabledOnlyWithTextToFind)
{
    setText(QStringLiteral("abc"));
    ReplaceDialog dialog(*m_editor, nullptr);
    SearchControls controls(dialog);
    QPushButton *find = controls.named<QPushButton>(QStringLiteral("Find"));
    QRadioButton *forward = controls.named<QRadioButton>(QStringLiteral("Search forward"));
    QRadioButton *backward = controls.named<QRadioButton>(QStringLiteral("Search backward"));
    EXPECT_FALSE(find->isEnabled());
    // The direction buttons are enabled in a new dialog although the field is still empty; they
    // are expected to be disabled after text has been typed and cleared again, as checked at the
    // end.
    EXPECT_TRUE(forward->isEnabled() && forward->isChecked());
    EXPECT_TRUE(backward->isEnabled());
    EXPECT_TRUE(controls.named<QRadioButton>(QStringLiteral("Case insensitive"))->isChecked());

    // With nothing to find, the other buttons do nothing.
    select(0, 1);
    // With "a" selected and a replacement typed, a button that did act would leave a "Z" in the
    // text.
    controls.type(ReplaceWith, QStringLiteral("Z"));
    for (const char *button : {"Find All", "Replace...", "Replace All"})
        controls.click(QString::fromLatin1(button));
    EXPECT_EQ(text(), QStringLiteral("abc"));
    EXPECT_TRUE(m_editor->extraSelections().isEmpty());

    controls.type(FindWhat, QStringLiteral("b"));
    EXPECT_TRUE(find->isEnabled());
    controls.edit(FindWhat)->clear();
    EXPECT_FALSE(find->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_FALSE(backward->isEnabled());
}

// Find All highlights every match and leaves the caret on the last, but the
// dialog's own search position stays where the last Find left it.
TEST_F(EditorTest, FindAllHighlightsEveryMatch)
{
    setText(QStringLiteral("one two one two one"));
    select(0);
    FindDialog dialog(*m_editor, nullptr);
    SearchControls controls(dialog);
    controls.type(FindWhat, QStringLiteral("one"));
    controls.click(QStringLiteral("Find"));
    controls.click(QStringLiteral("Find All"));
    const QList<QTextEdit::ExtraSelection> highlights = m_editor->extraSelections();
    // Three includes the match at 0, which Find had already reached, so Find All does not start
    // from the dialog's search position. The assertion is fatal because the loop indexes the list.
    ASSERT_EQ(highlights.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(highlights[i].cursor.selectionStart(), 8 * i);
        EXPECT_EQ(highlights[i].format.background().color(), QColor(Qt::lightGray));
    }
    EXPECT_EQ(m_editor->textCursor().selectionStart(), 16);
    controls.click(QStringLiteral("Find"));
    // A search from the caret at 16 would find nothing more and stay there; 8 is the match after
    // the one at 0, where the earlier Find stopped.
    EXPECT_EQ(m_editor->textCursor().selectionStart(), 8);

    // Backward from the start finds nothing, and clears the highlights.
    controls.set({true, false, false});
    controls.click(QStringLiteral("Find All"));
    EXPECT_TRUE(m_editor->extraSelections().isEmpty());
}

TEST_F(EditorTest, ReplaceAllReplacesEveryMatchInOnePass)
{
    // The replacements that contain the find text guard against searching the output again: after
    // "cat" becomes "concat", a pass that resumed inside the new word would find its "cat" and
    // never end.
    const struct
    {
        const char *name;
        QString text;
        QString find;
        QString replacement;
        Options options;
        QString expected;
    } cases[] = {
        {"every match", "a cat and a cat", "cat", "dog", {}, "a dog and a dog"},
        {"replacement holding the find text", "cat cat", "cat", "concat", {}, "concat concat"},
        {"replacement equal to the find text", "cat cat", "cat", "cat", {}, "cat cat"},
        {"case insensitive", "Cat cat CAT", "cat", "dog", {}, "dog dog dog"},
        {"case sensitive", "Cat cat CAT", "cat", "dog", {false, true, false}, "Cat dog CAT"},
        {"whole words", "cat concat cats", "cat", "dog", {false, false, true}, "dog concat cats"},
        {"empty replacement deletes", "a-b-c", "-", "", {}, "abc"},
        {"backward replaces nothing", "cat cat", "cat", "dog", {true, false, false}, "cat cat"},
        {"over paragraphs", "cat\ncat", "cat", "dog", {}, "dog\ndog"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(c.text);
        // Puts the caret at the start, so no case depends on where setText leaves it.
        select(0);
        ReplaceDialog dialog(*m_editor, nullptr);
        SearchControls controls(dialog);
        controls.type(FindWhat, c.find);
        controls.type(ReplaceWith, c.replacement);
        controls.set(c.options);
        controls.click(QStringLiteral("Replace All"));
        EXPECT_EQ(text(), c.expected);
    }
}

// Replace overwrites the widget's selection, match or not; without one it
// does nothing.
TEST_F(EditorTest, ReplaceOverwritesTheSelection)
{
    setText(QStringLiteral("one two one"));
    // The caret stands before "two" with nothing selected, so the first Replace has nothing to
    // overwrite, although the find text occurs in the document. Find then selects the match at 8,
    // and the second Replace turns it into "1".
    select(4);
    ReplaceDialog dialog(*m_editor, nullptr);
    SearchControls controls(dialog);
    controls.type(FindWhat, QStringLiteral("one"));
    controls.type(ReplaceWith, QStringLiteral("1"));
    controls.click(QStringLiteral("Replace..."));
    EXPECT_EQ(text(), QStringLiteral("one two one"));
    controls.click(QStringLiteral("Find"));
    controls.click(QStringLiteral("Replace..."));
    EXPECT_EQ(text(), QStringLiteral("one two 1"));
    // Selects "two", which is not the find text, to show that Replace does not compare the
    // selection with it.
    select(4, 7);
    controls.click(QStringLiteral("Replace..."));
    EXPECT_EQ(text(), QStringLiteral("one 1 1"));
}

// Opened from the widgets, each dialog runs modally; closing it removes the
// highlights and gives back the caret and selection (moved by the edits).
TEST_F(EditorTest, ClosingTheDialogsRestoresTheCaret)
{
    // The selection is "two" at 4 to 7. Replacing the "one" before it with "1" shortens the text
    // by two characters, so it is expected at 2 to 5; the replacement after it moves nothing.
    const struct
    {
        const char *name;
        bool replace;
        QString title;
        QString expectedText;
        int expectedStart, expectedEnd;
    } cases[] = {
        {"find", false, "Find Text", "one two one two", 4, 7},
        {"replace", true, "Find and Replace Text", "1 two 1 two", 2, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("one two one two"));
        select(4, 7);
        ModalDialogHelper helper;
        // The steps are handed over before the dialog is opened, because the call that opens it
        // does not return until it is closed.
        helper.run([&c](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), c.title);
            SearchControls controls(*dialog);
            controls.type(FindWhat, QStringLiteral("one"));
            // Leaves highlights and moves the caret, so that closing has something to undo.
            controls.click(QStringLiteral("Find All"));
            if (c.replace) {
                controls.type(ReplaceWith, QStringLiteral("1"));
                controls.click(QStringLiteral("Replace All"));
            }
            controls.click(QStringLiteral("Find"));
            controls.click(QStringLiteral("Close"));
        });
        if (c.replace)
            m_editor->replaceText();
        else
            m_editor->findText();
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(text(), c.expectedText);
        EXPECT_TRUE(m_editor->extraSelections().isEmpty());
        EXPECT_EQ(m_editor->textCursor().selectionStart(), c.expectedStart);
        EXPECT_EQ(m_editor->textCursor().selectionEnd(), c.expectedEnd);
    }
}

// The window may close under an open dialog (a session that runs out closes
// it); the dialog goes first and gives back the caret to a whole widget.
TEST_F(EditorTest, WindowMayCloseUnderAnOpenSearchDialog)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "find");
        // The first round destroys the view, so the second builds the fixture again; the test
        // framework calls SetUp just once per test.
        if (!m_view)
            SetUp();
        setText(QStringLiteral("one two one"));
        ModalDialogHelper helper;
        helper.run([this](QWidget *modal) {
            SearchControls controls(*qobject_cast<QDialog *>(modal));
            controls.type(FindWhat, QStringLiteral("one"));
            controls.click(QStringLiteral("Find All"));
            // Destroys the view while the findText or replaceText call that opened the dialog is
            // still running. From here on the test reads m_view and the application's state, but
            // not m_editor.
            m_view.reset();
        });
        if (replace)
            m_editor->replaceText();
        else
            m_editor->findText();
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(m_view, nullptr);
        // No modal dialog may be left behind, as it would go on blocking input to the other
        // windows.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}
