// A text kept for its edits after the right to change it ended refuses every
// later change, by any road: whatever a cursor does to its document is taken
// back to the text as it was held, the edits made before included, and its
// modified mark stays what it was, so that a save stores exactly that text.
#include <QCoreApplication>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "cursoredits.h"
#include "gui/text/kepttext.h"
#include "gui/text/textdocument.h"
#include "support/qstringprinter.h"

TEST(KeptTextTest, EveryLaterChangeIsTakenBackAndTheEditsBeforeStay)
{
    for (const bool edited : {true, false})
        for (const cursoredits::Edit &edit : cursoredits::Edits) {
            SCOPED_TRACE(testing::Message() << edit.name << (edited ? ", edits held" : ", no edits held"));
            TextDocument document;
            document.setHtml(QString::fromLatin1(cursoredits::Html));
            document.setModified(false);
            if (edited)
                cursoredits::at(document, QTextCursor::Start).insertText(QStringLiteral("Edited "));
            KeptText::Hold(document);
            const QString kept = document.toHtml();
            EXPECT_TRUE(KeptText::Holds(document));

            edit.apply(document);
            EXPECT_EQ(KeptText::Html(document), kept);
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(document.toHtml(), kept);
            EXPECT_EQ(document.isModified(), edited);
            EXPECT_EQ(KeptText::Html(document), kept);
        }
}

// A text never held keeps every change, and answers its own text.
TEST(KeptTextTest, ATextNotHeldTakesItsChanges)
{
    TextDocument document;
    document.setHtml(QString::fromLatin1(cursoredits::Html));
    document.setModified(false);
    EXPECT_FALSE(KeptText::Holds(document));
    cursoredits::at(document, QTextCursor::End).insertText(QStringLiteral("kept"));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(document.toPlainText().endsWith(QStringLiteral("kept")));
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(KeptText::Html(document), document.toHtml());
}
