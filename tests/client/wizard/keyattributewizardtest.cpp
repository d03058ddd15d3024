// The five wizards that change one condition of a key: the confirmation text
// for each choice, whether Finish is enabled, what the accessors hand back,
// and names that hold markup or "%1" shown as typed.
#include <QDate>
#include <QListWidget>
#include <QRadioButton>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTime>
#include <QTimeEdit>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "product/client/wizard/keyattributewizardpage.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectrevisionwizardpage.h"
#include "product/client/wizard/setactivehoursconfirmationwizardpage.h"
#include "product/client/wizard/setactivehourswizard.h"
#include "product/client/wizard/setexpirationdateconfirmationwizardpage.h"
#include "product/client/wizard/setexpirationdatewizard.h"
#include "product/client/wizard/setpasscodeconfirmationwizardpage.h"
#include "product/client/wizard/setpasscodeintroductionwizardpage.h"
#include "product/client/wizard/setpasscodewizard.h"
#include "product/client/wizard/setrevisionconfirmationwizardpage.h"
#include "product/client/wizard/setrevisionintroductionwizardpage.h"
#include "product/client/wizard/setrevisionwizard.h"
#include "product/client/wizard/setsessiondurationconfirmationwizardpage.h"
#include "product/client/wizard/setsessiondurationwizard.h"
#include "standinwizardpagetest.h"
#include "support/scopedtimezone.h"
#include "support/shownlabeltext.h"
#include "support/wizarddriver.h"

namespace {

namespace fields = keywizardfields;

// The two names carry markup and a placeholder on purpose. A page that forgot to escape would lose
// the <b> tags, and one that filled its text in several passes could replace the %1.
const QString Object = QStringLiteral("Budget <b>2025</b>");
const QString Grantee = QStringLiteral("Ann %1 Lee");

// The text a reader sees for `html`.
QString plain(const QString &html)
{
    // Expected texts built from translated HTML go through this, so that an escaped &lt;b&gt;
    // becomes <b> again and can be compared with what the page shows.
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// These characters, U+2068 and U+2069, enclose a piece of text so that its direction doesn't
// affect its surroundings. They are invisible, so a failed comparison that includes them can look
// like two equal strings.
constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);

// If the current page is missing or of another type, the cast gives null and the result is an
// empty string. The caller's comparison then fails instead of the test crashing.
QString shownWithIsolates(QWizard &wizard)
{
    auto *page = qobject_cast<KeyAttributeWizardPage *>(wizard.currentPage());
    return page == nullptr ? QString() : page->text();
}

// The page's words; each name's isolates are checked on their own, below.
QString shown(QWizard &wizard)
{
    return shownWithIsolates(wizard).remove(FirstStrongIsolate).remove(PopDirectionalIsolate);
}

// The wizards tested here have an introduction, a selection page and a confirmation page, with ids
// 0, 1 and 2. Tests pass through them with run() or step by step with a WizardDriver, then compare
// the page text and the accessors.
class KeyAttributeWizardTest : public StandInWizardPageTest
{
protected:
    // Shows the wizard, checks the introduction, sets `values` on the
    // selection page and enters the confirmation page.
    void run(QWizard &wizard, const std::vector<std::pair<const char *, QVariant>> &values,
             const std::function<void(QWizardPage *)> &choose = {})
    {
        // restart() puts the wizard on its first page, so the two next() calls below lead to the
        // selection page and then to the confirmation page.
        wizard.show();
        wizard.restart();
        WizardDriver driver(&wizard);
        ASSERT_TRUE(driver.next());
        // Values are set while the selection page is current. They have to be in place before the
        // second next(), because the confirmation page is initialised from them on entry.
        for (const auto &[name, value] : values)
            wizard.setField(QString::fromLatin1(name), value);
        // The optional callback is for choices made through the page's own widgets. It runs after
        // the fields, so it wins where both touch the same setting.
        if (choose)
            choose(wizard.currentPage());
        ASSERT_TRUE(driver.next());
        // A failed ASSERT leaves only this helper, not the calling test, so the caller's checks
        // still run and may report further failures.
        ASSERT_EQ(wizard.currentId(), 2);
    }
};

} // namespace

