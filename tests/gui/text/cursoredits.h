// Changes that cursors of every kind make to a text document, one of each
// road a dialog, an action or a key takes, for the tests of the texts that
// refuse them.
#pragma once

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

namespace cursoredits {

// A text with a table and formatting, for the changes to work on.
constexpr char Html[] = "<p>First <b>words</b></p><table><tr><td>cell</td></tr></table><p>Last</p>";

// The name marks a failing change in the test's trace; apply gets the document alone and makes its
// own cursors.
struct Edit
{
    const char *name;
    std::function<void(QTextDocument &)> apply;
};

inline QTextCursor at(QTextDocument &document, QTextCursor::MoveOperation where)
{
    QTextCursor cursor(&document);
    cursor.movePosition(where);
    return cursor;
}

// The entries count on a document just filled from Html, with a word at its start and a table of
// one row at its top level. Some leave little of it, so each needs a fresh document.
inline const Edit Edits[] = {
    {"typing", [](QTextDocument &d) { at(d, QTextCursor::End).insertText(QStringLiteral("typed")); }},
    {"a word made bold",
     [](QTextDocument &d) {
         QTextCursor cursor = at(d, QTextCursor::Start);
         // The cursor stands before "First", so that word is selected; without a selection the
         // merge would leave the document as it was.
         cursor.select(QTextCursor::WordUnderCursor);
         QTextCharFormat bold;
         bold.setFontWeight(QFont::Bold);
         cursor.mergeCharFormat(bold);
     }},
    {"a paragraph centred",
     [](QTextDocument &d) {
         QTextBlockFormat centred;
         centred.setAlignment(Qt::AlignHCenter);
         at(d, QTextCursor::Start).mergeBlockFormat(centred);
     }},
    {"a paragraph indented in an edit block",
     [](QTextDocument &d) {
         QTextCursor cursor = at(d, QTextCursor::Start);
         // Qt holds its change signals back until the block ends, so a listener hears of the
         // indent only at endEditBlock().
         cursor.beginEditBlock();
         QTextBlockFormat indented;
         indented.setIndent(3);
         cursor.mergeBlockFormat(indented);
         cursor.endEditBlock();
     }},
    // The maker goes on with the table it made: it must still be there.
    {"a table inserted and grown",
     [](QTextDocument &d) {
         QTextTable *table = at(d, QTextCursor::End).insertTable(2, 2);
         ASSERT_NE(table, nullptr);
         table->insertRows(1, 2);
         table->insertColumns(0, 1);
         QTextTableFormat format = table->format();
         format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 40)});
         table->setFormat(format);
     }},
    {"a list made of a paragraph",
     [](QTextDocument &d) {
         QTextList *list = at(d, QTextCursor::Start).createList(QTextListFormat::ListDecimal);
         ASSERT_NE(list, nullptr);
         // The paragraph is the list's only item, and Qt deletes a list left empty, so the pointer
         // is dead after this call.
         list->remove(list->item(0));
     }},
    {"markup inserted",
     [](QTextDocument &d) { at(d, QTextCursor::End).insertHtml(QStringLiteral("<hr><br>")); }},
    {"everything removed",
     [](QTextDocument &d) {
         QTextCursor cursor(&d);
         cursor.select(QTextCursor::Document);
         cursor.removeSelectedText();
     }},
    {"a table's rows removed",
     [](QTextDocument &d) {
         // The loop runs over a copy of the frame list, as taking the table's only row deletes the
         // table itself.
         for (QTextFrame *frame : d.rootFrame()->childFrames())
             if (auto *table = qobject_cast<QTextTable *>(frame))
                 table->removeRows(0, 1);
     }},
    {"a change with the undo history off",
     [](QTextDocument &d) {
         // Turning the history off also clears it, so no undo can take the insertion back.
         d.setUndoRedoEnabled(false);
         at(d, QTextCursor::End).insertText(QStringLiteral("unrecorded"));
     }},
    {"the whole text replaced", [](QTextDocument &d) { d.setPlainText(QStringLiteral("other words")); }},
    {"the flag cleared after a change",
     [](QTextDocument &d) {
         at(d, QTextCursor::End).insertText(QStringLiteral("hidden"));
         // The text now differs though the flag denies it, so the flag alone cannot tell that
         // something was inserted.
         d.setModified(false);
     }},
};

} // namespace cursoredits
