// The log-on dialog: fields from the stored network settings, the Options and
// Show-password switches, trimmed getters, and the two reset exchanges run
// end to end against the stand-in server, every modal box answered by the
// shared helper.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "core/lib/linguist.h"
#include "database/lib/dbid.h"
#include "gui/dialog/logondialog.h"
#include "gui/rules/session.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "resetusernamereply3.pb.h"
#include "security/cryptographer.h"
#include "security/pkikeysettings.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/modaldialoghelper.h"
#include "support/standinserver.h"

namespace {

using common::Opcode;

QLineEdit *lineEdit(const QWidget &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
}

QCheckBox *checkBox(const QWidget &dialog, const QString &text)
{
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        if (box->text() == text)
            return box;
    return nullptr;
}

// The six network widgets: three labels and three fields.
QList<QWidget *> networkWidgets(const QWidget &dialog)
{
    QList<QWidget *> widgets;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->text() == NetworkDialog::tr("ServerName") ||
            label->text() == NetworkDialog::tr("ServerPort") ||
            label->text() == NetworkDialog::tr("DefaultTimeZone"))
            widgets.append(label);
    widgets.append(lineEdit(dialog, "serverNameLineEdit"));
    widgets.append(dialog.findChild<QSpinBox *>());
    widgets.append(dialog.findChild<QComboBox *>());
    return widgets;
}

} // namespace

class LogonDialogTest : public ClientTest
{
};

TEST_F(LogonDialogTest, FieldsComeFromTheStoredNetworkSettings)
{
    struct Case
    {
        const char *name;
        QVariant serverName, serverPort, defaultTimeZone;
        bool optionsChecked;
        QString serverNameField, serverNameValue;
        int port;
        QString zone;
    };
    const QString newYork = QStringLiteral("America/New_York");
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, true, "", "", 1024, newYork},
        {"blanks only", "  ", 4000, {}, true, "  ", "", 4000, newYork},
        {"server known", "vault.example.org", 80, "Europe/Berlin", false, "vault.example.org",
         "vault.example.org", 1024, "Europe/Berlin"},
        {"highest port", " vault ", 65535, "UTC", false, " vault ", "vault", 65535, "UTC"},
        {"port above range", "vault", 70000, {}, false, "vault", "vault", 1024, newYork},
        {"unknown zone", "vault", 1024, "Mars/Olympus_Mons", false, "vault", "vault", 1024,
         zoneNames().first()},
        {"port not a number", "vault", "many", {}, false, "vault", "vault", 1024, newYork},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeNetworkSettings(c.serverName, c.serverPort, c.defaultTimeZone);
        LogonDialog dialog(nullptr);
        const QList<QWidget *> network = networkWidgets(dialog);
        ASSERT_EQ(network.size(), 6);
        EXPECT_EQ(checkBox(dialog, Linguist::tr("Options"))->isChecked(), c.optionsChecked);
        for (QWidget *widget : network)
            EXPECT_EQ(widget->isHidden(), !c.optionsChecked) << widget->metaObject()->className();
        EXPECT_EQ(dialog.findChild<QSpinBox *>()->value(), c.port);
        EXPECT_EQ(dialog.getServerPort(), c.port);
        EXPECT_EQ(dialog.getServerName(), c.serverNameValue);
        EXPECT_EQ(dialog.getDefaultTimeZone(), c.zone);
        QStringList zones;
        for (int i = 0; i < dialog.findChild<QComboBox *>()->count(); ++i)
            zones.append(dialog.findChild<QComboBox *>()->itemText(i));
        EXPECT_EQ(zones, zoneNames());
        EXPECT_EQ(lineEdit(dialog, "serverNameLineEdit")->text(), c.serverNameField);
        ClientTest::TearDown();
        ClientTest::SetUp();
    }
}

