// A text that is shown only refuses every change, by any road: whatever a
// cursor does to its document is taken back, and the document never holds
// an edit a save could take, not even before the change is taken back.
#include <QCoreApplication>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

#include "gui/text/shownonlytext.h"
#include "gui/text/textdocument.h"
#include "support/qstringprinter.h"

namespace {

constexpr char ShownHtml[] = "<p>First <b>words</b></p><table><tr><td>cell</td></tr></table><p>Last</p>";

struct Edit
{
    const char *name;
    std::function<void(QTextDocument &)> apply;
};

QTextCursor at(QTextDocument &document, QTextCursor::MoveOperation where)
{
    QTextCursor cursor(&document);
    cursor.movePosition(where);
    return cursor;
}

const Edit Edits[] = {
    {"typing", [](QTextDocument &d) { at(d, QTextCursor::End).insertText(QStringLiteral("typed")); }},
    {"a word made bold",
     [](QTextDocument &d) {
         QTextCursor cursor = at(d, QTextCursor::Start);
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
         for (QTextFrame *frame : d.rootFrame()->childFrames())
             if (auto *table = qobject_cast<QTextTable *>(frame))
                 table->removeRows(0, 1);
     }},
    {"a change with the undo history off",
     [](QTextDocument &d) {
         d.setUndoRedoEnabled(false);
         at(d, QTextCursor::End).insertText(QStringLiteral("unrecorded"));
     }},
    {"the whole text replaced", [](QTextDocument &d) { d.setPlainText(QStringLiteral("other words")); }},
    {"the flag cleared after a change",
     [](QTextDocument &d) {
         at(d, QTextCursor::End).insertText(QStringLiteral("hidden"));
         d.setModified(false);
     }},
};

} // namespace

TEST(ShownOnlyTextTest, EveryChangeIsTakenBackAndNoneCountsAsAnEdit)
{
    for (const bool standIn : {false, true})
        for (const Edit &edit : Edits) {
            SCOPED_TRACE(testing::Message() << edit.name << (standIn ? ", stand-in words" : ""));
            TextDocument document;
            document.setHtml(QString::fromLatin1(ShownHtml));
            ShownOnlyText::Hold(document, standIn);
            const QString shown = document.toHtml();
            EXPECT_TRUE(ShownOnlyText::Holds(document));
            EXPECT_EQ(ShownOnlyText::StandsIn(document), standIn);

            edit.apply(document);
            EXPECT_FALSE(ShownOnlyText::HoldsEdits(document));
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(document.toHtml(), shown);
            EXPECT_FALSE(document.isModified());
            EXPECT_FALSE(ShownOnlyText::HoldsEdits(document));
        }
}

// Only a held text refuses: the user's own text keeps its edits, and a text
// let go takes the next one.
TEST(ShownOnlyTextTest, AnEditableOrReleasedTextKeepsItsEdits)
{
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "released" : "never held");
        TextDocument document;
        document.setHtml(QString::fromLatin1(ShownHtml));
        document.setModified(false);
        if (released) {
            ShownOnlyText::Hold(document, true);
            ShownOnlyText::Release(document);
        }
        EXPECT_FALSE(ShownOnlyText::Holds(document));
        EXPECT_FALSE(ShownOnlyText::StandsIn(document));
        at(document, QTextCursor::End).insertText(QStringLiteral("kept"));
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(document.toPlainText().endsWith(QStringLiteral("kept")));
        EXPECT_TRUE(ShownOnlyText::HoldsEdits(document));
    }
}
