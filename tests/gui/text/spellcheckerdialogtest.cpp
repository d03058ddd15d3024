// The spell-check walk over an editor's document with the English dictionary
// the program ships (Debian's hunspell-en-us): ignore, ignore all, change,
// change all and add to dictionary, and what stays after the dialog closes.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryFile>

#include <hunspell/hunspell.hxx>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/lib/spellchecker.h"
#include "core/lib/utils.h"
#include "editortestfixture.h"
#include "gui/text/spellcheckerdialog.h"
#include "support/modaldialoghelper.h"

namespace {

const QString Complete = QStringLiteral("The spell check is complete.");
const QStringList ActionButtons = {QStringLiteral("Ignore"), QStringLiteral("Ignore All"),
                                   QStringLiteral("Change"), QStringLiteral("Change All"),
                                   QStringLiteral("Add to Dictionary")};

QPushButton *button(QWidget *dialog, const QString &text)
{
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>())
        if (candidate->text() == text)
            return candidate;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

QString shownWord(QWidget *dialog)
{
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    return labels.isEmpty() ? QString() : labels.first()->text();
}

QStringList enabledActions(QWidget *dialog)
{
    QStringList enabled;
    for (const QString &text : ActionButtons)
        if (QPushButton *found = button(dialog, text); found && found->isEnabled())
            enabled.append(text);
    return enabled;
}

class SpellCheckerDialogTest : public EditorTest
{
protected:
    static void SetUpTestSuite()
    {
        s_dictionary = new QTemporaryFile;
        s_affix = new QTemporaryFile;
        SpellChecker::instance().setDictionaryFile(
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.dic"), *s_dictionary)
                .toStdString());
        SpellChecker::instance().setAffixFile(
            utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.aff"), *s_affix)
                .toStdString());
    }

    static void TearDownTestSuite()
    {
        SpellChecker::instance().reset();
        delete s_dictionary;
        delete s_affix;
    }

    void SetUp() override
    {
        EditorTest::SetUp();
        SpellChecker::instance().reset();
        ASSERT_NE(hunspell(), nullptr);
    }

    static Hunspell *hunspell() { return SpellChecker::instance().getSpellChecker(); }
    static bool accepted(const std::string &word) { return hunspell()->spell(word); }

    // One stop of the walk: the word it shows, then the button to press,
    // with the suggestion to pick first for Change and Change All.
    static void stopAt(ModalDialogHelper &helper, const QString &word, const QString &press,
                       const QString &suggestion = QString())
    {
        helper.run(
            [=](QWidget *dialog) {
                EXPECT_EQ(shownWord(dialog), word);
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Spell Checker"));
                auto *suggestions = dialog->findChild<QListWidget *>();
                ASSERT_NE(suggestions, nullptr);
                if (!suggestion.isEmpty()) {
                    const QList<QListWidgetItem *> found =
                        suggestions->findItems(suggestion, Qt::MatchExactly);
                    ASSERT_EQ(found.size(), 1) << "no suggestion " << suggestion.toStdString();
                    suggestions->setCurrentItem(found.first());
                }
                QPushButton *pressed = button(dialog, press);
                ASSERT_NE(pressed, nullptr);
                EXPECT_TRUE(pressed->isEnabled());
                pressed->click();
            },
            QStringLiteral("stop at ") + word);
    }

    static void expectComplete(ModalDialogHelper &helper)
    {
        helper.run([](QWidget *dialog) {
            EXPECT_EQ(shownWord(dialog), Complete);
            EXPECT_TRUE(enabledActions(dialog).isEmpty());
            button(dialog, QStringLiteral("Close"))->click();
        });
    }

    static QTemporaryFile *s_dictionary;
    static QTemporaryFile *s_affix;
};

QTemporaryFile *SpellCheckerDialogTest::s_dictionary = nullptr;
QTemporaryFile *SpellCheckerDialogTest::s_affix = nullptr;

} // namespace

TEST_F(SpellCheckerDialogTest, WalksTheDocumentWithEveryChoice)
{
    setText(QStringLiteral("Helo world. Recieve wrod. Helo again, wrod and Zorblat. Zorblat zorblat."));
    select(5, 10);
    ModalDialogHelper helper;
    stopAt(helper, QStringLiteral("Helo"), QStringLiteral("Ignore"));
    stopAt(helper, QStringLiteral("Recieve"), QStringLiteral("Change"), QStringLiteral("Receive"));
    stopAt(helper, QStringLiteral("wrod"), QStringLiteral("Change All"), QStringLiteral("word"));
    // Ignore was for once; the later "wrod" is changed without a stop.
    stopAt(helper, QStringLiteral("Helo"), QStringLiteral("Ignore All"));
    stopAt(helper, QStringLiteral("Zorblat"), QStringLiteral("Add to Dictionary"));
    // Ignore All and the dictionary act on the identical word only.
    stopAt(helper, QStringLiteral("zorblat"), QStringLiteral("Ignore"));
    expectComplete(helper);
    m_editor->checkSpelling();
    EXPECT_TRUE(helper.waitUntilDone());

    EXPECT_EQ(text(),
              QStringLiteral("Helo world. Receive word. Helo again, word and Zorblat. Zorblat zorblat."));
    // The caret and selection are back where they were: on "world".
    EXPECT_EQ(m_editor->textCursor().selectedText(), QStringLiteral("world"));
    // The added word waits for the log-off in the user's entries; the words
    // ignored for the rest of the check pass later checks of this run.
    const QSet<DictionaryEntry> &entries = SpellChecker::instance().getDictionaryEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.begin()->getWord(), "Zorblat");
    EXPECT_EQ(entries.begin()->getDescription(), "");
    EXPECT_EQ(entries.begin()->getAccess(), DictionaryEntry::DefaultAccess);
    EXPECT_TRUE(accepted("Helo"));
    EXPECT_TRUE(accepted("Zorblat"));
    EXPECT_FALSE(accepted("Recieve"));
}