TEST_F(LogonDialogTest, OptionsShowsTheNetworkRowsAndReturnsFocusToTheUserName)
{
    storeNetworkSettings(QStringLiteral("vault.example.org"), 5432, {});
    LogonDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int compactHeight = dialog.height();
    dialog.setFocusServerName();
    QCheckBox *options = checkBox(dialog, Linguist::tr("Options"));
    ASSERT_NE(options, nullptr);

    options->click();
    for (QWidget *widget : networkWidgets(dialog))
        EXPECT_TRUE(widget->isVisible()) << widget->metaObject()->className();
    EXPECT_EQ(dialog.focusWidget(), lineEdit(dialog, "userNameLineEdit"));
    QTest::qWait(20);
    EXPECT_GT(dialog.height(), compactHeight);

    options->click();
    for (QWidget *widget : networkWidgets(dialog))
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    // Hidden fields still give the stored values.
    EXPECT_EQ(dialog.getServerName(), QStringLiteral("vault.example.org"));
    EXPECT_EQ(dialog.getServerPort(), 5432);
}

// Both links are reached from the user name with Tab alone, and take the
// keys that follow a link.
TEST_F(LogonDialogTest, TabReachesBothLinks)
{
    LogonDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    QList<QLabel *> links;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("<a href")))
            links.append(label);
    ASSERT_EQ(links.size(), 2);
    lineEdit(dialog, "userNameLineEdit")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), lineEdit(dialog, "userNameLineEdit"));
    QList<QWidget *> reached;
    for (int presses = 0; presses < 30 && QApplication::focusWidget() != nullptr; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    for (QLabel *link : links) {
        SCOPED_TRACE(link->text().toStdString());
        EXPECT_TRUE(reached.contains(link));
        EXPECT_TRUE(link->textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard));
    }
}

TEST_F(LogonDialogTest, ShowPasswordSwitchesTheEchoModeAndGettersTrim)
{
    LogonDialog dialog(nullptr);
    QLineEdit *password = lineEdit(dialog, "userPasswordLineEdit");
    QLineEdit *userName = lineEdit(dialog, "userNameLineEdit");
    ASSERT_NE(password, nullptr);
    ASSERT_NE(userName, nullptr);
    QCheckBox *showPassword = checkBox(dialog, Linguist::tr("ShowPassword"));
    ASSERT_NE(showPassword, nullptr);
    EXPECT_FALSE(showPassword->isChecked());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    showPassword->click();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    showPassword->click();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    QTest::keyClicks(userName, QStringLiteral("  jdoe "));
    QTest::keyClicks(password, QStringLiteral(" secret words "));
    EXPECT_EQ(dialog.getUserName(), QStringLiteral("jdoe"));
    EXPECT_EQ(dialog.getUserPassword(), QStringLiteral("secret words"));
    dialog.clear();
    EXPECT_TRUE(userName->text().isEmpty());
    EXPECT_TRUE(password->text().isEmpty());
}

TEST_F(LogonDialogTest, ReturnMovesOnOnlyWhereTheFilterIsInstalled)
{
    LogonDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *userName = lineEdit(dialog, "userNameLineEdit");
    userName->setFocus();
    // Not installed by the dialog: Return activates OK.
    QTest::keyClick(userName, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    LogonDialog filtered(nullptr);
    filtered.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&filtered));
    QLineEdit *name = lineEdit(filtered, "userNameLineEdit");
    name->installEventFilter(&filtered);
    filtered.activateWindow();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(filtered.isVisible());
    EXPECT_NE(filtered.focusWidget(), name);
}

