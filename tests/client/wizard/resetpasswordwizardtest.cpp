// The password change against the stand-in: the rule boxes, their
// "(optional)" texts and the traffic light as the new password is typed, the
// order of the refusals, the proof of identity against the registry, the
// update the server receives, and a failed update that changes nothing.
#include "product/client/wizard/resetpasswordwizard.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTextEdit>
#include <QWizardPage>

#include <memory>
#include <string>

#include "core/lib/registry.h"
#include "product/client/wizard/passwordrules.h"
#include "security/cryptographer.h"
#include "standinwizardtest.h"
#include "support/client/serverfailures.h"
#include "support/modaldialoghelper.h"
#include "support/standinoperations.h"
#include "updateuserrequest3.pb.h"

namespace {

// The values count up from 0 and are compared with the driver's page id and handed to the wizard's
// page(), so their order must stay that of the wizard's own page ids. Putting a page in between
// shifts each id after it.
enum Page
{
    Introduction,
    Authenticate,
    Reinitialize,
    Confirmation
};

class ResetPasswordWizardTest : public StandInWizardTest<ResetPasswordWizard>
{
protected:
    // Through the first two pages with the account's own name and password.
    void reachNewPassword()
    {
        // A failed ASSERT in this void helper leaves the helper, not the test that called it. The
        // failure is recorded, but the test then goes on from whichever page was reached.
        ASSERT_TRUE(m_driver->next());
        child<QLineEdit>("userNameLineEdit")->setText(QString::fromLatin1(UserName));
        child<QLineEdit>("currentPasswordLineEdit")->setText(QString::fromLatin1(Password));
        ASSERT_TRUE(m_driver->next());
        ASSERT_EQ(Reinitialize, m_driver->pageId());
    }

    // Left out, the confirmation is set to empty, so nothing typed for an earlier row is carried
    // into the next one. Setting text from code also works while the confirmation field is
    // disabled, which it is until the light is green.
    void typeNew(const QString &password, const QString &confirmation = QString())
    {
        child<QLineEdit>("newPasswordLineEdit")->setText(password);
        child<QLineEdit>("confirmPasswordLineEdit")->setText(confirmation);
    }

    // Presses the commit button, answering the one warning it may show.
    QString commitWarning()
    {
        // The helper has to be told which button to press before the commit, because a modal
        // warning holds up the call until somebody closes it.
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        EXPECT_FALSE(m_driver->commit());
        EXPECT_TRUE(helper.waitUntilDone());
        // Without a dialog the result is an empty string, so a comparison with the expected text
        // fails instead of reading from an empty list.
        return helper.seen().isEmpty() ? QString() : helper.seen().back().text;
    }

