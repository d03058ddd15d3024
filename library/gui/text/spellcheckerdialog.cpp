#include "gui/text/spellcheckerdialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/lib/dictionaryentry.h"
#include "core/lib/linguist.h"
#include "core/lib/spellchecker.h"
#include "gui/content/iconcache.h"
#include "gui/rules/textdoor.h"
#include "gui/text/texticons.h"

namespace {

constexpr char WordLabelStyleSheet[] = "QLabel { font-size: 14px; }";

} // namespace

SpellCheckerDialog::SpellCheckerDialog(QTextEdit &edit, QWidget *parent)
    : QDialog(parent)
    , m_edit(edit)
    , m_checkCursor(edit.document())
    , m_suggestionsListWidget(new QListWidget)
    , m_wordLabel(new QLabel)
    , m_ignorePushButton(new QPushButton(Linguist::tr("Ignore")))
    , m_ignoreAllPushButton(new QPushButton(Linguist::tr("IgnoreAll")))
    , m_changePushButton(new QPushButton(Linguist::tr("Change")))
    , m_changeAllPushButton(new QPushButton(Linguist::tr("ChangeAll")))
    , m_addToDictionaryPushButton(new QPushButton(tr("AddToDictionary")))
    , m_closePushButton(new QPushButton(Linguist::tr("Close")))
{
    // The suggestions are close to words of the protected text.
    textdoor::Close(*m_suggestionsListWidget);
    setWindowTitle(tr("SpellCheckerDialogWindowTitle"));
    setWindowIcon(iconcache::Icon(texticons::SpellCheck));
    m_wordLabel->setStyleSheet(QString::fromLatin1(WordLabelStyleSheet));
    // The word comes from the document: shown as it is, never as markup.
    m_wordLabel->setTextFormat(Qt::PlainText);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ignorePushButton);
    buttons->addWidget(m_ignoreAllPushButton);
    buttons->addWidget(m_changePushButton);
    buttons->addWidget(m_changeAllPushButton);
    buttons->addStretch();
    buttons->addWidget(m_addToDictionaryPushButton);
    buttons->addStretch();
    buttons->addWidget(m_closePushButton);

    auto *row = new QHBoxLayout;
    row->addWidget(m_suggestionsListWidget);
    row->addStretch();
    row->addLayout(buttons);

    auto *layout = new QVBoxLayout;
    layout->addWidget(m_wordLabel);
    layout->addLayout(row);
    setLayout(layout);

    connect(m_ignorePushButton, &QPushButton::clicked, this, &SpellCheckerDialog::ignore);
    connect(m_ignoreAllPushButton, &QPushButton::clicked, this, &SpellCheckerDialog::ignoreAll);
    connect(m_changePushButton, &QPushButton::clicked, this, &SpellCheckerDialog::change);
    connect(m_changeAllPushButton, &QPushButton::clicked, this, &SpellCheckerDialog::changeAll);
    connect(m_addToDictionaryPushButton, &QPushButton::clicked, this, &SpellCheckerDialog::addToDictionary);
    connect(m_closePushButton, &QPushButton::clicked, this, &SpellCheckerDialog::close);

    m_checkCursor.movePosition(QTextCursor::Start);
    m_checkCursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    checkSpelling();
}

// The words ignored for the rest of the check (those added to the dictionary
// among them) pass every later check until the spell checker is reset.
SpellCheckerDialog::~SpellCheckerDialog()
{
    Hunspell *hunspell = SpellChecker::instance().getSpellChecker();
    if (!hunspell)
        return;
    for (const QString &word : std::as_const(m_ignoreAll))
        hunspell->add(word.toStdString());
}

void SpellCheckerDialog::setActionsEnabled(bool enabled)
{
    m_ignorePushButton->setEnabled(enabled);
    m_ignoreAllPushButton->setEnabled(enabled);
    m_changePushButton->setEnabled(enabled);
    m_changeAllPushButton->setEnabled(enabled);
    m_addToDictionaryPushButton->setEnabled(enabled);
}

// Word movements can stand still on a run of punctuation: then one character
// on, so the walk always ends.
void SpellCheckerDialog::moveToNextWord()
{
    const int before = m_checkCursor.position();
    m_checkCursor.clearSelection();
    m_checkCursor.movePosition(QTextCursor::NextWord);
    if (m_checkCursor.position() <= before)
        m_checkCursor.movePosition(QTextCursor::NextCharacter);
}