// The same `complete` flag is expected from the page and from the attempt to finish, so a disabled
// Finish must also really keep the wizard from finishing.
TEST_F(KeyAttributeWizardTest, ActiveHours)
{
    using Confirmation = SetActiveHoursConfirmationWizardPage;
    struct Row
    {
        bool restricted;
        QTime from;
        QTime to;
        QString text;
        bool complete;
    };
    // Equal times would be stored as no change: Finish stays off and the page says why.
    const Row rows[] = {
        {false, QTime(8, 0), QTime(17, 0),
         plain(Confirmation::tr("NoRestrictedHours").arg(Object.toHtmlEscaped(), Grantee.toHtmlEscaped())),
         true},
        {true, QTime(9, 0), QTime(9, 0),
         "The key that grants Ann %1 Lee access to 'Budget <b>2025</b>' cannot be active from 9:00 AM to "
         "9:00 AM: the active hours must end after they begin.",
         false},
        {true, QTime(8, 0), QTime(17, 30),
         "The key that grants Ann %1 Lee access to 'Budget <b>2025</b>' will be active from 8:00 AM to 5:30 "
         "PM.",
         true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        // A new wizard for each row, as finishing one closes it.
        SetActiveHoursWizard wizard(Object, Grantee, nullptr);
        // The times are entered in the edits themselves, found by object name, so renaming either
        // widget breaks this test. Capturing `row` by reference is fine, because run() calls the
        // function before it returns.
        run(wizard, {{fields::RestrictedHours, row.restricted}}, [&row](QWizardPage *page) {
            page->findChild<QTimeEdit *>(QStringLiteral("fromTimeEdit"))->setTime(row.from);
            page->findChild<QTimeEdit *>(QStringLiteral("toTimeEdit"))->setTime(row.to);
        });
        EXPECT_EQ(shown(wizard), row.text);
        EXPECT_EQ(WizardDriver(&wizard).isComplete(), row.complete);
        // The accessors return the choices as made, without correcting them. Equal times come back
        // as 9:00 and 9:00, and the unrestricted row still reports 8:00 and 17:00, so a caller
        // must look at restrictedHours() before using the times.
        EXPECT_EQ(wizard.restrictedHours(), row.restricted);
        EXPECT_EQ(wizard.activeFrom(), row.from);
        EXPECT_EQ(wizard.activeTo(), row.to);
        EXPECT_EQ(wizard.activeRegion(), QString::fromLatin1(DefaultRegion));
        // Finishing comes last, after the accessors and the page text have been read.
        EXPECT_EQ(WizardDriver(&wizard).finish(), row.complete);
    }
}

TEST_F(KeyAttributeWizardTest, ExpirationDate)
{
    using Confirmation = SetExpirationDateConfirmationWizardPage;
    // In UTC local tomorrow is always a day the page offers.
    const ScopedTimeZone utc("UTC");
    // Read after the zone is pinned; before that, it could be the date of another zone and lie a
    // day off.
    const QDate today = QDate::currentDate();
    // The C locale gives English day and month names on every machine, for example "Wednesday,
    // March 10, 2027".
    const auto format = [](const QDate &date) {
        return QLocale::c().toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
    };
    struct Row
    {
        int days;
        QString text;
    };
    // One day ahead has a sentence of its own that takes only the date. From two days on, the
    // sentence takes the date and the number of days; 40 shows that the number isn't limited to a
    // single digit.
    const Row rows[] = {
        {1, plain(Confirmation::tr("Translation1").arg(format(today.addDays(1))))},
        {2, plain(Confirmation::tr("TranslationN").arg(format(today.addDays(2)), QStringLiteral("2")))},
        {40, plain(Confirmation::tr("TranslationN").arg(format(today.addDays(40)), QStringLiteral("40")))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.days);
        SetExpirationDateWizard wizard(Object, Grantee, nullptr);
        run(wizard, {{fields::ExpirationDateCalendar, today.addDays(row.days)}});
        EXPECT_EQ(shown(wizard), row.text);
        // This checks the expected text itself. If tr() found no translation and returned its key,
        // there would be no placeholder for the date, and the equality above could hold with the
        // date missing on both sides.
        EXPECT_TRUE(row.text.contains(format(today.addDays(row.days))));
        EXPECT_TRUE(WizardDriver(&wizard).isComplete());
        EXPECT_EQ(wizard.expirationDate(), today.addDays(row.days));
    }
}

// First the choice of no passcode is confirmed, then the same wizard is switched to having one.
// Only the field changes at that point; the page isn't entered again, so its text isn't checked a
// second time.
TEST_F(KeyAttributeWizardTest, PasscodeRemovedOrHashedWithAFreshSalt)
{
    SetPasscodeWizard wizard(Object, Grantee, nullptr);
    run(wizard, {{fields::NoPasscode, true}});
    EXPECT_EQ(
        shown(wizard),
        "No passcode will be set for the key that grants Ann %1 Lee access to 'Budget <b>2025</b>' and its "
        "contents.");
    EXPECT_TRUE(WizardDriver(&wizard).isComplete());
    EXPECT_TRUE(wizard.noPasscode());

    wizard.setField(QString::fromLatin1(fields::NoPasscode), false);
    // Each call hashes anew with a fresh salt, so two calls give different results of 64
    // characters. A caller that needs the value twice has to keep the first result.
    const std::string first = wizard.passcode();
    const std::string second = wizard.passcode();
    EXPECT_EQ(first.size(), 64U);
    EXPECT_EQ(second.size(), 64U);
    EXPECT_NE(first, second);
}

// The passcode page lets nobody on with an unconfirmed passcode (it warns),
// so the confirmation page is fed that choice directly.
TEST_F(KeyAttributeWizardTest, PasscodeNotConfirmedKeepsFinishDisabled)
{
    SetPasscodeWizard wizard(Object, Grantee, nullptr);
    // No passcode is the choice that lets run() get past the selection page. The test needs to be
    // on the confirmation page before it changes the choice behind it.
    run(wizard, {{fields::NoPasscode, true}});
    WizardDriver driver(&wizard);
    EXPECT_TRUE(driver.isComplete());
    // isChecked() is read as each button is reached, so the outcome depends on the checked button
    // coming before the other one. In the opposite order a later turn would click it back. The
    // assertions after the loop confirm the state that was reached.
    for (QRadioButton *radio : wizard.page(1)->findChildren<QRadioButton *>())
        if (!radio->isChecked())
            radio->click(); // a passcode, with nothing entered
    ASSERT_FALSE(wizard.noPasscode());
    ASSERT_FALSE(wizard.passcodeIsValid());
    // The confirmation page is already current, so it has to be initialised by hand to take in the
    // changed choice. This turns its completeness from true, checked above, to false.
    wizard.currentPage()->initializePage();
    EXPECT_TRUE(
        shown(wizard).startsWith("An invalid passcode has been selected for the key that grants Ann %1 Lee"));
    EXPECT_FALSE(driver.isComplete());
}

TEST_F(KeyAttributeWizardTest, RevisionCannotFinishWithAnEarlierRevisionAndNoRow)
{
    // Served before the wizard is built, with the newer revision first; the list must then offer
    // both.
    serveRevisions({"2024-03-01 14:30:00", "2023-07-04 12:00:05"});
    SetRevisionWizard wizard(Object, Grantee, nullptr, 7);
    wizard.show();
    wizard.restart();
    EXPECT_TRUE(
        shown(wizard).startsWith("This wizard will allow you to select which revision of the document "
                                 "(Budget <b>2025</b>) you want to "
                                 "associate with the document key created for the user (Ann %1 Lee)."));
    WizardDriver driver(&wizard);
    ASSERT_TRUE(driver.next());
    // The button is found by its translated label, using the page's own tr() context. The null
    // check before the click stops the test if no label matches.
    QRadioButton *previous = nullptr;
    for (QRadioButton *radio : wizard.currentPage()->findChildren<QRadioButton *>())
        if (radio->text() == SelectRevisionWizardPage::tr("PreviousRevision"))
            previous = radio;
    ASSERT_NE(previous, nullptr);
    previous->click();
    auto *list = wizard.currentPage()->findChild<QListWidget *>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);

    ASSERT_TRUE(driver.next());
    EXPECT_FALSE(wizard.currentRevision());
    // The test picks no row itself, so choosing the previous revision must already select the
    // first one served.
    EXPECT_EQ(wizard.revisionSysStart(), "2024-03-01 14:30:00");
    EXPECT_TRUE(shown(wizard).startsWith("You have selected a previous ("));
    EXPECT_TRUE(driver.isComplete());

    // Clearing the selection keeps the earlier-revision choice but leaves it without a row. The
    // selection page still lets the user on, so it is the confirmation page that must block
    // Finish.
    ASSERT_TRUE(driver.back());
    list->clearSelection();
    ASSERT_TRUE(driver.next());
    EXPECT_TRUE(wizard.revisionSysStart().empty());
    EXPECT_FALSE(driver.isComplete());
    // The refused finish leaves the wizard open, which lets the test go back and make another
    // choice.
    EXPECT_FALSE(driver.finish());

    ASSERT_TRUE(driver.back());
    // The current revision needs no row, so this alone makes the wizard complete again, with the
    // list still unselected.
    wizard.setField(QString::fromLatin1(fields::CurrentRevision), true);
    ASSERT_TRUE(driver.next());
    EXPECT_EQ(shown(wizard), SetRevisionConfirmationWizardPage::tr("CurrentRevision"));
    EXPECT_TRUE(driver.isComplete());
    EXPECT_TRUE(driver.finish());
}