    // Pixmaps have no comparison by content, so both sides are turned into images, which compare
    // pixel by pixel. The expected icon comes from PasswordRules itself, so replacing the artwork
    // needs no change here.
    bool lightIs(PasswordRules::Light light) const
    {
        return m_wizard->page(Reinitialize)->pixmap(QWizard::LogoPixmap).toImage() ==
               QPixmap(QString::fromLatin1(PasswordRules::lightIcon(light))).toImage();
    }
};

// R: required text, O: "(optional)" text; lower case for a box left clear.
TEST_F(ResetPasswordWizardTest, RuleBoxesTextsAndLightFollowTheTypedPassword)
{
    reachNewPassword();
    // This array, the optional texts, the field names and the letters in each row's classes string
    // share one order: lower, upper, digit, symbol. The loop below uses one index for all four, so
    // they must be reordered together.
    const QString required[] = {
        QStringLiteral("The new password must contain at least 1 lowercase character"),
        QStringLiteral("The new password must contain at least 1 uppercase character"),
        QStringLiteral("The new password must contain at least 1 digit"),
        // "&&" shows one ampersand, not a mnemonic.
        QStringLiteral(
            "!  #  $  %  &&  (  )  *  +  ,  -  .  /  :  ;  <  =  >  ?  @  [  \\  ]  ^  _  `  {  |  }  ~"),
    };
    const QString optional[] = {
        QStringLiteral("Password must contain at least 1 lowercase character (optional)"),
        QStringLiteral("Password must contain at least 1 uppercase character (optional)"),
        QStringLiteral("Password must contain at least 1 digit (optional)"),
        QStringLiteral("Password must contain at least 1 symbol (optional)"),
    };
    // Length decides first: "aB1" meets three classes but has 3 characters, so the light is red.
    // Long enough with fewer than three classes is yellow, as "abcde1" with two; three or more is
    // green. Three classes met make the missing one optional, and all four make each text
    // optional, since one of them could be dropped.
    const struct
    {
        const char *password;
        bool length;
        const char *classes; // lower, upper, digit, symbol
        PasswordRules::Light light;
    } cases[] = {
        {"ab1", false, "RrRr", PasswordRules::Red},
        {"aB1", false, "RRRo", PasswordRules::Red}, // three classes: the missing one is optional
        {"abc12", false, "RrRr", PasswordRules::Red},
        {"abcdef", true, "Rrrr", PasswordRules::Yellow},
        {"abcde1", true, "RrRr", PasswordRules::Yellow},
        {"abcd1!x", true, "RoRR", PasswordRules::Green},
        {"Abcd1!", true, "OOOO", PasswordRules::Green},
        {"ABCDEF1", true, "rRRr", PasswordRules::Yellow},
        // A space, a double quote and an apostrophe are no symbols.
        {"abc 12\"'", true, "RrRr", PasswordRules::Yellow},
        {"ab\u00e9\u00e9\u00e91", true, "RrRr", PasswordRules::Yellow},
        {"a~B{1}", true, "OOOO", PasswordRules::Green},
        {"\\\\aaaa", true, "RrrR", PasswordRules::Yellow},
    };
    QCheckBox *length = child<QCheckBox>("passwordLengthRequirement");
    // Each name is used twice, as the object name of the check box and as the name of the wizard
    // field, so the two have to stay equal.
    const QStringList fields = {
        QStringLiteral("passwordLowercaseRequirement"), QStringLiteral("passwordUppercaseRequirement"),
        QStringLiteral("passwordNumberRequirement"), QStringLiteral("passwordSymbolRequirement")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.password);
        // The table holds UTF-8. The row with three accented letters is 9 bytes but 6 characters,
        // and it expects the length rule to be met by characters; read as Latin-1 it would be 9
        // characters long and prove nothing about that.
        typeNew(QString::fromUtf8(c.password));
        EXPECT_EQ(c.length, length->isChecked());
        // The boxes show the state of the rules and are not for the user to tick, so they stay
        // disabled even when checked.
        EXPECT_FALSE(length->isEnabled());
        for (int rule = 0; rule < 4; ++rule) {
            SCOPED_TRACE(rule);
            auto *box = child<QCheckBox>(fields[rule].toLatin1().constData());
            const QChar cell = QChar::fromLatin1(c.classes[rule]);
            EXPECT_EQ(cell.isUpper(), box->isChecked());
            // The letter gives the text and its case gives the tick: "o" wants the optional text
            // on a clear box, "R" the required text on a ticked one.
            EXPECT_EQ(cell.toUpper() == QLatin1Char('O') ? optional[rule] : required[rule], box->text());
            EXPECT_EQ(cell.isUpper(), m_wizard->field(fields[rule]).toBool());
        }
        EXPECT_TRUE(lightIs(c.light));
        // The confirmation can be typed just while the new password is green; yellow is not
        // enough.
        EXPECT_EQ(c.light == PasswordRules::Green, child<QLineEdit>("confirmPasswordLineEdit")->isEnabled());
    }
    // Emptied: boxes clear, light red, texts as they were.
    typeNew(QStringLiteral("Abcd1!"));
    // The password before it met all four classes and so left each text optional. Emptying meets
    // no class, yet the texts are not worked out again, which is why the optional one is expected
    // below.
    typeNew(QString());
    EXPECT_FALSE(length->isChecked());
    EXPECT_TRUE(lightIs(PasswordRules::Red));
    EXPECT_EQ(optional[0], child<QCheckBox>("passwordLowercaseRequirement")->text());
    EXPECT_FALSE(child<QLineEdit>("confirmPasswordLineEdit")->isEnabled());
}

