// The user options against the stand-in: what the dialog shows of the
// account, the e-mail change with its mailed code, and switching multi-factor
// authentication on and off, each with Cancel at every step; what reaches
// the server, and what Save may store.
#include "product/client/dialog/useroptionsdialog.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/lib/registry.h"
#include "network/codes.h"
#include "resetuseremailaddressrequest3.pb.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/modaldialoghelper.h"
#include "support/standinoperations.h"
#include "updateuserrequest3.pb.h"
#include "verifydisablemultifactorauthenticationrequest3.pb.h"
#include "verifyenablemultifactorauthenticationrequest3.pb.h"
#include "verifyuseremailaddressresetrequest3.pb.h"

namespace {

using common::Opcode;
using Ops = StandInOperations;

// Lower case throughout, as the address box does not accept a capital letter.
constexpr char NewAddress[] = "jane.new@example.org";

// Box and button say opposite things: the box names the present state, the button what a click
// would do, so EnabledText goes with DisableButton.
const QString EnabledText = QStringLiteral("Multi-factor authentication is enabled for your account");
const QString DisabledText = QStringLiteral("Multi-factor authentication is disabled for your account");
const QString DisableButton = QStringLiteral("Disable multi-factor authentication for your account...");
const QString EnableButton = QStringLiteral("Enable multi-factor authentication for your account...");

ModalDialogHelper::Action enterCode(const QString &code)
{
    // The code is captured by value because the step runs later, when the caller's string may be
    // gone. The cast checks nothing, so the step has to be queued for the moment when the input
    // dialog is the open one.
    return [code](QWidget *modal) { static_cast<QInputDialog *>(modal)->setTextValue(code); };
}

void typeAddress(ModalDialogHelper &helper, const QString &address)
{
    // Both fields get the same text, as the box asks for the address twice. These are three steps
    // of the helper, which matters to tests that count what it has seen.
    helper.typeText(address, QStringLiteral("valueLineEdit"))
        .typeText(address, QStringLiteral("confirmationLineEdit"))
        .pressButton(QStringLiteral("OK"));
}

class UserOptionsDialogTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // The dialog shows the logged-on user's account, so this comes before any open().
        logOn();
    }

    // Stores this properties word for the test user.
    void storeProperties(std::uint32_t properties)
    {
        // Reads the whole record, changes one field and writes it back, so that the address and
        // the rest stay. It goes straight to the store, and a dialog already open does not hear of
        // it: call it before open().
        auto user = m_store.find<vuka::data::User>(StandInStore::key(UserId));
        user->set_user_properties(properties);
        ASSERT_TRUE(m_store.update(*user).done());
    }
    // Returns a copy read from the store on each call, so a value kept from before can be compared
    // with a later one.
    vuka::data::User storedUser() const { return *m_store.find<vuka::data::User>(StandInStore::key(UserId)); }

    template <typename T>
    T *child(const char *name) const
    {
        // Needs open() first. A name that is not found fails the test with that name in the
        // message, and the caller gets null.
        T *found = m_dialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, found) << name;
        return found;
    }
    QCheckBox *multiFactorBox() const { return child<QCheckBox>("multiFactorCheckBox"); }
    QPushButton *multiFactorButton() const { return child<QPushButton>("multiFactorPushButton"); }
    QLineEdit *addressField() const { return child<QLineEdit>("emailAddressLineEdit"); }

    // The dialog reads the account while it is built, so the store and any refusal have to be
    // prepared before this. A second call replaces the dialog and reads again.
    void open() { m_dialog = std::make_unique<UserOptionsDialog>(nullptr); }

    // Runs the e-mail change with the helper's steps queued.
    void changeAddress(ModalDialogHelper &helper)
    {
        // The click starts a chain of modal boxes, so every answer has to be queued before it; a
        // step left over makes the wait fail.
        child<QPushButton>("setEmailAddressPushButton")->click();
        EXPECT_TRUE(helper.waitUntilDone());
    }

    std::unique_ptr<UserOptionsDialog> m_dialog;
};