// The three rows cover minutes, hours and no limit. The figure and unit of the last row are set
// all the same, but must not appear in its text.
TEST_F(KeyAttributeWizardTest, SessionDuration)
{
    struct Row
    {
        bool restricted;
        int figure;
        int unit;
        QString text;
    };
    const Row rows[] = {
        {true, 90, 0,
         "The session duration of the key that grants Ann %1 Lee access to 'Budget <b>2025</b>' and its "
         "contents "
         "will be set to 90 minutes."},
        {true, 2, 1,
         "The session duration of the key that grants Ann %1 Lee access to 'Budget <b>2025</b>' and its "
         "contents "
         "will be set to 2 hours."},
        {false, 60, 0,
         "The session duration of the key that grants Ann %1 Lee access to 'Budget <b>2025</b>' and its "
         "contents "
         "will not be set."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        SetSessionDurationWizard wizard(Object, Grantee, nullptr);
        run(wizard, {{fields::RestrictedDuration, row.restricted},
                     {fields::DurationSpinBox, row.figure},
                     {fields::DurationComboBox, row.unit}});
        EXPECT_EQ(shown(wizard), row.text);
        EXPECT_TRUE(WizardDriver(&wizard).isComplete());
        EXPECT_EQ(wizard.restrictedDuration(), row.restricted);
        // The figure and unit come back as entered and aren't converted: two hours gives 2 and 1,
        // not 7200. The unrestricted row still returns 60, so restrictedDuration() has to be asked
        // first.
        EXPECT_EQ(wizard.durationSpinBox(), row.figure);
        EXPECT_EQ(wizard.durationComboBox(), row.unit);
    }
}

TEST_F(KeyAttributeWizardTest, WindowsAndNamesAsTyped)
{
    SetPasscodeWizard wizard(Object, Grantee, nullptr);
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Set Passcode Wizard"));
    EXPECT_EQ(wizard.minimumWidth(), 640);
    EXPECT_EQ(wizard.minimumHeight(), 480);
    EXPECT_EQ(wizard.wizardStyle(), QWizard::ModernStyle);
    // The ids run() counts on: it expects the confirmation page to be 2 after two steps.
    EXPECT_EQ(wizard.pageIds(), (QList<int>{0, 1, 2}));
    wizard.show();
    wizard.restart();
    EXPECT_EQ(shown(wizard),
              "This wizard allows you to set or modify the passcode of the key that grants Ann %1 Lee "
              "access to 'Budget <b>2025</b>' and its contents.");
}

// A name's own direction marks (an override here) cannot reorder the rest of
// a page's sentence: each name stands isolated, and its markup as typed, on
// the introduction of every key-attribute wizard.
TEST_F(KeyAttributeWizardTest, EveryPageIsolatesBothNames)
{
    const QString object = QStringLiteral("Budget <b>2025</b>");
    // U+202E makes the text after it run from right to left. It is added by code so that it stays
    // visible in this source and doesn't reorder the line in an editor.
    const QString grantee = QStringLiteral("Ann ") + QChar(0x202E) + QStringLiteral("Lee");
    // The expected name has no override in it: the page must remove the character as well as
    // isolate the name.
    const QString isolatedGrantee = FirstStrongIsolate + QStringLiteral("Ann Lee") + PopDirectionalIsolate;
    const QString isolatedObject = FirstStrongIsolate + object + PopDirectionalIsolate;
    std::vector<std::pair<const char *, std::unique_ptr<QWizard>>> wizards;
    wizards.emplace_back("active hours", std::make_unique<SetActiveHoursWizard>(object, grantee, nullptr));
    wizards.emplace_back("expiration date",
                         std::make_unique<SetExpirationDateWizard>(object, grantee, nullptr));
    wizards.emplace_back("passcode", std::make_unique<SetPasscodeWizard>(object, grantee, nullptr));
    wizards.emplace_back("revision", std::make_unique<SetRevisionWizard>(object, grantee, nullptr, 7));
    wizards.emplace_back("session duration",
                         std::make_unique<SetSessionDurationWizard>(object, grantee, nullptr));
    // Bound by reference, because the pairs hold unique_ptr and can't be copied.
    for (auto &[name, wizard] : wizards) {
        SCOPED_TRACE(name);
        wizard->show();
        wizard->restart();
        const QString text = shownWithIsolates(*wizard);
        EXPECT_TRUE(text.contains(isolatedGrantee)) << text.toStdString();
        EXPECT_TRUE(text.contains(isolatedObject)) << text.toStdString();
        // Looks through the whole text, since the override could also survive outside the two
        // isolated names.
        EXPECT_FALSE(text.contains(QChar(0x202E))) << text.toStdString();
    }
}

// Names of many lines or of one long line show their start on the
// introduction of every key-attribute wizard, and say that they go on.
TEST_F(KeyAttributeWizardTest, EveryPageShowsTheStartOfLongNames)
{
    using Make = std::function<std::unique_ptr<QWizard>(const QString &)>;
    // Turns a function that makes a wizard into one that returns the introduction's text for a
    // given name. `make` is captured by value because the returned function outlives this call.
    // The second argument is part of the expected signature and isn't used. Isolates are kept in
    // the text.
    const auto introduction = [](const Make &make) {
        return [make](const QString &text, qint64 &) {
            const std::unique_ptr<QWizard> wizard = make(text);
            wizard->show();
            wizard->restart();
            return shownWithIsolates(*wizard);
        };
    };
    // Each wizard gets the same text as both names, so its introduction has to shorten two long
    // names within one sentence. A new key-attribute wizard needs an entry here and in the test
    // above to be covered.
    const std::vector<ShownPlace> places = {
        {"active hours", introduction([](const QString &t) {
             return std::make_unique<SetActiveHoursWizard>(t, t, nullptr);
         })},
        {"expiration date", introduction([](const QString &t) {
             return std::make_unique<SetExpirationDateWizard>(t, t, nullptr);
         })},
        {"passcode",
         introduction([](const QString &t) { return std::make_unique<SetPasscodeWizard>(t, t, nullptr); })},
        {"revision", introduction([](const QString &t) {
             return std::make_unique<SetRevisionWizard>(t, t, nullptr, 7);
         })},
        {"session duration", introduction([](const QString &t) {
             return std::make_unique<SetSessionDurationWizard>(t, t, nullptr);
         })},
    };
    ExpectEachPlaceShowsTheStart(places, 10000);
}