TEST_F(ResetPasswordWizardTest, SymbolsAreThePrintablePunctuationWithoutQuotes)
{
    // The ranges in the loop below add up to the same number: 1 + 4 + 8 + 7 + 6 + 4 = 30. A symbol
    // added or removed has to be changed in both places.
    EXPECT_EQ(30, PasswordRules::symbols().size());
    for (int code = 0; code < 128; ++code) {
        const QChar c(code);
        // Codes 34 and 39, the double quote and the apostrophe, fall in the gaps between the
        // ranges, as do the space, letters, digits and control characters.
        const bool expected = (code == 33) || (code >= 35 && code <= 38) || (code >= 40 && code <= 47) ||
                              (code >= 58 && code <= 64) || (code >= 91 && code <= 96) ||
                              (code >= 123 && code <= 126);
        EXPECT_EQ(expected, PasswordRules::meets(PasswordRules::Symbol, QString(c))) << code;
    }
}

TEST_F(ResetPasswordWizardTest, RefusalsComeInTheirOrderAndThePageStays)
{
    reachNewPassword();
    // Each row passes the checks before the one it is meant to hit. "ab1!X" has all four classes
    // but 5 characters, so length alone stops it; "abcdefg" is long enough but has one class;
    // "Abcdef1" has three classes and gets as far as the confirmation.
    const struct
    {
        const char *password, *confirmation, *warning;
    } cases[] = {
        {"", "", "A new password has not been specified."},
        {"ab1!X", "ab1!X", "A new password must have a length of at least 6 characters."},
        {"abcdefg", "abcdefg", "A new password must satisfy at least 3 of the optional requirements."},
        // The current password is refused after the rules, before the confirmation is looked at.
        {"correct horse 1", "", "A new password must satisfy at least 3 of the optional requirements."},
        {Password, "", "A new password must satisfy at least 3 of the optional requirements."},
        {"Abcdef1", "", "You must confirm your new password."},
        {"Abcdef1", "Abcdef2",
         "The text entered in the confirmation field is not equal to the new password."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.password);
        typeNew(QString::fromLatin1(c.password), QString::fromLatin1(c.confirmation));
        EXPECT_EQ(QString::fromLatin1(c.warning), commitWarning());
        EXPECT_EQ(Reinitialize, m_driver->pageId());
    }
    // The refusals are decided in the client: after all the rows, no update has reached the
    // server.
    EXPECT_TRUE(bodiesSent(StandInOperations::UpdateUser).empty());
}

TEST_F(ResetPasswordWizardTest, TheCurrentPasswordIsRefusedAsTheNewOne)
{
    // Give the account a password that meets the rules, then choose it again.
    const Cryptographer *cryptographer = Cryptographer::instance();
    // The fixture's own password meets fewer than three classes, so the class rule would refuse it
    // before the comparison with the current password is ever reached.
    Registry::instance().setUserPassword(
        cryptographer->encodePassword(cryptographer->hashPassword("Current1!")));
    // These steps are written out because reachNewPassword() types the fixture's password, which
    // no longer matches the record just stored.
    ASSERT_TRUE(m_driver->next());
    child<QLineEdit>("userNameLineEdit")->setText(QString::fromLatin1(UserName));
    child<QLineEdit>("currentPasswordLineEdit")->setText(QStringLiteral("Current1!"));
    ASSERT_TRUE(m_driver->next());
    // The confirmation stays empty on purpose: the warning expected next shows that the comparison
    // with the current password comes before the confirmation check.
    typeNew(QStringLiteral("Current1!"));
    EXPECT_EQ(QStringLiteral("Your new password must be different from your current password."),
              commitWarning());
}