TEST_F(UserOptionsDialogTest, ShowsTheAccountAsTheServerHoldsItNow)
{
    // Bit 0 is multi-factor authentication, bit 1 the notice of shared documents, bit 2 that of
    // received messages. 0xF0 shows that bits the dialog has no switch for turn nothing on.
    const struct
    {
        std::uint32_t properties;
        bool shared, received, multiFactor;
    } cases[] = {
        {0, false, false, false}, {1, false, false, true}, {2, true, false, false},
        {4, false, true, false},  {7, true, true, true},   {0xF0, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.properties);
        storeProperties(c.properties);
        open();
        EXPECT_EQ(QStringLiteral("User Options"), m_dialog->windowTitle());
        EXPECT_EQ(c.shared, m_dialog->isDocumentSharedNotificationEnabled());
        EXPECT_EQ(c.received, m_dialog->isMessageReceivedNotificationEnabled());
        EXPECT_EQ(c.multiFactor, m_dialog->isMultiFactorAuthenticationEnabled());
        EXPECT_EQ(c.multiFactor ? EnabledText : DisabledText, multiFactorBox()->text());
        EXPECT_EQ(c.multiFactor ? QStringLiteral("QCheckBox { color: green; }")
                                : QStringLiteral("QCheckBox { color: red; }"),
                  multiFactorBox()->styleSheet());
        EXPECT_EQ(c.multiFactor ? DisableButton : EnableButton, multiFactorButton()->text());
        // The box only displays the state; switching goes through the button and its mailed code.
        EXPECT_FALSE(multiFactorBox()->isEnabled());
        EXPECT_EQ(QString::fromStdString(storedUser().user_email_address()), addressField()->text());
        EXPECT_TRUE(addressField()->isReadOnly());
        // The registry took the server's record.
        EXPECT_EQ(c.properties, Registry::instance().getUser().user_properties());
        // Nothing changed yet: Save would lay nothing over the account.
        const UserOptionsDialog::Choice choice = m_dialog->choice();
        EXPECT_TRUE(choice.loaded);
        EXPECT_EQ(0u, choice.changedBits);
        // Bit 0x100 plays a setting the dialog did not load. Without changes applyTo() has to hand
        // back the word it is given, so 7 with that bit stays 0x107.
        EXPECT_EQ(c.properties | 0x100u, choice.applyTo(c.properties | 0x100u));
    }
}

// Unread, the switches show nothing the server holds, so Save may store none
// of them: an account with every option on must not lose them.
TEST_F(UserOptionsDialogTest, AnAccountThatCouldNotBeReadGivesNothingToStore)
{
    storeProperties(7);
    // Set up before open(), because the read that is to fail happens while the dialog is built.
    m_server.refuse(Ops::SelectUser, 3, 1);
    open();
    EXPECT_FALSE(m_dialog->isMultiFactorAuthenticationEnabled());
    EXPECT_TRUE(multiFactorBox()->text().isEmpty());
    EXPECT_TRUE(addressField()->text().isEmpty());
    EXPECT_FALSE(m_dialog->choice().loaded);
    // Why, for the console to tell instead of running the dialog.
    EXPECT_TRUE(m_dialog->accountNotRead().startsWith(QStringLiteral("The list could not be read")))
        << m_dialog->accountNotRead().toStdString();
    // Without the server's setting the button starts no flow.
    ModalDialogHelper helper(300);
    multiFactorButton()->click();
    helper.waitUntilDone(300);
    EXPECT_TRUE(helper.seen().isEmpty());
}

TEST_F(UserOptionsDialogTest, NewAddressIsSetAfterTheMailedCodeWithBlanksTyped)
{
    open();
    ModalDialogHelper helper;
    typeAddress(helper, QStringLiteral("jane.new@example.org"));
    // The blanks and the tab, inside the code and around it, are dropped before the code is
    // compared and sent: the request below carries the bare code.
    helper.run(enterCode(QStringLiteral(" em3 x9d\t")), QStringLiteral("the code"))
        .pressButton(QStringLiteral("OK"));
    changeAddress(helper);

    // One entry for each step: three for the address box and two for the code box, so entry 3 is
    // the first look at the code box.
    ASSERT_EQ(5, helper.seen().size());
    EXPECT_EQ(QStringLiteral("New Email Address"), helper.seen()[0].title);
    EXPECT_EQ(QStringLiteral("Email Address Reset Authorization Code"), helper.seen()[3].title);
    // Two requests make up the change: the first names the new address and has the code mailed,
    // the second brings the code back together with the same address.
    const auto verifies =
        sent<vuka::data::VerifyUserEmailAddressResetRequest>(Ops::VerifyUserEmailAddressReset);
    ASSERT_EQ(1u, verifies.size());
    EXPECT_EQ("jane.new@example.org", verifies[0].user_email_address());
    EXPECT_EQ(UserId, verifies[0].user().user_id());
    const auto resets = sent<vuka::data::ResetUserEmailAddressRequest>(Ops::ResetUserEmailAddress);
    ASSERT_EQ(1u, resets.size());
    EXPECT_EQ(UserId, resets[0].user_id());
    EXPECT_EQ(Ops::UserEmailAddressResetCode, resets[0].user_email_address_reset_authcode());
    EXPECT_EQ("jane.new@example.org", resets[0].user_email_address());

    EXPECT_EQ("jane.new@example.org", storedUser().user_email_address());
    EXPECT_EQ("jane.new@example.org", Registry::instance().getUser().user_email_address());
    EXPECT_EQ(QStringLiteral("jane.new@example.org"), addressField()->text());
    // The address is changed on the server already: Cancel keeps it.
    m_dialog->reject();
    EXPECT_EQ("jane.new@example.org", storedUser().user_email_address());
}

