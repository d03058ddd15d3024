/*
 * Runs text searches on a borrowed editor widget and builds the controls that steer them. The base
 * constructor only creates the controls, so a derived constructor has to call initializeLayout and
 * connectSignals itself, as ReplaceDialog does. Find steps from a search cursor of its own, while
 * Find All and Replace All share one walk that hands each match to a callback. Both paths move the
 * widget's caret; the cursor saved at construction is what the destructor puts back.
 */
#include "gui/text/searchdialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/lib/linguist.h"
#include "gui/content/iconcache.h"
#include "gui/rules/textdoor.h"

namespace {

constexpr char OptionGroupStyleSheet[] = "QGroupBox { border: 1px solid lightGray; }";

// Radio buttons exclude each other among siblings of one parent, so each pair needs its own box;
// in a shared parent, choosing a case option would uncheck the direction.
QGroupBox *newOptionGroup(QWidget *first, QWidget *second)
{
    auto *group = new QGroupBox;
    group->setStyleSheet(QString::fromLatin1(OptionGroupStyleSheet));
    auto *layout = new QHBoxLayout;
    layout->addWidget(first);
    layout->addWidget(second);
    group->setLayout(layout);
    return group;
}

} // namespace

// The search starts at the caret: with a selection, at its moving end.
SearchDialog::SearchDialog(QTextEdit &edit, QWidget *parent)
    : QDialog(parent)
    , m_findWhatLabel(new QLabel(tr("FindWhat")))
    , m_edit(edit)
    , m_savedCursor(edit.textCursor())
    , m_searchCursor(edit.document())
    , m_findLineEdit(new QLineEdit)
    , m_searchForwardRadioButton(new QRadioButton(tr("SearchForward")))
    , m_searchBackwardRadioButton(new QRadioButton(tr("SearchBackward")))
    , m_caseSensitiveRadioButton(new QRadioButton(tr("CaseSensitive")))
    , m_caseInsensitiveRadioButton(new QRadioButton(tr("CaseInsensitive")))
    , m_matchCompleteWordsCheckBox(new QCheckBox(tr("MatchOnlyCompleteWords")))
    , m_findPushButton(new QPushButton(Linguist::tr("Find")))
    , m_findAllPushButton(new QPushButton(Linguist::tr("FindAll")))
    , m_closePushButton(new QPushButton(Linguist::tr("Close")))
{
    textdoor::Own(*m_findLineEdit);
    // Only the caret counts: with 10 to 15 selected and the caret at 15, a forward search passes
    // over the selected text; with the caret at 10 it can find it.
    m_searchCursor.setPosition(edit.textCursor().position());
    m_findWhatLabel->setBuddy(m_findLineEdit);
    m_searchForwardRadioButton->setChecked(true);
    m_caseInsensitiveRadioButton->setChecked(true);
    m_matchCompleteWordsCheckBox->setChecked(false);
    // The field starts empty and textChanged comes only with a change, so the first state is set
    // here.
    m_findPushButton->setEnabled(false);
}

// Uses the widget, which must therefore outlive the dialog.
SearchDialog::~SearchDialog()
{
    m_edit.setExtraSelections({});
    m_edit.setTextCursor(m_savedCursor);
}