TEST_F(ResetPasswordWizardTest, IdentityIsCheckedAgainstTheRegistry)
{
    ASSERT_TRUE(m_driver->next());
    // The name is judged before the password, and upper and lower case count in it: "JDoe" is
    // refused even with the right password, while "jdoe" gets through to the password check.
    const struct
    {
        const char *name, *password, *warning;
    } cases[] = {
        {"", "x", "Your user name must be entered."},
        {"jdoe", "", "Your current password must be entered."},
        {"JDoe", Password, "An invalid user name has been entered."},
        {"jdoe", "correct Horse", "An invalid password has been entered."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.warning);
        child<QLineEdit>("userNameLineEdit")->setText(QString::fromLatin1(c.name));
        child<QLineEdit>("currentPasswordLineEdit")->setText(QString::fromLatin1(c.password));
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        EXPECT_FALSE(m_driver->next());
        EXPECT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(1, helper.seen().size());
        EXPECT_EQ(QStringLiteral("Reset Password Authentication"), helper.seen()[0].title);
        EXPECT_EQ(QString::fromLatin1(c.warning), helper.seen()[0].text);
    }
    // A record that is no password record never matches, and never throws.
    Registry::instance().setUserPassword("not a record");
    // Name and password are both the right ones here, so the refusal can come from nothing but the
    // unreadable record.
    child<QLineEdit>("userNameLineEdit")->setText(QString::fromLatin1(UserName));
    child<QLineEdit>("currentPasswordLineEdit")->setText(QString::fromLatin1(Password));
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    EXPECT_FALSE(m_driver->next());
    EXPECT_TRUE(helper.waitUntilDone());
}

TEST_F(ResetPasswordWizardTest, NewPasswordIsStoredOnTheServerThenInTheRegistry)
{
    reachNewPassword();
    // Four classes, typed with a character outside ASCII: the length counts characters.
    const QString chosen = QStringLiteral("N\u00e9w pass 1!");
    typeNew(chosen, chosen);
    ASSERT_TRUE(m_driver->commit());
    ASSERT_EQ(Confirmation, m_driver->pageId());

    const auto updates = sent<vuka::data::UpdateUserRequest>(StandInOperations::UpdateUser);
    ASSERT_EQ(1u, updates.size());
    const vuka::data::User &user = updates[0].user();
    EXPECT_EQ(UserId, user.user_id());
    // Apart from the user's id, the update is expected to carry the new password record, and no
    // properties, name or group changes.
    EXPECT_FALSE(user.has_user_properties());
    EXPECT_FALSE(user.has_user_name());
    EXPECT_TRUE(updates[0].create_group_id().empty());
    EXPECT_TRUE(updates[0].delete_group_id().empty());
    const Cryptographer *cryptographer = Cryptographer::instance();
    const std::string hash = cryptographer->hashPassword(chosen.toStdString());
    // The record is checked by decoding it against the hash of the typed password, not by encoding
    // the password a second time and comparing the results.
    EXPECT_TRUE(cryptographer->decodePassword(hash, user.user_security_descriptor().password()));
    // The registry must hold the very record that was sent, since the next proof of identity is
    // made against it.
    EXPECT_EQ(user.user_security_descriptor().password(), Registry::instance().getUserPassword());
    // The server takes the new password at the next log-on, and no longer the old one.
    EXPECT_TRUE(m_store.userByCredentials(cryptographer->hashUserName(UserName), hash).has_value());
    EXPECT_FALSE(m_store.userByCredentials(cryptographer->hashUserName(UserName),
                                           cryptographer->hashPassword(Password)));

    const QString summary = m_wizard->currentPage()->findChild<QTextEdit *>()->toPlainText();
    // Eleven counts the two spaces and takes the accented letter as one character, although it is
    // two bytes in UTF-8.
    EXPECT_TRUE(summary.startsWith(QStringLiteral("The length of your new password is 11 characters.")));
    for (const char *line :
         {"Password must contain at least 1 lowercase character",
          "Password must contain at least 1 uppercase character", "Password must contain at least 1 digit",
          "Password must contain at least 1 symbol"})
        EXPECT_TRUE(summary.contains(QString::fromLatin1(line))) << line;
    // The password has already changed when this page shows, so neither Back nor Cancel may
    // suggest that it can still be undone.
    EXPECT_FALSE(m_driver->back());
    EXPECT_TRUE(m_wizard->button(QWizard::CancelButton)->isHidden());
    EXPECT_TRUE(m_driver->finish());

    // A second run accepts only the new password as the current one.
    EXPECT_TRUE(ResetPasswordWizard::isCurrentPassword(chosen));
    EXPECT_FALSE(ResetPasswordWizard::isCurrentPassword(QString::fromLatin1(Password)));
}

