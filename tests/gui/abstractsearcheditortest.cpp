// The criteria-row editors of document and message searches on their common
// base: subjects, predicate lists per subject, which value field shows, the
// range checks of the setters, commits and the preferred size.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "gui/dialog/documentsearcheditor.h"
#include "gui/dialog/messagesearcheditor.h"
#include "support/client/clienttest.h"

namespace {

// Labels come back in index order, so comparing them with a list checks number and order too.
QStringList items(const QComboBox &box)
{
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result.append(box.itemText(i));
    return result;
}

// The order counts: predicate numbers are positions in these lists, so 2 is "Like" here but "Less
// than" in Dates.
const QStringList Comparison{"Equal", "Not equal", "Like", "Not like"};
const QStringList Content{"Contains"};
const QStringList Dates{"Equal",        "Not equal",          "Less than",
                        "Greater than", "Less than or equal", "Greater than or equal"};

// Subjects, the predicates each offers and whether it takes a date.
struct SubjectCase
{
    QString subject;
    QStringList predicates;
    bool date;
};

// Takes one editor through all its subjects. A case's position in the vector is the number passed
// to setSubject, so the cases must stand in the order of the subject box.
template <typename Editor>
void checkSubjects(const std::vector<SubjectCase> &cases)
{
    Editor editor(nullptr);
    // isVisible is false for a child of a hidden window, so the checks of which value field shows
    // need the editor on screen.
    editor.show();
    const QList<QComboBox *> boxes = editor.template findChildren<QComboBox *>();
    ASSERT_EQ(boxes.size(), 2);
    QStringList subjects;
    for (const SubjectCase &c : cases)
        subjects.append(c.subject);
    EXPECT_EQ(items(*boxes[0]), subjects);
    // A new row: subject 0, predicate 0, empty text, today, the text field shown.
    EXPECT_EQ(editor.getSubject(), 0);
    EXPECT_EQ(editor.getPredicate(), 0);
    EXPECT_EQ(editor.getMode(), 0);
    EXPECT_TRUE(editor.getText().isEmpty());
    EXPECT_EQ(editor.getDate(), QDate::currentDate());
    EXPECT_EQ(editor.template findChild<QDateEdit *>()->maximumDate(), QDate::currentDate());

    editor.setText(QStringLiteral("  typed "));
    // Runs from the last subject to the first because a new row already stands at 0. Starting
    // there, the first setSubject would change nothing, and the predicate set before it would not
    // be reset.
    for (int subject = static_cast<int>(cases.size()) - 1; subject >= 0; --subject) {
        const SubjectCase &c = cases[subject];
        SCOPED_TRACE(c.subject.toStdString());
        // Moves off 0 first so that the reset shows. Where the current list is only "Contains", 1
        // is out of range and the predicate stays 0.
        editor.setPredicate(1);
        editor.setSubject(subject);
        EXPECT_EQ(editor.getSubject(), subject);
        EXPECT_EQ(editor.getMode(), subject);
        EXPECT_EQ(items(*boxes[1]), c.predicates);
        EXPECT_EQ(editor.getPredicate(), 0); // reset by the change of subject
        EXPECT_EQ(editor.template findChild<QDateEdit *>()->isVisible(), c.date);
        EXPECT_EQ(editor.template findChild<QLineEdit *>()->isVisible(), !c.date);
        // Predicates beyond the subject's list are ignored.
        editor.setPredicate(static_cast<int>(c.predicates.size()));
        EXPECT_EQ(editor.getPredicate(), 0);
        // The last valid position: for the six Dates predicates, 6 was ignored above and 5 is
        // taken here.
        editor.setPredicate(static_cast<int>(c.predicates.size()) - 1);
        EXPECT_EQ(editor.getPredicate(), c.predicates.size() - 1);
        // What was typed stays.
        EXPECT_EQ(editor.getText(), QStringLiteral("typed"));
    }
    // One past the last subject. The loop ended on 0, and the refused number leaves it there.
    editor.setSubject(static_cast<int>(cases.size()));
    EXPECT_EQ(editor.getSubject(), 0);
    // A default QDate is invalid; the setter drops it and today's date remains.
    editor.setDate(QDate());
    EXPECT_EQ(editor.getDate(), QDate::currentDate());
}

} // namespace

class DocumentSearchEditorTest : public ClientTest
{
};

class MessageSearchEditorTest : public ClientTest
{
};

TEST_F(DocumentSearchEditorTest, SubjectsPredicatesAndValueFields)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    checkSubjects<DocumentSearchEditor>({{"Document name", Comparison, false},
                                         {"Document content", Content, false},
                                         {"Document creation date", Dates, true},
                                         {"Document modification date", Dates, true}});
}

TEST_F(MessageSearchEditorTest, SubjectsPredicatesAndValueFields)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    checkSubjects<MessageSearchEditor>({{"Message from", Comparison, false},
                                        {"Message subject", Comparison, false},
                                        {"Message content", Content, false},
                                        {"Message creation date", Dates, true},
                                        {"Message modification date", Dates, true}});
}

TEST_F(DocumentSearchEditorTest, EveryChangeCommits)
{
    DocumentSearchEditor editor(nullptr);
    QSignalSpy commits(&editor, &AbstractSearchEditor::commitData);
    editor.setSubject(DocumentSearchEditor::DocumentCreationDate);
    // The test leaves open how often a change of subject commits; the count after it is the base
    // for the exact checks below.
    EXPECT_GE(commits.count(), 1);
    const int afterSubject = commits.count();
    editor.setPredicate(2);
    EXPECT_EQ(commits.count(), afterSubject + 1);
    // Lies before the field's maximum, today, and differs from the current value, so it is a real
    // change.
    editor.setDate(QDate::currentDate().addDays(-3));
    EXPECT_EQ(commits.count(), afterSubject + 2);
    EXPECT_EQ(commits.last().at(0).value<QWidget *>(), &editor);
}

TEST_F(DocumentSearchEditorTest, PreferredSizeFollowsTheChoiceFields)
{
    DocumentSearchEditor editor(nullptr);
    const QList<QComboBox *> boxes = editor.findChildren<QComboBox *>();
    // The expected width is 24 capital X's in the editor's font, the hints of both boxes and 24
    // pixels more.
    const int letters = editor.fontMetrics().horizontalAdvance(QString(24, QLatin1Char('X')));
    EXPECT_EQ(editor.sizeHint().width(),
              letters + boxes[0]->sizeHint().width() + boxes[1]->sizeHint().width() + 24);
    EXPECT_EQ(editor.sizeHint().height(), boxes[0]->sizeHint().height());
}