QTextDocument::FindFlags SearchDialog::getFindFlags() const
{
    // No flags means forward, ignoring case, matching inside words.
    QTextDocument::FindFlags flags;
    if (m_searchBackwardRadioButton->isChecked())
        flags |= QTextDocument::FindBackward;
    if (m_caseSensitiveRadioButton->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (m_matchCompleteWordsCheckBox->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

// Call once: a second call would connect each signal twice, and one click on Find would step two
// matches.
void SearchDialog::connectSignals()
{
    connect(m_findLineEdit, &QLineEdit::textChanged, this, &SearchDialog::textChanged);
    connect(m_findPushButton, &QPushButton::clicked, this, &SearchDialog::find);
    connect(m_findAllPushButton, &QPushButton::clicked, this, &SearchDialog::findAll);
    connect(m_closePushButton, &QPushButton::clicked, this, &SearchDialog::close);
}

void SearchDialog::textChanged(const QString &text)
{
    const bool searchable = !text.isEmpty();
    m_findPushButton->setEnabled(searchable);
    m_searchForwardRadioButton->setEnabled(searchable);
    m_searchBackwardRadioButton->setEnabled(searchable);
}

// No wrap-around: past the last match the search position stays on it.
void SearchDialog::find()
{
    const QString text = m_findLineEdit->text();
    if (text.isEmpty())
        return;
    // Qt searches on from the edge of the cursor's selection: after a match at 10 to 13, forward
    // resumes at 13 and backward looks before 10.
    const QTextCursor match = m_edit.document()->find(text, m_searchCursor, getFindFlags());
    if (match.isNull())
        return;
    // Kept apart from the widget's caret, so clicking elsewhere does not move the search. Qt
    // shifts it with edits: when Replace puts five letters over 10 to 13, it lands at 15, past
    // them.
    m_searchCursor = match;
    m_edit.setTextCursor(match);
    m_edit.ensureCursorVisible();
}

void SearchDialog::findAll()
{
    if (m_findLineEdit->text().isEmpty())
        return;
    QList<QTextEdit::ExtraSelection> highlights;
    walkMatches([&highlights](const QTextCursor &match) {
        QTextEdit::ExtraSelection highlight;
        // A copy, so the highlight keeps its match while the walk moves on.
        highlight.cursor = match;
        highlight.format.setBackground(QBrush(Qt::lightGray));
        highlights.append(highlight);
    });
    // Replaces the earlier highlights as a whole; an empty list clears them.
    m_edit.setExtraSelections(highlights);
}

void SearchDialog::walkMatches(const std::function<void(QTextCursor &match)> &visit)
{
    const QString text = m_findLineEdit->text();
    const QTextDocument::FindFlags flags = getFindFlags();
    m_edit.moveCursor(QTextCursor::Start);
    QTextCursor cursor = m_edit.textCursor();
    for (cursor = m_edit.document()->find(text, cursor, flags); !cursor.isNull();
         cursor = m_edit.document()->find(text, cursor, flags)) {
        m_edit.setTextCursor(cursor);
        m_edit.ensureCursorVisible();
        // The callback gets the walk's own cursor, and the next search starts where it leaves it.
        // Replacing "a" with "aa" in "aba" leaves it at 2, then finds the last "a" at 3 and ends
        // with "aabaa".
        visit(cursor);
    }
}

QLayout *SearchDialog::newTwoColumnRow(QLabel *label, QLineEdit *edit, QPushButton *top, QPushButton *bottom)
{
    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->addWidget(label);
    fieldColumn->addWidget(edit);
    // Takes the spare height, keeping label and field together beside the taller button column.
    fieldColumn->addStretch();
    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(top);
    buttonColumn->addWidget(bottom);
    auto *row = new QHBoxLayout;
    row->addLayout(fieldColumn);
    row->addLayout(buttonColumn);
    return row;
}

QFrame *SearchDialog::newSunkenLine()
{
    auto *line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

void SearchDialog::layOut(QLayout *frameContent, const QString &title, const char *icon)
{
    setWindowTitle(title);
    setWindowIcon(iconcache::Icon(icon));
    constexpr int MinimumWidth = 320;
    setMinimumWidth(MinimumWidth);

    auto *frame = new QFrame;
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The frame takes over the layout and becomes parent of the widgets in its rows, which were
    // created without one.
    frame->setLayout(frameContent);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_closePushButton);
    closeRow->addStretch();

    auto *layout = new QVBoxLayout;
    layout->addWidget(frame);
    layout->addWidget(newOptionGroup(m_searchForwardRadioButton, m_searchBackwardRadioButton));
    layout->addWidget(newOptionGroup(m_caseInsensitiveRadioButton, m_caseSensitiveRadioButton));
    layout->addWidget(m_matchCompleteWordsCheckBox);
    layout->addWidget(newSunkenLine());
    layout->addLayout(closeRow);
    setLayout(layout);
}