TEST_F(ResetPasswordWizardTest, ConfirmationListsOnlyTheClassesMet)
{
    reachNewPassword();
    // Seven characters with lower case, digit and symbol: three classes are enough to commit, and
    // the missing upper case must not be mentioned anywhere in the summary.
    typeNew(QStringLiteral("abcde1!"), QStringLiteral("abcde1!"));
    ASSERT_TRUE(m_driver->commit());
    const QString summary = m_wizard->currentPage()->findChild<QTextEdit *>()->toPlainText();
    EXPECT_TRUE(summary.contains(QStringLiteral("is 7 characters")));
    EXPECT_TRUE(summary.contains(QStringLiteral("1 lowercase")));
    EXPECT_TRUE(summary.contains(QStringLiteral("1 digit")));
    EXPECT_TRUE(summary.contains(QStringLiteral("1 symbol")));
    EXPECT_FALSE(summary.contains(QStringLiteral("uppercase")));
}

// Only a reply that says the update took effect changes the password: for
// every other answer the user is told why, the page stays with what was
// typed, the registry and the server keep the old password, and the commit
// can be pressed again.
TEST_F(ResetPasswordWizardTest, AFailedUpdateIsToldAndTheRegistryKeepsTheOldRecord)
{
    const std::string before = Registry::instance().getUserPassword();
    const Cryptographer *cryptographer = Cryptographer::instance();
    const QString chosen = QStringLiteral("Abcdef1");
    reachNewPassword();
    // Typed once, before the loop. Each later round, and the final commit, relies on the page
    // keeping both fields after a failure.
    typeNew(chosen, chosen);
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        // The failure is set up for the next update request alone, so it has to be armed again in
        // each round before the commit is pressed.
        failure.failNext(m_server, StandInOperations::UpdateUser);
        const QString warning = commitWarning();
        // Whether the server took the password is not known: nothing says
        // the current one is kept, and there is no window to refresh.
        EXPECT_EQ(!LeavesOutcomeUnknown(failure),
                  warning.startsWith(QStringLiteral(
                      "The server did not confirm your new password, so this client keeps your current "
                      "password.")))
            << warning.toStdString();
        EXPECT_FALSE(warning.contains(QStringLiteral("refresh"))) << warning.toStdString();
        EXPECT_TRUE(warning.contains(QString::fromLatin1(failure.told))) << warning.toStdString();
        EXPECT_EQ(Reinitialize, m_driver->pageId());
        EXPECT_EQ(chosen, child<QLineEdit>("newPasswordLineEdit")->text());
        EXPECT_EQ(chosen, child<QLineEdit>("confirmPasswordLineEdit")->text());
        EXPECT_EQ(before, Registry::instance().getUserPassword());
        EXPECT_TRUE(ResetPasswordWizard::isCurrentPassword(QString::fromLatin1(Password)));
        EXPECT_TRUE(m_store.userByCredentials(cryptographer->hashUserName(UserName),
                                              cryptographer->hashPassword(Password)));
        // The server must be well again before the next failure is set up, and after the last
        // round for the commit that is expected to succeed.
        recoverFrom(failure);
    }
    // The same page then stores the password.
    ASSERT_TRUE(m_driver->commit());
    EXPECT_EQ(Confirmation, m_driver->pageId());
    EXPECT_TRUE(ResetPasswordWizard::isCurrentPassword(chosen));
    EXPECT_TRUE(m_store.userByCredentials(cryptographer->hashUserName(UserName),
                                          cryptographer->hashPassword(chosen.toStdString())));
}

TEST_F(ResetPasswordWizardTest, CancelBeforeTheCommitChangesNothing)
{
    const std::string before = Registry::instance().getUserPassword();
    reachNewPassword();
    // The password is valid and confirmed, so the missing commit is the one thing that keeps it
    // from being sent.
    typeNew(QStringLiteral("Abcdef1"), QStringLiteral("Abcdef1"));
    m_wizard->reject();
    EXPECT_TRUE(bodiesSent(StandInOperations::UpdateUser).empty());
    EXPECT_EQ(before, Registry::instance().getUserPassword());
}

} // namespace
