// A text that is shown only refuses every change, by any road: whatever a
// cursor does to its document is taken back, and the document never holds
// an edit a save could take, not even before the change is taken back.
#include <QCoreApplication>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "cursoredits.h"
#include "gui/text/shownonlytext.h"
#include "gui/text/textdocument.h"
#include "support/qstringprinter.h"

namespace {

using cursoredits::at;
using cursoredits::Edit;
using cursoredits::Edits;

} // namespace

TEST(ShownOnlyTextTest, EveryChangeIsTakenBackAndNoneCountsAsAnEdit)
{
    for (const bool standIn : {false, true})
        for (const Edit &edit : Edits) {
            SCOPED_TRACE(testing::Message() << edit.name << (standIn ? ", stand-in words" : ""));
            TextDocument document;
            document.setHtml(QString::fromLatin1(cursoredits::Html));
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
        document.setHtml(QString::fromLatin1(cursoredits::Html));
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
