#include "gui/text/replacedialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "gui/rules/textdoor.h"
#include "gui/text/texticons.h"

ReplaceDialog::ReplaceDialog(QTextEdit &edit, QWidget *parent)
    : SearchDialog(edit, parent)
    , m_replaceWithLabel(new QLabel(tr("ReplaceWith")))
    , m_replacePushButton(new QPushButton(tr("Replace")))
    , m_replaceAllPushButton(new QPushButton(tr("ReplaceAll")))
    , m_replaceLineEdit(new QLineEdit)
{
    textdoor::Own(*m_replaceLineEdit);
    m_replaceWithLabel->setBuddy(m_replaceLineEdit);
    initializeLayout();
    connectSignals();
    connect(m_replacePushButton, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(m_replaceAllPushButton, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
}

void ReplaceDialog::initializeLayout()
{
    auto *frameContent = new QVBoxLayout;
    frameContent->addLayout(
        newTwoColumnRow(m_findWhatLabel, m_findLineEdit, m_findPushButton, m_findAllPushButton));
    frameContent->addWidget(newSunkenLine());
    frameContent->addLayout(
        newTwoColumnRow(m_replaceWithLabel, m_replaceLineEdit, m_replacePushButton, m_replaceAllPushButton));
    layOut(frameContent, tr("ReplaceDialogWindowTitle"), texticons::FindReplace);
}

// The user steps with Find and replaces what it selected; the selection is
// not compared with the find text.
void ReplaceDialog::replace()
{
    if (m_findLineEdit->text().isEmpty())
        return;
    QTextCursor cursor = m_edit.textCursor();
    if (cursor.hasSelection())
        cursor.insertText(m_replaceLineEdit->text());
}

// The next search starts after the inserted text, so a replacement that holds
// the find text is never searched again.
void ReplaceDialog::replaceAll()
{
    if (m_findLineEdit->text().isEmpty())
        return;
    const QString replacement = m_replaceLineEdit->text();
    walkMatches([&replacement](QTextCursor &match) { match.insertText(replacement); });
}