TEST_F(LogonDialogTest, ShowsTheEnglishTexts)
{
    SKIP_WITHOUT_ENGLISH_TEXTS();
    LogonDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Log On"));
    EXPECT_GE(dialog.minimumWidth(), 250);
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    for (const char *text :
         {"User name:", "User password:", "Server name:", "Server port:", "Default time zone:",
          "<a href='#'>Forgot user name?</a>", "<a href='#'>Forgot user password?</a>"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
    for (const char *text : {"Show password", "Options"})
        EXPECT_NE(checkBox(dialog, QString::fromLatin1(text)), nullptr) << text;
}

// The reset exchanges against the stand-in server.
class LogonDialogResetTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        storeNetworkSettings(QStringLiteral("127.0.0.1"), m_server.port(), {});
    }

    // Names the stand-in in the dialog's own fields, as a user would, so the
    // run does not hang on settings that another test program may be
    // rewriting at the same moment.
    void pointAtStandIn(LogonDialog &dialog) const
    {
        dialog.findChild<QLineEdit *>(QStringLiteral("serverNameLineEdit"))
            ->setText(QStringLiteral("127.0.0.1"));
        dialog.findChild<QSpinBox *>()->setValue(m_server.port());
    }

    // Queues the e-mail address and the Yes to the question.
    static void answerAddressAndQuestion(ModalDialogHelper &helper, const QString &address)
    {
        helper.typeText(address).pressButton(Linguist::tr("Ok")).pressButton(QDialogButtonBox::Yes);
    }
    void answerAddressAndQuestion(const QString &address) { answerAddressAndQuestion(m_helper, address); }

    static void answerCode(ModalDialogHelper &helper, const QString &code)
    {
        helper.typeText(code).pressButton(Linguist::tr("Ok"));
    }
    void answerCode(const QString &code) { answerCode(m_helper, code); }

    static void answerNewValue(ModalDialogHelper &helper, const QString &value, const QString &confirmation)
    {
        helper.typeText(value, QStringLiteral("valueLineEdit"))
            .typeText(confirmation, QStringLiteral("confirmationLineEdit"))
            .pressButton(Linguist::tr("Ok"));
    }
    void answerNewValue(const QString &value, const QString &confirmation)
    {
        answerNewValue(m_helper, value, confirmation);
    }

    // The last message box of the run: its text, after pressing OK on it.
    void answerLastBox() { m_helper.pressButton(QDialogButtonBox::Ok); }

    // Follows one of the two links; true when every queued answer was used.
    bool runReset(LogonDialog &dialog, bool password)
    {
        if (password)
            dialog.forgotPassword(QString());
        else
            dialog.forgotUserName(QString());
        return m_helper.waitUntilDone();
    }

    QString lastText() const { return m_helper.seen().isEmpty() ? QString() : m_helper.seen().last().text; }

    ModalDialogHelper m_helper;
};

TEST_F(LogonDialogResetTest, PasswordResetSendsTheProtectedNewPassword)
{
    LogonDialog dialog(nullptr);
    pointAtStandIn(dialog);
    const QString code = QString::fromStdString(m_account->passwordResetCode());
    // The code typed with blanks before, between and after its characters.
    answerAddressAndQuestion(QStringLiteral("jane.doe@example.org"));
    answerCode(QStringLiteral(" ") + code.left(3) + QStringLiteral(" \t") + code.mid(3) +
               QStringLiteral(" "));
    answerNewValue(QStringLiteral(" new secret "), QStringLiteral(" new secret "));
    answerLastBox();
    dialog.forgotPassword(QString());
    ASSERT_TRUE(m_helper.waitUntilDone());

    EXPECT_EQ(m_helper.seen().last().title, Linguist::tr("ResetPasswordConfirmationWindowTitle"));
    EXPECT_EQ(lastText(), Linguist::tr("ResetPasswordConfirmationText"));
    EXPECT_EQ(majorOpcodes(), (std::vector<std::int32_t>{73, 35}));
    const StandInAccount::Seen seen = m_account->seen();
    EXPECT_EQ(seen.emailAddress, "jane.doe@example.org");
    EXPECT_EQ(seen.resetCode, m_account->passwordResetCode());
    // The trimmed password, hashed and encoded.
    ASSERT_EQ(seen.newPasswordRecord.size(), 64u);
    const Cryptographer &cryptographer = *Cryptographer::instance();
    EXPECT_TRUE(
        cryptographer.decodePassword(cryptographer.hashPassword("new secret"), seen.newPasswordRecord));
    // The dialog is left as it was.
    EXPECT_TRUE(dialog.getUserName().isEmpty());
    EXPECT_TRUE(dialog.getUserPassword().isEmpty());
}

TEST_F(LogonDialogResetTest, UserNameResetSendsTheHashedNewUserName)
{
    LogonDialog dialog(nullptr);
    pointAtStandIn(dialog);
    answerAddressAndQuestion(QStringLiteral("jane.doe@example.org"));
    answerCode(QString::fromStdString(m_account->userNameResetCode()));
    answerNewValue(QStringLiteral("janedoe2"), QStringLiteral("janedoe2"));
    answerLastBox();
    dialog.forgotUserName(QString());
    ASSERT_TRUE(m_helper.waitUntilDone());

    EXPECT_EQ(m_helper.seen().last().title, Linguist::tr("ResetUserNameConfirmationWindowTitle"));
    EXPECT_EQ(lastText(), Linguist::tr("ResetUserNameConfirmationText"));
    EXPECT_EQ(majorOpcodes(), (std::vector<std::int32_t>{75, 37}));
    EXPECT_EQ(m_account->seen().newUserNameHash, Cryptographer::instance()->hashUserName("janedoe2"));
}