TEST_F(UserOptionsDialogTest, AddressChangeStopsAtEachCancelAndAtAWrongCode)
{
    open();
    const std::string before = storedUser().user_email_address();
    // The helper is new in each case, so the steps are kept as functions that fill it. The numbers
    // of verify requests add up over the whole test: the first case sends none, the second one,
    // and the third one more, which makes 2.
    const struct
    {
        const char *what;
        std::function<void(ModalDialogHelper &)> steps;
        std::size_t verifies;
        const char *warning;
    } cases[] = {
        {"cancel the address",
         [](ModalDialogHelper &h) {
             h.typeText(QStringLiteral("a@example.org"), QStringLiteral("valueLineEdit"))
                 .pressButton(QStringLiteral("Cancel"));
         },
         0, nullptr},
        {"cancel the code",
         [](ModalDialogHelper &h) {
             typeAddress(h, QStringLiteral("a@example.org"));
             h.pressButton(QStringLiteral("Cancel"));
         },
         1, nullptr},
        {"a code in other letter case",
         [](ModalDialogHelper &h) {
             typeAddress(h, QStringLiteral("a@example.org"));
             // The right code but for its capitals, so only a comparison that minds letter case
             // turns it down. The press after it closes the warning.
             h.run(enterCode(QStringLiteral("EM3X9D"))).pressButton(QStringLiteral("OK"));
             h.pressButton(QDialogButtonBox::Ok);
         },
         2, "An invalid Email Address Reset Authorization Code has been entered."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ModalDialogHelper helper;
        c.steps(helper);
        changeAddress(helper);
        EXPECT_EQ(
            c.verifies,
            sent<vuka::data::VerifyUserEmailAddressResetRequest>(Ops::VerifyUserEmailAddressReset).size());
        if (c.warning) {
            EXPECT_EQ(QStringLiteral("Warning"), helper.seen().back().title);
            EXPECT_EQ(QString::fromLatin1(c.warning), helper.seen().back().text);
        }
        // A wrong code stops in the dialog: the reset request is not sent at all.
        EXPECT_TRUE(bodiesSent(Ops::ResetUserEmailAddress).empty());
        EXPECT_EQ(before, storedUser().user_email_address());
        EXPECT_EQ(QString::fromStdString(before), addressField()->text());
    }
}

TEST_F(UserOptionsDialogTest, AddressWithACapitalLetterIsNeverAcceptable)
{
    open();
    // The same text goes into both fields, so a disabled OK is due to the form of the address and
    // not to a mismatch. A capital is refused before and after the @, and so is a domain without a
    // dot.
    const struct
    {
        const char *address;
        bool acceptable;
    } cases[] = {{"jane@example.org", true},
                 {"Jane@example.org", false},
                 {"jane@example.Org", false},
                 {"jane@example", false},
                 {"j.a_n%e+x-y@sub.example.org", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        // Starts as the opposite of what is expected, so a step that found no OK button fails the
        // test instead of passing by chance.
        bool okEnabled = !c.acceptable;
        ModalDialogHelper helper;
        helper.typeText(QString::fromLatin1(c.address), QStringLiteral("valueLineEdit"))
            .typeText(QString::fromLatin1(c.address), QStringLiteral("confirmationLineEdit"))
            .run([&okEnabled](QWidget *modal) {
                for (QPushButton *button : modal->findChildren<QPushButton *>())
                    if (button->text() == QStringLiteral("OK"))
                        okEnabled = button->isEnabled();
            })
            .pressButton(QStringLiteral("Cancel"));
        changeAddress(helper);
        EXPECT_EQ(c.acceptable, okEnabled);
    }
}

TEST_F(UserOptionsDialogTest, AddressOfAnotherUserIsRefusedAndNothingChanges)
{
    // Taken from the store, so the address surely belongs to another account there.
    const std::string other =
        m_store.find<vuka::data::User>(StandInStore::key(StandInDemoData::RichardId))->user_email_address();
    const std::string before = storedUser().user_email_address();
    open();
    ModalDialogHelper helper;
    typeAddress(helper, QString::fromStdString(other));
    // The right code, so that the flow gets past the code box and the refusal can only be about
    // the address. The last press closes the warning.
    helper.run(enterCode(QString::fromLatin1(Ops::UserEmailAddressResetCode)))
        .pressButton(QStringLiteral("OK"))
        .pressButton(QDialogButtonBox::Ok);
    changeAddress(helper);
    EXPECT_EQ(QStringLiteral("The email address you entered is associated with another user."),
              helper.seen().back().text);
    EXPECT_EQ(before, storedUser().user_email_address());
    // The registry takes a new address only after the server accepted it.
    EXPECT_EQ(before, Registry::instance().getUser().user_email_address());
    EXPECT_EQ(QString::fromStdString(before), addressField()->text());
}

// Switching goes no further than the dialog: the new setting waits for Save.
TEST_F(UserOptionsDialogTest, EnableThenDisableWithTheMailedCodesChangeOnlyTheDialog)
{
    open();
    ModalDialogHelper helper;
    // The blank inside the code is dropped here as well, as in the change of address.
    helper.pressButton(QStringLiteral("Proceed"))
        .run(enterCode(QStringLiteral("mf5 e2n")))
        .pressButton(QStringLiteral("OK"));
    multiFactorButton()->click();
    EXPECT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(3, helper.seen().size());
    EXPECT_EQ(QStringLiteral("Enable Multi-Factor Authentication"), helper.seen()[0].title);
    EXPECT_EQ(QStringLiteral("Enable Multi-Factor Authentication Authorization Code"),
              helper.seen()[1].title);
    EXPECT_TRUE(m_dialog->isMultiFactorAuthenticationEnabled());
    EXPECT_EQ(EnabledText, multiFactorBox()->text());
    EXPECT_EQ(DisableButton, multiFactorButton()->text());
    const auto enables = sent<vuka::data::VerifyEnableMultiFactorAuthenticationRequest>(
        Ops::VerifyEnableMultiFactorAuthentication);
    ASSERT_EQ(1u, enables.size());
    EXPECT_EQ(UserId, enables[0].user().user_id());
    // Neither the store nor the registry has the switch yet, and no update was sent: the mailed
    // code only permits the change in the dialog.
    EXPECT_EQ(0u, storedUser().user_properties() & 1u);
    EXPECT_EQ(0u, Registry::instance().getUser().user_properties() & 1u);
    EXPECT_TRUE(bodiesSent(Ops::UpdateUser).empty());
    UserOptionsDialog::Choice choice = m_dialog->choice();
    // Only bit 0 differs from what was loaded. Laid over an account with no options set, it gives
    // 1.
    EXPECT_EQ(1u, choice.changedBits);
    EXPECT_EQ(0x7u, choice.applyTo(0x6u) | 0x6u);
    EXPECT_EQ(0x1u, choice.applyTo(0x0u));

    // The same button now runs the disable flow.
    helper.pressButton(QStringLiteral("Proceed"))
        .run(enterCode(QString::fromLatin1(Ops::DisableMultiFactorAuthenticationCode)))
        .pressButton(QStringLiteral("OK"));
    multiFactorButton()->click();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(QStringLiteral("Disable Multi-Factor Authentication Authorization Code"),
              helper.seen()[3].title);
    EXPECT_EQ(1u, bodiesSent(Ops::VerifyDisableMultiFactorAuthentication).size());
    EXPECT_FALSE(m_dialog->isMultiFactorAuthenticationEnabled());
    EXPECT_EQ(EnableButton, multiFactorButton()->text());
    // Changes are measured against the loaded account, not counted by clicks: on and off again
    // leaves nothing to store.
    EXPECT_EQ(0u, m_dialog->choice().changedBits);
}

TEST_F(UserOptionsDialogTest, SwitchingStopsAtEachCancelAndAtAWrongCode)
{
    // The account starts with the switch on, so the button runs the disable flow and each stopped
    // attempt has to leave it on.
    storeProperties(1);
    open();
    // The requests add up over the cases: none before Proceed, one when the code box is cancelled,
    // and a second for the wrong code.
    const struct
    {
        const char *what;
        std::function<void(ModalDialogHelper &)> steps;
        std::size_t exchanges;
        const char *warning;
    } cases[] = {
        {"cancel the question", [](ModalDialogHelper &h) { h.pressButton(QStringLiteral("Cancel")); }, 0,
         nullptr},
        {"cancel the code",
         [](ModalDialogHelper &h) {
             h.pressButton(QStringLiteral("Proceed")).pressButton(QStringLiteral("Cancel"));
         },
         1, nullptr},
        {"the enable code in place of the disable code",
         [](ModalDialogHelper &h) {
             h.pressButton(QStringLiteral("Proceed"))
                 .run(enterCode(QString::fromLatin1(Ops::EnableMultiFactorAuthenticationCode)))
                 .pressButton(QStringLiteral("OK"))
                 .pressButton(QDialogButtonBox::Ok);
         },
         2, "An invalid Disable Multi-Factor Authentication Authorization Code has been entered."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ModalDialogHelper helper;
        c.steps(helper);
        multiFactorButton()->click();
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(c.exchanges, bodiesSent(Ops::VerifyDisableMultiFactorAuthentication).size());
        if (c.warning) {
            EXPECT_EQ(QString::fromLatin1(c.warning), helper.seen().back().text);
        }
        EXPECT_TRUE(m_dialog->isMultiFactorAuthenticationEnabled());
        EXPECT_EQ(DisableButton, multiFactorButton()->text());
        EXPECT_EQ(0u, m_dialog->choice().changedBits);
    }
}

// The dialog's exchanges, each with the user's steps that lead to it. The
// three verify steps mail a code, which their replies carry as a text in
// field 1000; the reset of the address answers with a diagnostic record only.
struct OptionsExchange
{
    common::Opcode major;
    // Shown in the trace only; the failure is set up by the major code alone.
    common::Opcode minor;
    const char *what;
    // The account's switches when the dialog opens.
    std::uint32_t properties;
    // The button that starts the flow.
    const char *button;
    // Queues the user's steps up to and including the exchange.
    void (*steps)(ModalDialogHelper &);
    // Decides what a failure has to look like: with a code to mail, no code box may open; without
    // one, the code box came before the exchange, and an empty reply can count as done.
    bool mailsCode;
};

void pressProceed(ModalDialogHelper &helper)
{
    helper.pressButton(QStringLiteral("Proceed"));
}

void typeNewAddress(ModalDialogHelper &helper)
{
    typeAddress(helper, QString::fromLatin1(NewAddress));
}

// The reset is the second request of its flow, so the steps have to pass the first one with the
// right code to reach it.
void typeNewAddressAndCode(ModalDialogHelper &helper)
{
    typeNewAddress(helper);
    helper.run(enterCode(QString::fromLatin1(Ops::UserEmailAddressResetCode)))
        .pressButton(QStringLiteral("OK"));
}

// The disable row starts with properties 1, as the button runs that flow only when the switch is
// on. The row that resets the address has to stay last, because the rows before it expect that no
// reset was sent in the whole test so far.
const OptionsExchange OptionsExchanges[] = {
    {Opcode::VerifyEnableMultiFactorAuthentication, Opcode::Default, "enable", 0, "multiFactorPushButton",
     pressProceed, true},
    {Opcode::VerifyDisableMultiFactorAuthentication, Opcode::Default, "disable", 1, "multiFactorPushButton",
     pressProceed, true},
    {Opcode::VerifyUserEmailAddressReset, Opcode::Default, "e-mail address", 0, "setEmailAddressPushButton",
     typeNewAddress, true},
    {Opcode::ResetUserEmailAddress, Opcode::Default, "new e-mail address", 0, "setEmailAddressPushButton",
     typeNewAddressAndCode, false},
};

// An exchange the server failed is told: Proceed or a typed code never come
// to nothing without a word, no code is asked for, the switch and the address
// stay as they were, and the step can be tried again. Two kinds are no
// failure for some replies: one that carries no return code is done when it
// is empty, so the address is then set; and a diagnostic record where a
// verify reply holds its code is no text, so that reply cannot be read.
TEST_F(UserOptionsDialogTest, AnExchangeTheServerFailedIsToldAndNothingChanges)
{
    for (const OptionsExchange &row : OptionsExchanges) {
        SCOPED_TRACE(testing::Message() << row.what << " (" << row.major << ", " << row.minor << ")");
        storeProperties(row.properties);
        // One dialog serves all failures of a row, so each new failure also shows that the dialog
        // still works after the one before.
        open();
        const bool enabled = m_dialog->isMultiFactorAuthenticationEnabled();
        const QString buttonText = multiFactorButton()->text();
        const std::string stored = storedUser().user_email_address();
        for (const ServerFailure &failure : ServerFailures()) {
            SCOPED_TRACE(failure.name);
            const std::string kind = failure.name;
            // True just for the address reset with a kind of failure that needs a return code to
            // be noticed: its reply has none, so the dialog takes it as success.
            const bool done = failure.needsReturnCode && !row.mailsCode;
            const QString told = QString::fromLatin1(
                kind == "SQLSTATE" && row.mailsCode ? "reply could not be read" : failure.told);
            // Read anew for each failure, since a reply taken as success has changed the field and
            // the registry, and the next failure has to leave them at that.
            const QString address = addressField()->text();
            const std::string registered = Registry::instance().getUser().user_email_address();
            // Bound to the opcode, so in the reset row the verify request before it still succeeds
            // and the code box opens.
            failure.failNext(m_server, row.major);
            ModalDialogHelper helper;
            row.steps(helper);
            // A failure ends in a warning that has to be closed. After a reply taken as done no
            // box follows, and a queued press would be left over.
            if (!done)
                helper.pressButton(QDialogButtonBox::Ok);
            child<QPushButton>(row.button)->click();
            EXPECT_TRUE(helper.waitUntilDone());
            EXPECT_EQ(enabled, m_dialog->isMultiFactorAuthenticationEnabled());
            EXPECT_EQ(buttonText, multiFactorButton()->text());
            EXPECT_EQ(0u, m_dialog->choice().changedBits);
            // Holds for the reply taken as done too: the prepared reply comes in place of the real
            // operation, so the store keeps the old address while field and registry show the new
            // one.
            EXPECT_EQ(stored, storedUser().user_email_address());
            if (row.mailsCode) {
                EXPECT_TRUE(bodiesSent(Ops::ResetUserEmailAddress).empty());
            }
            if (done) {
                EXPECT_EQ(QString::fromLatin1(NewAddress), addressField()->text());
                EXPECT_EQ(NewAddress, Registry::instance().getUser().user_email_address());
                // There is no warning to look at, so the checks below do not apply.
                continue;
            }
            ASSERT_FALSE(helper.seen().isEmpty());
            EXPECT_EQ(QStringLiteral("Warning"), helper.seen().back().title);
            EXPECT_TRUE(helper.seen().back().text.contains(told)) << helper.seen().back().text.toStdString();
            // Goes through every box and not just the last, because a code box that opened before
            // the warning would be wrong as well. The reset row is left out, as its code box opens
            // rightly before the exchange.
            for (const ModalDialogHelper::Seen &seen : helper.seen()) {
                if (row.mailsCode) {
                    EXPECT_FALSE(seen.className.contains(QStringLiteral("QInputDialog")));
                }
            }
            EXPECT_EQ(address, addressField()->text());
            EXPECT_EQ(registered, Registry::instance().getUser().user_email_address());
            // Comes before the next failure is set up and, after the last one, before the flow is
            // tried again.
            recoverFrom(failure);
        }
        // Tried again, the server mails the code and the flow goes on to ask
        // for it, or takes the new address.
        ModalDialogHelper helper;
        row.steps(helper);
        // This time the code box opens; cancelling it ends the flow there and makes it the last
        // box seen.
        if (row.mailsCode)
            helper.pressButton(QStringLiteral("Cancel"));
        child<QPushButton>(row.button)->click();
        EXPECT_TRUE(helper.waitUntilDone());
        if (row.mailsCode) {
            EXPECT_TRUE(helper.seen().back().className.contains(QStringLiteral("QInputDialog")))
                << helper.seen().back().className.toStdString();
        } else {
            // Unlike in the loop above, the operation really runs now, so the store has the new
            // address too.
            EXPECT_EQ(NewAddress, storedUser().user_email_address());
            EXPECT_EQ(QString::fromLatin1(NewAddress), addressField()->text());
        }
    }
}

} // namespace