// Selects the word that starts at the check cursor's anchor, cut at the
// punctuation on either side, so that "Yes," is checked as "Yes" wherever it
// stands and a change leaves the comma. Extending a selection that already
// ends at a word's end would run on over the punctuation after it.
QString SpellCheckerDialog::selectWord()
{
    m_checkCursor.setPosition(m_checkCursor.anchor());
    m_checkCursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    const QString text = m_checkCursor.selectedText();
    const auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber() || c.isMark(); };
    qsizetype first = 0;
    while (first < text.size() && !isWordCharacter(text.at(first)))
        ++first;
    qsizetype last = text.size();
    while (last > first && !isWordCharacter(text.at(last - 1)))
        --last;
    if (first == 0 && last == text.size())
        return text;
    const int start = m_checkCursor.anchor();
    m_checkCursor.setPosition(start + static_cast<int>(first));
    m_checkCursor.setPosition(start + static_cast<int>(last), QTextCursor::KeepAnchor);
    return m_checkCursor.selectedText();
}

// One-character words never go to the spell checker; neither does a run of
// punctuation or white space, which no dictionary holds.
bool SpellCheckerDialog::isAccepted(const QString &word) const
{
    if (word.size() <= 1)
        return true;
    if (std::none_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); }))
        return true;
    Hunspell *hunspell = SpellChecker::instance().getSpellChecker();
    return !hunspell || hunspell->spell(word.toStdString()) || m_ignoreAll.contains(word);
}

// A loop, not a recursion: a long document never deepens the call stack.
void SpellCheckerDialog::checkSpelling()
{
    for (;;) {
        m_suggestionsListWidget->clear();
        setActionsEnabled(false);
        // At the end with a word still selected, that word (the only one of
        // a one-word document) is yet to be checked.
        if (m_checkCursor.atEnd() && !m_checkCursor.hasSelection()) {
            m_wordLabel->setText(tr("SpellCheckComplete"));
            return;
        }
        const QString word = selectWord();
        m_edit.setTextCursor(m_checkCursor);
        m_edit.ensureCursorVisible();
        if (isAccepted(word)) {
            m_wordLabel->clear();
            moveToNextWord();
            continue;
        }
        const auto change = m_changeAll.constFind(word);
        if (change != m_changeAll.cend()) {
            m_checkCursor.insertText(change.value());
            moveToNextWord();
            continue;
        }
        m_wordLabel->setText(word);
        Hunspell *hunspell = SpellChecker::instance().getSpellChecker();
        for (const std::string &suggestion : hunspell->suggest(word.toStdString()))
            m_suggestionsListWidget->addItem(QString::fromStdString(suggestion));
        m_ignorePushButton->setEnabled(true);
        m_ignoreAllPushButton->setEnabled(true);
        m_addToDictionaryPushButton->setEnabled(true);
        if (m_suggestionsListWidget->count() > 0) {
            m_suggestionsListWidget->setCurrentRow(0);
            m_changePushButton->setEnabled(true);
            m_changeAllPushButton->setEnabled(true);
        }
        return;
    }
}

QString SpellCheckerDialog::currentSuggestion() const
{
    const QListWidgetItem *item = m_suggestionsListWidget->currentItem();
    return item ? item->text() : QString();
}

void SpellCheckerDialog::ignore()
{
    moveToNextWord();
    checkSpelling();
}

void SpellCheckerDialog::ignoreAll()
{
    m_ignoreAll.insert(m_wordLabel->text());
    ignore();
}

void SpellCheckerDialog::change()
{
    m_checkCursor.insertText(currentSuggestion());
    ignore();
}

void SpellCheckerDialog::changeAll()
{
    m_changeAll.insert(m_wordLabel->text(), currentSuggestion());
    change();
}

// The entry reaches the server when the user logs off.
void SpellCheckerDialog::addToDictionary()
{
    SpellChecker::instance().addDictionaryEntry(DictionaryEntry(
        m_wordLabel->text().toStdString(), std::string(), std::string(), DictionaryEntry::DefaultAccess));
    ignoreAll();
}