// The next log-on is with the new user name: the dialog shows it in place of
// the one typed before and says so to whoever opened it; a reset the server
// did not make, or one of the password, leaves the name as it was.
TEST_F(LogonDialogResetTest, AUserNameResetOffersTheNewName)
{
    const struct
    {
        const char *what;
        bool password;
        bool rightCode;
        QString shown;
    } cases[] = {
        {"user name reset", false, true, QStringLiteral("janedoe2")},
        {"user name not reset", false, false, QStringLiteral("olddoe")},
        {"password reset", true, true, QStringLiteral("olddoe")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LogonDialog dialog(nullptr);
        pointAtStandIn(dialog);
        dialog.setUserName(QStringLiteral("olddoe"));
        QStringList offered;
        QObject::connect(&dialog, &LogonDialog::userNameOffered,
                         [&offered](const QString &userName) { offered << userName; });
        answerAddressAndQuestion(QStringLiteral("jane.doe@example.org"));
        const std::string code = c.password ? m_account->passwordResetCode() : m_account->userNameResetCode();
        answerCode(QString::fromStdString(c.rightCode ? code : code + "9"));
        if (c.rightCode)
            answerNewValue(QStringLiteral("janedoe2"), QStringLiteral("janedoe2"));
        answerLastBox();
        EXPECT_TRUE(runReset(dialog, c.password));
        EXPECT_EQ(dialog.getUserName(), c.shown);
        EXPECT_EQ(offered, c.shown == QStringLiteral("olddoe") ? QStringList() : QStringList(c.shown));
    }
}

// A reset is an exchange of its own with the dialog's server: not under a
// session the server forgot (it could not read it), and the server the
// client's windows talk to stays theirs.
TEST_F(LogonDialogResetTest, AResetAfterARestartIsDoneAndRepointsNothing)
{
    for (const bool password : {true, false}) {
        SCOPED_TRACE(password ? "password" : "user name");
        logOn();
        m_server.endEverySession();
        session::pointAtServer(QStringLiteral("windows.example"), 4000, QString::fromLatin1(DefaultTimeZone));
        const int sessionId = MessageDispatcher::getSessionId();
        std::array<unsigned char, 16> key{};
        std::memcpy(key.data(), Cryptographer::instance()->getEkey(), key.size());
        const std::size_t sentBefore = m_server.requests().size();

        LogonDialog dialog(nullptr);
        pointAtStandIn(dialog);
        answerAddressAndQuestion(QStringLiteral("jane.doe@example.org"));
        answerCode(QString::fromStdString(password ? m_account->passwordResetCode()
                                                   : m_account->userNameResetCode()));
        answerNewValue(QStringLiteral("janedoe2x"), QStringLiteral("janedoe2x"));
        answerLastBox();
        ASSERT_TRUE(runReset(dialog, password));
        EXPECT_EQ(lastText(),
                  Linguist::tr(password ? "ResetPasswordConfirmationText" : "ResetUserNameConfirmationText"));

        const std::vector<StandInServer::Received> sent = m_server.requests();
        ASSERT_EQ(sentBefore + 2, sent.size());
        for (std::size_t i = sentBefore; i < sent.size(); ++i) {
            EXPECT_EQ(DbId::m_NullId, sent[i].field(StandInServer::SessionId));
            EXPECT_TRUE(sent[i].decrypted);
        }
        EXPECT_EQ("windows.example", MessageDispatcher::getServerName());
        EXPECT_EQ(4000, MessageDispatcher::getServerPort());
        EXPECT_EQ(sessionId, MessageDispatcher::getSessionId());
        EXPECT_EQ(0, std::memcmp(key.data(), Cryptographer::instance()->getEkey(), key.size()));
    }
}

TEST_F(LogonDialogResetTest, WrongCodeIsRefusedAndNothingMoreIsSent)
{
    struct Case
    {
        const char *name;
        bool password;
        QString code;
    };
    // Case counts: the stand-in's codes are lower case.
    const Case cases[] = {
        {"password, other case", true, QString::fromStdString(m_account->passwordResetCode()).toUpper()},
        {"password, user-name code", true, QString::fromStdString(m_account->userNameResetCode())},
        {"user name, other case", false, QString::fromStdString(m_account->userNameResetCode()).toUpper()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogonDialog dialog(nullptr);
        pointAtStandIn(dialog);
        const std::size_t before = m_server.requests().size();
        answerAddressAndQuestion(QStringLiteral("jane.doe@example.org"));
        answerCode(c.code);
        answerLastBox();
        ASSERT_TRUE(runReset(dialog, c.password));
        EXPECT_EQ(lastText(), c.password ? LogonDialog::tr("InvalidPasswordResetAuthorizationCode")
                                         : LogonDialog::tr("InvalidUserNameResetAuthorizationCode"));
        EXPECT_EQ(m_server.requests().size(), before + 1); // the verify step only
    }
}

TEST_F(LogonDialogResetTest, EmailAddressIsCheckedBeforeAnythingIsSent)
{
    LogonDialog dialog(nullptr);
    pointAtStandIn(dialog);
    // Upper-case letters and blanks are refused as they are typed; what is
    // left when OK is pressed is incomplete.
    m_helper.typeText(QStringLiteral("JANE DOE"))
        .run(
            [](QWidget *modal) {
                QLineEdit *edit = modal->findChild<QLineEdit *>();
                ASSERT_NE(edit, nullptr);
                EXPECT_TRUE(edit->text().isEmpty()) << edit->text().toStdString();
                QTest::keyClicks(edit, QStringLiteral("jane.doe@"));
                EXPECT_EQ(edit->text(), QStringLiteral("jane.doe@"));
            },
            QStringLiteral("check the e-mail field"))
        .pressButton(Linguist::tr("Ok"));
    answerLastBox();
    dialog.forgotPassword(QString());
    ASSERT_TRUE(m_helper.waitUntilDone());
    EXPECT_EQ(m_helper.seen().last().title, Linguist::tr("InvalidEmailAddress"));
    EXPECT_EQ(lastText(), Linguist::tr("InvalidEmailAddressEntered"));
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(LogonDialogResetTest, MissingServerNameIsTheOnlyWarning)
{
    QSettings settings;
    settings.remove(QStringLiteral("NetworkSettings"));
    settings.sync();
    LogonDialog dialog(nullptr);
    dialog.findChild<QLineEdit *>(QStringLiteral("serverNameLineEdit"))->clear();
    answerLastBox();
    dialog.forgotUserName(QString());
    ASSERT_TRUE(m_helper.waitUntilDone());
    ASSERT_EQ(m_helper.seen().size(), 1);
    EXPECT_EQ(lastText(), Linguist::tr("InvalidServerName"));
    EXPECT_TRUE(m_server.requests().empty());
}

// Every ending of the verify step is told to the user, for both resets. Each
// case gets a stand-in of its own, since a case changes what it answers.
struct VerifyEnding
{
    enum class Server
    {
        AsItIs,
        Echoes,        // does not serve resets: sends the request back
        Refuses,       // answers with the error pair below
        ResetsAtOnce,  // drops the connection on the first bytes
        CutsTheHeader, // closes after 79 bytes of the reply header
    };

    const char *name;
    bool password;
    const char *address;
    Server server;
    std::int32_t major;
    std::int32_t minor;
    const char *expectedKey; // in the log-on dialog's context
    // The failure's own words after the dialog's sentence; null for none. A
    // minor code of 1 in a header is the protocol's "no error", read as 0.
    const char *detail;
};

void PrintTo(const VerifyEnding &ending, std::ostream *out)
{
    *out << ending.name;
}

class LogonDialogVerifyEndingTest
    : public LogonDialogResetTest
    , public ::testing::WithParamInterface<VerifyEnding>
{
};

TEST_P(LogonDialogVerifyEndingTest, IsShown)
{
    const VerifyEnding &c = GetParam();
    const std::int32_t opcode = c.password ? 73 : 75;
    switch (c.server) {
    case VerifyEnding::Server::AsItIs:
        break;
    case VerifyEnding::Server::Echoes:
        m_server.setHandler(opcode, [](const std::string &body, const StandInServer::Received &) {
            return StandInServer::Reply{0, 0, body};
        });
        break;
    case VerifyEnding::Server::Refuses:
        m_server.setHandler(opcode, [c](const std::string &, const StandInServer::Received &) {
            return StandInServer::Reply{c.major, c.minor, std::string()};
        });
        break;
    case VerifyEnding::Server::ResetsAtOnce:
        m_server.setMisbehaviour(StandInServer::Misbehaviour::ResetOnFirstBytes);
        break;
    case VerifyEnding::Server::CutsTheHeader:
        m_server.setMisbehaviour(StandInServer::Misbehaviour::CloseAfter79HeaderBytes);
        break;
    }
    LogonDialog dialog(nullptr);
    pointAtStandIn(dialog);
    answerAddressAndQuestion(QString::fromLatin1(c.address));
    answerLastBox();
    ASSERT_TRUE(runReset(dialog, c.password));
    // The e-mail dialog twice (type, OK), the question, the outcome.
    EXPECT_EQ(m_helper.seen().size(), 4);
    EXPECT_EQ(m_helper.seen().last().title, Linguist::tr("Warning"));
    if (c.detail == nullptr) {
        EXPECT_EQ(lastText(), LogonDialog::tr(c.expectedKey));
    } else {
        EXPECT_TRUE(lastText().startsWith(LogonDialog::tr(c.expectedKey) + QStringLiteral("\n\n")))
            << lastText().toStdString();
        EXPECT_TRUE(lastText().contains(QString::fromLatin1(c.detail))) << lastText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnding, LogonDialogVerifyEndingTest,
    ::testing::Values(VerifyEnding{"PasswordUnknownAddress", true, "someone.else@example.org",
                                   VerifyEnding::Server::AsItIs, 0, 0, "ResetNotServed", nullptr},
                      VerifyEnding{"PasswordServerWithoutResets", true, "jane.doe@example.org",
                                   VerifyEnding::Server::Echoes, 0, 0, "ResetNotServed", nullptr},
                      VerifyEnding{"UserNameServerWithoutResets", false, "jane.doe@example.org",
                                   VerifyEnding::Server::Echoes, 0, 0, "ResetNotServed", nullptr},
                      VerifyEnding{"PasswordRefused", true, "jane.doe@example.org",
                                   VerifyEnding::Server::Refuses, 92, 1, "ResetPasswordFailed",
                                   "(major error code 92, minor error code 0)"},
                      VerifyEnding{"UserNameRefused", false, "jane.doe@example.org",
                                   VerifyEnding::Server::Refuses, 3, 1, "ResetUserNameFailed",
                                   "(major error code 3, minor error code 0)"},
                      VerifyEnding{"PasswordNoReply", true, "jane.doe@example.org",
                                   VerifyEnding::Server::ResetsAtOnce, 0, 0, "ResetNoReply", nullptr},
                      VerifyEnding{"UserNameNoReply", false, "jane.doe@example.org",
                                   VerifyEnding::Server::CutsTheHeader, 0, 0, "ResetNoReply", nullptr}),
    [](const ::testing::TestParamInfo<VerifyEnding> &info) { return std::string(info.param.name); });

// Without key files nothing can be protected: the user is told what to
// configure, and nothing is sent.
TEST_F(LogonDialogResetTest, MissingKeyFilesAreNamedAndNothingIsSent)
{
    qunsetenv(PkiKeySettings::ClientPrivateKeyFileVariable);
    qunsetenv(PkiKeySettings::ServerPublicKeyFileVariable);
    LogonDialog dialog(nullptr);
    pointAtStandIn(dialog);
    answerAddressAndQuestion(QStringLiteral("jane.doe@example.org"));
    answerLastBox();
    dialog.forgotUserName(QString());
    ASSERT_TRUE(m_helper.waitUntilDone());
    for (const char *name :
         {PkiKeySettings::ClientPrivateKeyFileVariable, PkiKeySettings::ServerPublicKeyFileVariable,
          PkiKeySettings::ClientPrivateKeyFileSetting, PkiKeySettings::ServerPublicKeyFileSetting})
        EXPECT_TRUE(lastText().contains(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(m_server.requests().empty());
}

// Only a reply that says the reset was done is reported as done.
TEST_F(LogonDialogResetTest, ResetReportsSuccessOnlyWhenTheServerSaysSo)
{
    struct Case
    {
        const char *name;
        bool password;
        std::int32_t majorErcode, minorErcode;
        std::string body;
        QString expectedText;
        // The failure's own words after the dialog's sentence; empty for none.
        // A minor code of 1 in a header is the protocol's "no error", read as 0.
        QString detail;
    };
    vuka::data::ResetUserNameReply taken;
    taken.mutable_sql_diag_rec()->set_sqls("23505");
    vuka::data::ResetUserNameReply otherFailure;
    otherFailure.mutable_sql_diag_rec()->set_sqls("08006");
    otherFailure.mutable_sql_diag_rec()->set_sqlc(1);
    const Case cases[] = {
        {"password, error pair", true, 4, 1, "", LogonDialog::tr("ResetPasswordFailed"),
         QStringLiteral("(major error code 4, minor error code 0)")},
        {"password, body that does not parse", true, 0, 0, "\xff\xff\xff",
         LogonDialog::tr("ResetPasswordFailed"), QStringLiteral("reply could not be read")},
        {"user name, taken", false, 4, 1, taken.SerializeAsString(),
         LogonDialog::tr("SetUserNameErrUniqueViolation"), QString()},
        {"user name, other diagnostic", false, 0, 0, otherFailure.SerializeAsString(),
         LogonDialog::tr("ResetUserNameFailed"), QStringLiteral("refused the request")},
        {"user name, error pair", false, 90, 1, "", LogonDialog::tr("ResetUserNameFailed"),
         QStringLiteral("(major error code 90, minor error code 0)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StandInServer::Reply reply{c.majorErcode, c.minorErcode, c.body};
        m_server.setHandler(c.password ? 35 : 37,
                            [reply](const std::string &, const StandInServer::Received &) { return reply; });
        LogonDialog dialog(nullptr);
        pointAtStandIn(dialog);
        answerAddressAndQuestion(QStringLiteral("jane.doe@example.org"));
        answerCode(QString::fromStdString(c.password ? m_account->passwordResetCode()
                                                     : m_account->userNameResetCode()));
        answerNewValue(QStringLiteral("janedoe2x"), QStringLiteral("janedoe2x"));
        answerLastBox();
        ASSERT_TRUE(runReset(dialog, c.password));
        EXPECT_EQ(m_helper.seen().last().title, Linguist::tr("Warning"));
        if (c.detail.isEmpty()) {
            EXPECT_EQ(lastText(), c.expectedText);
        } else {
            EXPECT_TRUE(lastText().startsWith(c.expectedText + QStringLiteral("\n\n")))
                << lastText().toStdString();
            EXPECT_TRUE(lastText().contains(c.detail)) << lastText().toStdString();
        }
    }
}

// The four exchanges of the two resets. A verify step's reply carries the
// protected code and no diagnostic record; of the reset steps' replies, the
// password's has no field at all and the user name's a diagnostic record.
struct ResetExchange
{
    common::Opcode major;
    common::Opcode minor;
    const char *what;
    bool password;
    bool verifies;
};

const ResetExchange ResetExchanges[] = {
    {Opcode::VerifyPasswordReset, Opcode::Default, "password, verify", true, true},
    {Opcode::ResetPassword, Opcode::Default, "password, reset", true, false},
    {Opcode::VerifyUserNameReset, Opcode::Default, "user name, verify", false, true},
    {Opcode::ResetUserName, Opcode::Default, "user name, reset", false, false},
};

// What the user is told at the end of a run whose step failed this way: the
// dialog's own sentence, then the failure's words where they say more. An
// empty reply, or one whose only field is no code, holds no code for a
// verify step; for a reset step without a return code it is done.
struct ResetTold
{
    bool done;
    QString lead;
    QString detail;
};

ResetTold resetTold(const ResetExchange &row, const ServerFailure &failure)
{
    const std::string kind = failure.name;
    const QString failed = LogonDialog::tr(row.password ? "ResetPasswordFailed" : "ResetUserNameFailed");
    if (kind == "no reply")
        return {false, LogonDialog::tr("ResetNoReply"), QString()};
    if (row.verifies && (kind == "SQLSTATE" || failure.needsReturnCode))
        return {false, LogonDialog::tr("ResetNotServed"), QString()};
    if (!row.verifies && (failure.needsReturnCode || (kind == "SQLSTATE" && row.password)))
        return {true, QString(), QString()};
    // Before a log-on there is no session to end: the server could not read
    // the request, and says so by its error pair.
    if (kind == "session forgotten")
        return {false, failed, QStringLiteral("(major error code 81")};
    return {false, failed, QString::fromLatin1(failure.told)};
}

// Every way the server can fail a step of a reset is told, with the dialog's
// own sentence first; the user's typed name stays in the dialog unless its
// reset was done, and the same reset run again against a healthy server is
// done.
TEST_F(LogonDialogResetTest, AStepTheServerFailedIsToldAndTheResetCanBeRunAgain)
{
    int run = 0;
    for (const ResetExchange &row : ResetExchanges) {
        for (const ServerFailure &failure : ServerFailures()) {
            SCOPED_TRACE(testing::Message()
                         << row.what << " (" << row.major << ", " << row.minor << "), " << failure.name);
            const ResetTold told = resetTold(row, failure);
            LogonDialog dialog(nullptr);
            pointAtStandIn(dialog);
            lineEdit(dialog, "userNameLineEdit")->setText(QStringLiteral("jdoe"));
            // The whole run, or up to the failed verify step.
            const auto runOnce = [&](ModalDialogHelper &helper, bool whole) {
                const QString newName = QStringLiteral("janedoe%1").arg(++run);
                answerAddressAndQuestion(helper, QStringLiteral("jane.doe@example.org"));
                if (whole) {
                    answerCode(helper, QString::fromStdString(row.password ? m_account->passwordResetCode()
                                                                           : m_account->userNameResetCode()));
                    answerNewValue(helper, newName, newName);
                }
                helper.pressButton(QDialogButtonBox::Ok);
                if (row.password)
                    dialog.forgotPassword(QString());
                else
                    dialog.forgotUserName(QString());
                EXPECT_TRUE(helper.waitUntilDone());
            };
            const QString confirmation = Linguist::tr(row.password ? "ResetPasswordConfirmationText"
                                                                   : "ResetUserNameConfirmationText");

            failure.failNext(m_server, row.major);
            {
                // Gone before the second run: a helper with no steps left takes
                // the next run's first dialog for a stray once it waits long.
                ModalDialogHelper failed;
                runOnce(failed, !row.verifies);
                ASSERT_FALSE(failed.seen().isEmpty());
                const ModalDialogHelper::Seen &end = failed.seen().last();
                if (told.done) {
                    EXPECT_EQ(end.text, confirmation);
                } else {
                    EXPECT_EQ(end.title, Linguist::tr("Warning"));
                    EXPECT_TRUE(end.text.startsWith(told.lead)) << end.text.toStdString();
                    EXPECT_TRUE(end.text.contains(told.detail)) << end.text.toStdString();
                    EXPECT_NE(end.text, confirmation);
                }
            }
            // A user name reset that was done offers the new name instead.
            EXPECT_EQ(dialog.getUserName(), told.done && !row.password ? QStringLiteral("janedoe%1").arg(run)
                                                                       : QStringLiteral("jdoe"));

            ModalDialogHelper again;
            runOnce(again, true);
            ASSERT_FALSE(again.seen().isEmpty());
            EXPECT_EQ(again.seen().last().text, confirmation);
        }
    }
}

TEST_F(LogonDialogResetTest, ResetStepWithoutACompleteReplySaysSo)
{
    LogonDialog dialog(nullptr);
    pointAtStandIn(dialog);
    answerAddressAndQuestion(QStringLiteral("jane.doe@example.org"));
    answerCode(QString::fromStdString(m_account->passwordResetCode()));
    m_helper.typeText(QStringLiteral("new secret"), QStringLiteral("valueLineEdit"))
        .typeText(QStringLiteral("new secret"), QStringLiteral("confirmationLineEdit"))
        .run(
            [this](QWidget *modal) {
                m_server.setMisbehaviour(StandInServer::Misbehaviour::CloseAfter79HeaderBytes);
                for (QPushButton *button : modal->findChildren<QPushButton *>())
                    if (button->text() == Linguist::tr("Ok"))
                        button->click();
            },
            QStringLiteral("break the server, then OK"));
    answerLastBox();
    dialog.forgotPassword(QString());
    ASSERT_TRUE(m_helper.waitUntilDone());
    EXPECT_EQ(lastText(), LogonDialog::tr("ResetNoReply"));
}