// One-letter words, numbers and punctuation never stop the walk; an empty
// document is complete at once.
TEST_F(SpellCheckerDialogTest, CompletesAtOnceWithNothingToAsk)
{
    for (const QString &content : {QString(), QStringLiteral("a b c x y z. I -- 42, (7)... yes!\n\nFine.")}) {
        SCOPED_TRACE(content.toStdString());
        setText(content);
        SpellCheckerDialog dialog(*m_editor, nullptr);
        EXPECT_EQ(shownWord(&dialog), Complete);
        EXPECT_TRUE(enabledActions(&dialog).isEmpty());
        EXPECT_TRUE(button(&dialog, QStringLiteral("Close"))->isEnabled());
    }
}

// The one word of a document is checked too. A rejected word without
// suggestions can be ignored or added, not changed.
TEST_F(SpellCheckerDialogTest, OffersChangeOnlyWithASuggestion)
{
    const struct
    {
        QString word;
        QStringList enabled;
    } cases[] = {
        {QStringLiteral("Qxzqvvkwj"),
         {QStringLiteral("Ignore"), QStringLiteral("Ignore All"), QStringLiteral("Add to Dictionary")}},
        {QStringLiteral("Recieve"), ActionButtons},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        setText(c.word);
        SpellCheckerDialog dialog(*m_editor, nullptr);
        EXPECT_EQ(shownWord(&dialog), c.word);
        EXPECT_EQ(enabledActions(&dialog), c.enabled);
        auto *suggestions = dialog.findChild<QListWidget *>();
        ASSERT_NE(suggestions, nullptr);
        EXPECT_EQ(suggestions->currentRow(), suggestions->count() > 0 ? 0 : -1);
        EXPECT_EQ(m_editor->textCursor().selectedText(), c.word);
    }
}

// Closing halfway keeps the changes made and still lets the words ignored
// for the rest of the check pass later checks.
TEST_F(SpellCheckerDialogTest, ClosingHalfwayKeepsWhatWasDone)
{
    setText(QStringLiteral("Recieve Blorfig Snargle"));
    ModalDialogHelper helper;
    stopAt(helper, QStringLiteral("Recieve"), QStringLiteral("Change"), QStringLiteral("Receive"));
    stopAt(helper, QStringLiteral("Blorfig"), QStringLiteral("Ignore All"));
    stopAt(helper, QStringLiteral("Snargle"), QStringLiteral("Close"));
    m_editor->checkSpelling();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(text(), QStringLiteral("Receive Blorfig Snargle"));
    EXPECT_TRUE(accepted("Blorfig"));
    EXPECT_FALSE(accepted("Snargle"));
    EXPECT_TRUE(SpellChecker::instance().getDictionaryEntries().isEmpty());
}

// Words are cut at the punctuation around them before they are checked, the
// first word of the document as every later one: a correct word with a
// comma passes, a rejected one is shown and changed without its quotes or
// comma.
TEST_F(SpellCheckerDialogTest, CutsWordsAtPunctuationWhereverTheyStand)
{
    const struct
    {
        QString content;
        std::vector<std::pair<QString, QString>> stops; // word shown, suggestion to change to (or Ignore)
        QString expected;
    } cases[] = {
        {QStringLiteral("Yes, we will. Thanks, all."), {}, QStringLiteral("Yes, we will. Thanks, all.")},
        {QStringLiteral("Recieve, then thanks."),
         {{QStringLiteral("Recieve"), QStringLiteral("Receive")}},
         QStringLiteral("Receive, then thanks.")},
        {QStringLiteral("Then recieve, thanks."),
         {{QStringLiteral("recieve"), QStringLiteral("receive")}},
         QStringLiteral("Then receive, thanks.")},
        {QStringLiteral("\u00abHelo\u00bb and \u00bfHelo?"),
         {{QStringLiteral("Helo"), QString()}, {QStringLiteral("Helo"), QString()}},
         QStringLiteral("\u00abHelo\u00bb and \u00bfHelo?")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        setText(c.content);
        ModalDialogHelper helper;
        for (const auto &[word, suggestion] : c.stops)
            stopAt(helper, word, suggestion.isEmpty() ? QStringLiteral("Ignore") : QStringLiteral("Change"),
                   suggestion);
        expectComplete(helper);
        m_editor->checkSpelling();
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(text(), c.expected);
    }
}
