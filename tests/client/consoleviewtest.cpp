// The console against the stand-in server, joined to the real buses: log-on
// with and without the second factor, every refusal and error text, the
// personal words loaded and stored, log-off and the log pane. Modal boxes are
// answered by the shared helper, as a user would.
#include "product/client/view/consoleview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWizard>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "authenticateuserreply3.pb.h"
#include "consolewindowtest.h"
#include "core/lib/dictionaryentry.h"
#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/networksettings.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/lib/spellchecker.h"
#include "database/lib/dbid.h"
#include "gui/dialog/logondialog.h"
#include "gui/rules/textdoor.h"
#include "gui/text/picturedirectoriesdialog.h"
#include "insertdictionaryrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "pinnedclock.h"
#include "product/client/applicationcomponent.h"
#include "product/client/manager/connectviewtocomponent.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/wizard/restoredocumentwizard.h"
#include "schema/sqlstate.h"
#include "security/cryptographer.h"
#include "security/pkikeysettings.h"
#include "selectdictionaryrequest3.pb.h"
#include "support/acelogrecorder.h"
#include "support/client/clocktick.h"
#include "support/client/serverfailures.h"
#include "support/client/standintest.h"
#include "support/modaldialoghelper.h"
#include "support/refusingport.h"
#include "support/scopedenvironment.h"
#include "support/scriptedpeer.h"
#include "support/standinoperations.h"
#include "support/wizarddriver.h"
#include "updatedocumentrequest3.pb.h"
#include "updateuserrequest3.pb.h"
#include "verifymultifactorauthenticationauthcoderequest3.pb.h"

namespace {

using common::Opcode;

const QString Authenticated = QStringLiteral("You have been successfully authenticated.");

class ConsoleViewTest : public ConsoleWindowTest
{
protected:
    void SetUp() override
    {
        ConsoleWindowTest::SetUp();
        m_account->setLogOnValue("user_properties", "0");
    }

    bool logOn(const std::string &password = Password) { return logOnAt(m_server.port(), password); }
    bool logOnAt(int port, const std::string &password = Password)
    {
        return m_console->logOnWithNamePassword(QString::fromLatin1(UserName),
                                                QString::fromStdString(password), QStringLiteral("127.0.0.1"),
                                                port, QStringLiteral("America/New_York"));
    }

    QAction *action(const QString &text) const
    {
        for (QAction *candidate : m_console->findChildren<QAction *>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    }

    bool loggedOn() const { return m_console->getMode() == m_console->loggedOnMode(); }

    // Logs on from the application's main loop and returns the loop's exit
    // code once the log-on has ended it, or 99 when it still runs after ten
    // seconds.
    int runLogOnToTheEnd()
    {
        QTimer::singleShot(0, m_console, [this] { logOn(); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        return modal::RunMainLoop();
    }

    // Logs on from the application's main loop, which goes on after the
    // log-on unless the log-on ended it: LogOnReturned when it went on,
    // otherwise the status the log-on ended it with.
    static constexpr int LogOnReturned = 7;
    int runLogOnInTheMainLoop()
    {
        QTimer::singleShot(0, m_console, [this] {
            logOn();
            QTimer::singleShot(0, [] { QCoreApplication::exit(LogOnReturned); });
        });
        return modal::RunMainLoop();
    }

    // Answers the log-on with a reply of these flags and this error pair.
    void answerLogOnWith(bool nameFound, bool passwordDecoded, bool sessionInserted, int majorErcode,
                         int minorErcode)
    {
        m_server.setHandler(3, [=](const std::string &, const StandInServer::Received &) {
            vuka::data::AuthenticateUserReply reply;
            reply.set_user_name_found(nameFound);
            reply.set_user_password_decoded(passwordDecoded);
            reply.set_user_session_inserted(sessionInserted);
            return StandInServer::Reply{majorErcode, minorErcode, reply.SerializeAsString()};
        });
    }

    // In the options dialog, switches multi-factor authentication on with the
    // mailed code; the dialog's own Save or Cancel is the caller's.
    static ModalDialogHelper &switchSecondFactorOn(ModalDialogHelper &helper)
    {
        return helper
            .run([](QWidget *modal) {
                // Clicked after this step returns, so that the helper answers the flow's boxes.
                QTimer::singleShot(0,
                                   modal->findChild<QPushButton *>(QStringLiteral("multiFactorPushButton")),
                                   &QPushButton::click);
            })
            .pressButton(QStringLiteral("Proceed"))
            .run([](QWidget *modal) {
                static_cast<QInputDialog *>(modal)->setTextValue(
                    QString::fromLatin1(StandInOperations::EnableMultiFactorAuthenticationCode));
            })
            .pressButton(QStringLiteral("OK"));
    }

    // Finishes the restore wizard with the deleted "Travel notes" chosen.
    static void restoreTravelNotes(ModalDialogHelper &helper)
    {
        helper.run([](QWidget *modal) {
            auto *wizard = static_cast<QWizard *>(modal);
            WizardDriver driver(wizard);
            ASSERT_TRUE(driver.next());
            auto *table = wizard->findChild<QTableWidget *>(QStringLiteral("documentsTableWidget"));
            ASSERT_NE(nullptr, table);
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 0)->text() == QStringLiteral("Travel notes"))
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                      table->visualItemRect(table->item(row, 0)).center());
            ASSERT_TRUE(driver.next());
            ASSERT_TRUE(driver.finish());
        });
    }

    // An editor of the Budget document, joined to the buses, with this text
    // typed at its end and not saved.
    QPointer<DocumentEditorView> editBudget(const QString &typed)
    {
        const auto budget =
            m_store.find<vuka::data::Document>(StandInStore::key(StandInDemoData::BudgetDocumentId));
        EXPECT_TRUE(budget);
        if (!budget)
            return nullptr;
        const QPointer<DocumentEditorView> editor = new DocumentEditorView(*budget, nullptr);
        EXPECT_TRUE(ConnectViewToComponent(m_component.get(), editor));
        editor->show();
        editor->getEditor()->moveCursor(QTextCursor::End);
        editor->getEditor()->insertPlainText(typed);
        return editor;
    }

    // The server restarts, and a request of the client finds that out, as
    // the console hears.
    void forgetSession()
    {
        m_account->restart();
        MessageDispatcher failed(Opcode::SelectUser, 1, std::string("\x08\x2a", 2));
        failed.dispatch();
        QCoreApplication::processEvents();
    }

    // A log-on of the same user after a restart that fails in one of the ways
    // a user meets: it leaves no session, and the windows waiting.
    struct FailedAttempt
    {
        const char *name;
        void (*fail)(ConsoleViewTest &test);
    };
    static const std::vector<FailedAttempt> &failedAttempts()
    {
        static const std::vector<FailedAttempt> attempts = {
            {"mistyped password", [](ConsoleViewTest &test) { EXPECT_TRUE(test.logOn("mistyped")); }},
            {"third wrong code",
             [](ConsoleViewTest &test) {
                 test.m_account->setLogOnValue("user_properties", "1");
                 ModalDialogHelper helper;
                 for (int i = 0; i < 3; ++i)
                     helper.pressButton(QDialogButtonBox::Cancel).pressButton(QDialogButtonBox::Ok);
                 EXPECT_TRUE(test.logOn());
                 EXPECT_TRUE(helper.waitUntilDone());
                 test.m_account->setLogOnValue("user_properties", "0");
             }},
            {"session forgotten at the code check",
             [](ConsoleViewTest &test) {
                 test.m_account->setLogOnValue("user_properties", "1");
                 for (const ServerFailure &failure : ServerFailures())
                     if (ForgetsSession(failure))
                         failure.failNext(test.m_server, Opcode::VerifyMultiFactorAuthenticationAuthcode);
                 ModalDialogHelper helper;
                 helper
                     .run([](QWidget *modal) {
                         static_cast<QInputDialog *>(modal)->setTextValue(QStringLiteral("123456"));
                     })
                     .pressButton(QDialogButtonBox::Ok)
                     .pressButton(QDialogButtonBox::Ok);
                 EXPECT_TRUE(test.logOn());
                 EXPECT_TRUE(helper.waitUntilDone());
                 test.m_account->setLogOnValue("user_properties", "0");
             }},
        };
        return attempts;
    }

    // The user's own words as the stand-in's store holds them.
    void storeWords(const std::vector<std::string> &words)
    {
        for (const std::string &word : words) {
            vuka::data::Dictionary entry;
            entry.set_dictionary_user_id(UserId);
            entry.set_dictionary_word(word);
            ASSERT_TRUE(m_store.insert(entry).done()) << word;
        }
    }
    std::vector<std::string> storedWords() const
    {
        std::vector<std::string> words;
        for (const vuka::data::Dictionary &entry : m_store.select<vuka::data::Dictionary>(nullptr))
            words.push_back(entry.dictionary_word());
        return words;
    }
};

// Tests and tools find the console's actions by object name, whatever the
// language; logged off, only what leads to a log-on is enabled.
TEST_F(ConsoleViewTest, ActionsAreFoundByObjectNameWithTheirLoggedOffState)
{
    const struct
    {
        const char *objectName, *text;
        bool enabled;
    } rows[] = {
        {"logOnAction", "Log on...", true},
        {"logOffAction", "Log off...", false},
        {"networkSettingsAction", "Network settings...", true},
        {"viewLogAction", "View Log", false},
        {"aboutAction", "About Brindlex...", true},
        {"userGroupBrowserAction", "My User Groups...", false},
        {"messageBrowserAction", "Message Browser...", false},
        {"documentBrowserAction", "Document Browser...", false},
        {"documentKeysAction", "My Document Keyring...", false},
        {"folderKeysAction", "My Folder Keyring...", false},
        {"pictureDirectoriesAction", "Picture Directories...", false},
        {"restoreDocumentAction", "Restore Document...", false},
        {"resetPasswordAction", "Reset Password...", false},
        {"optionsAction", "Options", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.objectName);
        const QList<QAction *> found =
            m_console->findChildren<QAction *>(QString::fromLatin1(row.objectName));
        ASSERT_EQ(1, found.size());
        EXPECT_EQ(QString::fromLatin1(row.text), found.front()->text());
        EXPECT_EQ(row.enabled, found.front()->isEnabled());
    }
}

TEST_F(ConsoleViewTest, LogOnThroughTheDialogCompletesTheSession)
{
    NetworkSettings settings;
    settings.setServerName(QStringLiteral("127.0.0.1"));
    settings.setServerPort(m_server.port());
    storeWords({"brindlexish", "vukaword"});
    Hunspell *hunspell = SpellChecker::instance().getSpellChecker();
    ASSERT_NE(nullptr, hunspell);
    EXPECT_FALSE(hunspell->spell(std::string("brindlexish")));

    ModalDialogHelper helper;
    helper.typeText(QString::fromLatin1(UserName), QStringLiteral("userNameLineEdit"))
        .typeText(QString::fromLatin1(Password), QStringLiteral("userPasswordLineEdit"))
        .pressButton(Linguist::tr("Ok"));
    m_console->show();
    EXPECT_TRUE(m_console->logOn());
    EXPECT_TRUE(helper.waitUntilDone());

    EXPECT_TRUE(loggedOn());
    EXPECT_EQ(Authenticated, m_console->statusBar()->currentMessage());
    EXPECT_EQ(QStringLiteral("Console [\u2068Jane Q. Doe\u2069 @ 127.0.0.1]"), m_console->windowTitle());
    EXPECT_FALSE(action(QStringLiteral("Log on..."))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("Network settings..."))->isEnabled());
    for (const char *text : {"Log off...", "View Log", "My User Groups...", "Message Browser...",
                             "Document Browser...", "My Document Keyring...", "My Folder Keyring..."}) {
        SCOPED_TRACE(text);
        ASSERT_NE(nullptr, action(QString::fromLatin1(text)));
        EXPECT_TRUE(action(QString::fromLatin1(text))->isEnabled());
    }

    // No code was asked for; the words came after the log-on, for this user.
    EXPECT_TRUE(bodiesSent(72).empty());
    const std::vector<std::string> selects = bodiesSent(39);
    ASSERT_EQ(1u, selects.size());
    vuka::data::SelectDictionaryRequest select;
    ASSERT_TRUE(select.ParseFromString(selects[0]));
    EXPECT_EQ(42, select.dictionary_user_id());
    EXPECT_TRUE(hunspell->spell(std::string("brindlexish")));
    EXPECT_TRUE(hunspell->spell(std::string("vukaword")));
}

// The log-on reply carries every name; an empty middle name is no name.
TEST_F(ConsoleViewTest, TheTitleNamesAUserWithoutAMiddleNameWithOneBlank)
{
    m_account->setLogOnValue("user_middle_name", "");
    ASSERT_TRUE(logOn());
    ASSERT_TRUE(loggedOn());
    EXPECT_EQ(QStringLiteral("Console [\u2068Jane Doe\u2069 @ 127.0.0.1]"), m_console->windowTitle());
}

TEST_F(ConsoleViewTest, RefusalFlagsAreShownInTheStatusBarAndTheConsoleStaysLoggedOff)
{
    const struct
    {
        bool name, password, session;
        const char *expected;
    } cases[] = {
        {false, false, false, "User name not found."},
        {true, false, false, "User password incorrect."},
        {true, true, false, "User session not created."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        answerLogOnWith(c.name, c.password, c.session, 0, 0);
        EXPECT_TRUE(logOn());
        EXPECT_EQ(QString::fromLatin1(c.expected), m_console->statusBar()->currentMessage());
        EXPECT_FALSE(loggedOn());
        EXPECT_EQ(QStringLiteral("Console"), m_console->windowTitle());
    }
}

// Without key files the log-on cannot be protected: the user is told what to
// configure, and nothing goes out.
TEST_F(ConsoleViewTest, MissingKeyFilesAreNamedToTheUserAndNothingIsSent)
{
    qunsetenv(PkiKeySettings::ClientPrivateKeyFileVariable);
    qunsetenv(PkiKeySettings::ServerPublicKeyFileVariable);
    // A server is set: what the log-on lacks is its keys.
    NetworkSettings settings;
    settings.setServerName(QStringLiteral("127.0.0.1"));
    settings.setServerPort(m_server.port());
    ModalDialogHelper helper;
    helper.typeText(QString::fromLatin1(UserName), QStringLiteral("userNameLineEdit"))
        .typeText(QString::fromLatin1(Password), QStringLiteral("userPasswordLineEdit"))
        .pressButton(Linguist::tr("Ok"))
        .pressButton(QDialogButtonBox::Ok);
    m_console->show();
    EXPECT_FALSE(m_console->logOn());
    EXPECT_TRUE(helper.waitUntilDone());

    ASSERT_FALSE(helper.seen().isEmpty());
    const QString text = helper.seen().last().text;
    EXPECT_EQ(QStringLiteral("Warning"), helper.seen().last().title);
    for (const char *name :
         {PkiKeySettings::ClientPrivateKeyFileVariable, PkiKeySettings::ServerPublicKeyFileVariable,
          PkiKeySettings::ClientPrivateKeyFileSetting, PkiKeySettings::ServerPublicKeyFileSetting})
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name << ": " << text.toStdString();
    EXPECT_TRUE(m_server.requests().empty());
    EXPECT_FALSE(loggedOn());
}

// Qt clears a temporary status message when a status tip comes and goes.
TEST_F(ConsoleViewTest, GreetingComesBackAfterAStatusTipWhileLoggedOff)
{
    const QString greeting = QStringLiteral("Log on to access your account.");
    EXPECT_EQ(greeting, m_console->statusBar()->currentMessage());
    for (const QString &tip : {QStringLiteral("Configure your network settings."), QString()}) {
        QStatusTipEvent event(tip);
        QCoreApplication::sendEvent(m_console, &event);
    }
    EXPECT_EQ(greeting, m_console->statusBar()->currentMessage());

    ASSERT_TRUE(logOn());
    ASSERT_TRUE(loggedOn());
    m_console->statusBar()->clearMessage();
    EXPECT_TRUE(m_console->statusBar()->currentMessage().isEmpty());
}

TEST_F(ConsoleViewTest, WrongPasswordIsRefusedAndNothingOfASessionStays)
{
    EXPECT_TRUE(logOn("wrong"));
    EXPECT_EQ(QStringLiteral("User password incorrect."), m_console->statusBar()->currentMessage());
    EXPECT_FALSE(loggedOn());
    EXPECT_FALSE(Registry::instance().getUser().has_user_id());
    EXPECT_TRUE(Cryptographer::instance()->isClear());
}

// Why a log-on did not complete stays in the status bar until the user acts:
// a status tip that comes and goes (the mouse over the Log On button) and
// the time that passes leave it, and the next attempt replaces it.
TEST_F(ConsoleViewTest, ALogOnFailuresWordsStayUntilTheNextAttempt)
{
    const struct
    {
        bool name, password, session;
        const char *shown;
    } cases[] = {
        {true, false, false, "User password incorrect."},
        {false, false, false, "User name not found."},
        {true, true, false, "User session not created."},
    };
    // Each attempt replaces the words of the one before.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        answerLogOnWith(c.name, c.password, c.session, 0, 0);
        ASSERT_TRUE(logOn());
        ASSERT_FALSE(loggedOn());
        EXPECT_EQ(QString::fromLatin1(c.shown), m_console->statusBar()->currentMessage());
        for (const QString &tip : {QStringLiteral("Log on to access your account."), QString()}) {
            QStatusTipEvent event(tip);
            QCoreApplication::sendEvent(m_console, &event);
        }
        QTest::qWait(3000);
        EXPECT_EQ(QString::fromLatin1(c.shown), m_console->statusBar()->currentMessage());
    }
}

// With the three flags set, an error pair still ends the log-on, after its box.
TEST_F(ConsoleViewTest, EveryErrorCodeShowsItsTextAndEndsTheLogOn)
{
    const QString upgrade = QStringLiteral(
        "Please uninstall this version of the program and install the latest version (you can always "
        "download "
        "the latest version of this program from <a href=\"https://brindlex.example/download\">"
        "https://brindlex.example/download</a>).");
    const struct
    {
        int major;
        QMessageBox::Icon icon;
        QString text;
    } cases[] = {
        {3, QMessageBox::Critical, QStringLiteral("Authenticate user database connection error.")},
        {4, QMessageBox::Critical,
         QStringLiteral("Cannot execute a database statement; please contact your Brindlex Administrator.")},
        {5, QMessageBox::Critical, QStringLiteral("Authenticate user database invalid argument error.")},
        {6, QMessageBox::Critical, QStringLiteral("Authenticate user database null pointer error.")},
        {7, QMessageBox::Critical,
         QStringLiteral("Cannot prepare a database statement; please contact your Brindlex Administrator.")},
        {63, QMessageBox::Warning, QStringLiteral("Incorrect password; please try again.")},
        {64, QMessageBox::Critical,
         QStringLiteral("Bad sequence value: please contact your Brindlex Administrator.")},
        {81, QMessageBox::Critical,
         QStringLiteral("Decryption error: please contact your Brindlex Administrator.")},
        {82, QMessageBox::Critical,
         QStringLiteral("Encryption error: please contact your Brindlex Administrator.")},
        {83, QMessageBox::Critical,
         QStringLiteral("Cannot create a session; please contact your Brindlex Administrator.")},
        {85, QMessageBox::Warning, upgrade},
        {86, QMessageBox::Warning, upgrade},
        {92, QMessageBox::Warning, QStringLiteral("Incorrect user name; please try again.")},
        {2, QMessageBox::Critical,
         QStringLiteral(
             "Authentication failed (with major error code 2 and minor error code 7); please contact "
             "your Brindlex Administrator.")},
        // No major error but a minor one: still not a log-on.
        {0, QMessageBox::Critical,
         QStringLiteral(
             "Authentication failed (with major error code 0 and minor error code 7); please contact "
             "your Brindlex Administrator.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.major);
        answerLogOnWith(true, true, true, c.major, 7);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalDialogHelper helper;
        helper.run([&](QWidget *modal) { icon = static_cast<QMessageBox *>(modal)->icon(); })
            .pressButton(QDialogButtonBox::Ok);
        EXPECT_TRUE(logOn());
        EXPECT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(2, helper.seen().size()); // one box, two steps on it
        EXPECT_EQ(QStringLiteral("Authenticate User"), helper.seen()[0].title);
        EXPECT_EQ(c.text, helper.seen()[0].text);
        EXPECT_EQ(c.icon, icon);
        EXPECT_FALSE(loggedOn());
        EXPECT_NE(Authenticated, m_console->statusBar()->currentMessage());
    }
}

TEST_F(ConsoleViewTest, UnreachableServerSaysSoInsteadOfUserNameNotFound)
{
    const RefusingPort refusing;
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    EXPECT_TRUE(logOnAt(refusing.port()));
    EXPECT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(1, helper.seen().size());
    EXPECT_TRUE(helper.seen()[0].text.startsWith(QStringLiteral("No reply was received from the server")));
    EXPECT_NE(QStringLiteral("User name not found."), m_console->statusBar()->currentMessage());
    EXPECT_FALSE(loggedOn());
}

// A log-on to a port where nothing listens keeps the no-reply words, says
// which server and port it tried and that the connection was refused, and
// the next log-on dialog offers the user name typed before.
TEST_F(ConsoleViewTest, ARefusedConnectionNamesTheServerAndPortAndKeepsTheUserName)
{
    const RefusingPort refusing;
    const int port = refusing.port();
    NetworkSettings settings;
    settings.setServerName(QStringLiteral("127.0.0.1"));
    settings.setServerPort(port);
    m_console->show();

    ModalDialogHelper helper;
    helper.typeText(QString::fromLatin1(UserName), QStringLiteral("userNameLineEdit"))
        .typeText(QString::fromLatin1(Password), QStringLiteral("userPasswordLineEdit"))
        .pressButton(Linguist::tr("Ok"))
        .pressButton(QDialogButtonBox::Ok);
    EXPECT_TRUE(m_console->logOn());
    ASSERT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(4, helper.seen().size()); // the log-on dialog's three steps, then the box
    EXPECT_TRUE(helper.seen()[3].text.startsWith(QStringLiteral("No reply was received from the server")));
    EXPECT_EQ(
        helper.seen()[3].shownInformativeText,
        QStringLiteral("Tried server \u2068127.0.0.1\u2069, port %1: the connection was refused; nothing "
                       "there takes connections on that port.")
            .arg(port));
    EXPECT_FALSE(loggedOn());

    QString userName = QStringLiteral("(not read)");
    QString password = QStringLiteral("(not read)");
    ModalDialogHelper again;
    again
        .run(
            [&](QWidget *modal) {
                userName = modal->findChild<QLineEdit *>(QStringLiteral("userNameLineEdit"))->text();
                password = modal->findChild<QLineEdit *>(QStringLiteral("userPasswordLineEdit"))->text();
            },
            QStringLiteral("read the fields"))
        .pressButton(Linguist::tr("Cancel"));
    EXPECT_FALSE(m_console->logOn());
    ASSERT_TRUE(again.waitUntilDone());
    EXPECT_EQ(userName, QString::fromLatin1(UserName));
    EXPECT_TRUE(password.isEmpty());
}

// With no server named the log-on has nowhere to go: it says so, and
// nothing is sent.
TEST_F(ConsoleViewTest, ALogOnWithNoServerSetSaysSoAndSendsNothing)
{
    const QString noServer = QStringLiteral(
        "No server is set, so the log-on was not sent. Tick Options in the log-on dialog, or open Network "
        "Settings, and enter the server's name and port.");
    for (const QString &serverName : {QString(), QStringLiteral("  ")}) {
        SCOPED_TRACE(serverName.toStdString());
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        EXPECT_FALSE(m_console->logOnWithNamePassword(QString::fromLatin1(UserName),
                                                      QString::fromLatin1(Password), serverName,
                                                      m_server.port(), QStringLiteral("America/New_York")));
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(1, helper.seen().size());
        EXPECT_EQ(noServer, helper.seen()[0].text);
        EXPECT_TRUE(m_server.bodiesSent(Opcode::AuthenticateUser).empty());
        EXPECT_FALSE(loggedOn());
    }
}

// Something answered the log-on, but not a server of this system: the words
// say so, naming the server and port, rather than that no reply came. A peer
// that hangs up without a byte is still no reply.
TEST_F(ConsoleViewTest, AnAnswerInAnotherProtocolIsToldAsSuchAtLogOn)
{
    const QString outside = QStringLiteral("The server that answered is not a server of this system");
    const QString noReply = QStringLiteral("No reply was received from the server");
    struct Case
    {
        const char *name;
        std::string answer;
        bool outsideProtocol;
    };
    std::vector<Case> cases{{"nothing", std::string(), false}};
    for (const ScriptedPeer::OtherProtocol &other : ScriptedPeer::OtherProtocols())
        cases.push_back({other.name, other.answer, true});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer foreign(c.answer);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        EXPECT_TRUE(m_console->logOnWithNamePassword(
            QString::fromLatin1(UserName), QString::fromLatin1(Password), QStringLiteral("127.0.0.1"),
            foreign.port(), QStringLiteral("America/New_York")));
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(1, helper.seen().size());
        EXPECT_TRUE(helper.seen()[0].text.startsWith(c.outsideProtocol ? outside : noReply))
            << helper.seen()[0].text.toStdString();
        const QString tried =
            c.outsideProtocol ? QStringLiteral("the server there did not answer in this system's protocol.")
                              : QStringLiteral("the connection was made, but no reply came.");
        EXPECT_EQ(helper.seen()[0].shownInformativeText,
                  QStringLiteral("Tried server \u2068127.0.0.1\u2069, port %1: ").arg(foreign.port()) +
                      tried);
        EXPECT_FALSE(loggedOn());
    }
}

TEST_F(ConsoleViewTest, ReplyThatCannotBeInstalledLeavesTheConsoleLoggedOff)
{
    m_account->setLogOnValue("encryption_key", "\\x0123");
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Ok);
    EXPECT_TRUE(logOn());
    EXPECT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(1, helper.seen().size());
    EXPECT_EQ(QStringLiteral("Decryption error: please contact your Brindlex Administrator."),
              helper.seen()[0].text);
    EXPECT_FALSE(loggedOn());
    EXPECT_FALSE(Registry::instance().getUser().has_user_id());
    EXPECT_TRUE(bodiesSent(39).empty());
}

// A server that fails before it looks the user up answers with its error
// pair and no flags; the pair's text is shown, not "User name not found.".
TEST_F(ConsoleViewTest, ErrorPairWithoutFlagsShowsItsTextInsteadOfUserNameNotFound)
{
    const struct
    {
        int major;
        const char *text;
    } cases[] = {
        {3, "Authenticate user database connection error."},
        {81, "Decryption error: please contact your Brindlex Administrator."},
        {2, "Authentication failed (with major error code 2 and minor error code 7); please contact your "
            "Brindlex Administrator."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.major);
        answerLogOnWith(false, false, false, c.major, 7);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        EXPECT_TRUE(logOn());
        EXPECT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(1, helper.seen().size());
        EXPECT_EQ(QString::fromLatin1(c.text), helper.seen()[0].text);
        EXPECT_NE(QStringLiteral("User name not found."), m_console->statusBar()->currentMessage());
        EXPECT_FALSE(loggedOn());
    }
}

// Where the console tells a log-on that failed, in the log-on's own words
// unless none: the log-on reply has no return code, so an empty one is the
// server's word that it found no such user, and a server that cannot read the
// request under the key answers with the decryption error.
enum class ToldIn
{
    Box,
    StatusBar,
    Title,
};

struct LogOnFailureWords
{
    const char *kind;
    ToldIn where;
    // Null for the kind's own words.
    const char *words;
};

const LogOnFailureWords LogOnFailures[] = {
    {"no reply", ToldIn::Box, "No reply was received from the server"},
    {"failure kind", ToldIn::Box,
     "Cannot execute a database statement; please contact your Brindlex Administrator."},
    {"unreadable reply", ToldIn::Title, "Cannot parse reply."},
    {"SQLSTATE", ToldIn::Box, nullptr},
    {"return code 0", ToldIn::StatusBar, "User name not found."},
    {"session forgotten", ToldIn::Box, "Decryption error: please contact your Brindlex Administrator."},
};

// Every way the server can fail the log-on is told, leaves the console logged
// off with no session, and the user logs on with the next try.
TEST_F(ConsoleViewTest, ALogOnTheServerFailedIsToldAndTheNextTryLogsOn)
{
    NetworkSettings settings;
    settings.setServerName(QStringLiteral("127.0.0.1"));
    settings.setServerPort(m_server.port());
    m_console->show();
    const auto enterCredentials = [](ModalDialogHelper &helper) -> ModalDialogHelper & {
        // After a try that failed the dialog offers the user name again.
        return helper
            .run(
                [](QWidget *modal) {
                    auto *name = modal->findChild<QLineEdit *>(QStringLiteral("userNameLineEdit"));
                    ASSERT_TRUE(name);
                    if (name->text().isEmpty())
                        QTest::keyClicks(name, QString::fromLatin1(UserName));
                    EXPECT_EQ(name->text(), QString::fromLatin1(UserName));
                },
                QStringLiteral("type the user name unless it is offered"))
            .typeText(QString::fromLatin1(Password), QStringLiteral("userPasswordLineEdit"))
            .pressButton(Linguist::tr("Ok"));
    };
    ASSERT_EQ(std::size(LogOnFailures), ServerFailures().size());
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        const auto words = std::find_if(
            std::begin(LogOnFailures), std::end(LogOnFailures),
            [&failure](const LogOnFailureWords &row) { return std::strcmp(row.kind, failure.name) == 0; });
        ASSERT_NE(std::end(LogOnFailures), words);
        const QString told = QString::fromLatin1(words->words ? words->words : failure.told);
        const std::size_t dictionaryLoads = bodiesSent(39).size();
        failure.failNext(m_server, Opcode::AuthenticateUser);
        ModalDialogHelper helper;
        enterCredentials(helper);
        if (words->where == ToldIn::Box)
            helper.pressButton(QDialogButtonBox::Ok);
        EXPECT_TRUE(m_console->logOn());
        EXPECT_TRUE(helper.waitUntilDone());
        switch (words->where) {
        case ToldIn::Box:
            ASSERT_EQ(4, helper.seen().size());
            EXPECT_TRUE(helper.seen().back().text.contains(told)) << helper.seen().back().text.toStdString();
            break;
        case ToldIn::StatusBar:
            EXPECT_EQ(told, m_console->statusBar()->currentMessage());
            break;
        case ToldIn::Title:
            EXPECT_EQ(told, m_console->windowTitle());
            break;
        }
        EXPECT_FALSE(loggedOn());
        EXPECT_NE(Authenticated, m_console->statusBar()->currentMessage());
        EXPECT_TRUE(action(QStringLiteral("Log on..."))->isEnabled());
        EXPECT_FALSE(Registry::instance().getUser().has_user_id());
        EXPECT_EQ(dictionaryLoads, bodiesSent(39).size());

        ModalDialogHelper again;
        enterCredentials(again);
        EXPECT_TRUE(m_console->logOn());
        EXPECT_TRUE(again.waitUntilDone());
        EXPECT_TRUE(loggedOn());
        EXPECT_EQ(Authenticated, m_console->statusBar()->currentMessage());
        EXPECT_EQ(QStringLiteral("Console [\u2068Jane Q. Doe\u2069 @ 127.0.0.1]"), m_console->windowTitle());

        ModalDialogHelper logOff;
        logOff.pressButton(QDialogButtonBox::Yes);
        EXPECT_TRUE(m_console->logOff());
        EXPECT_TRUE(logOff.waitUntilDone());
        // A run ends at log-off; here the next try starts from a quiet status bar.
        m_console->statusBar()->clearMessage();
    }
}

// The code check answered by a failure is told as that failure, not as a
// wrong code, and counts as one of the three tries; a reply without the
// verified flag (an empty one, or one whose only field is of another message)
// is the server's word that the code was wrong. The next try with the right
// code logs on. A server that forgot the session checks no more codes: the
// log-on ends after the box, and the next log-on is the next try.
TEST_F(ConsoleViewTest, ACodeCheckTheServerFailedIsToldAndTheNextTryLogsOn)
{
    m_account->setLogOnValue("user_properties", "1");
    const QString wrongCode =
        QStringLiteral("An incorrect authentication code was entered; please try again.");
    const auto enterRightCode = [](ModalDialogHelper &helper) -> ModalDialogHelper & {
        return helper
            .run([](QWidget *modal) {
                static_cast<QInputDialog *>(modal)->setTextValue(QStringLiteral("123456"));
            })
            .pressButton(QDialogButtonBox::Ok);
    };
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        const std::string kind = failure.name;
        const bool saysWrongCode = kind == "SQLSTATE" || kind == "return code 0";
        const std::size_t checks = bodiesSent(Opcode::VerifyMultiFactorAuthenticationAuthcode).size();
        failure.failNext(m_server, Opcode::VerifyMultiFactorAuthenticationAuthcode);
        ModalDialogHelper helper;
        enterRightCode(helper)
            .run([this](QWidget *) { EXPECT_FALSE(loggedOn()); }, QStringLiteral("still logged off"))
            .pressButton(QDialogButtonBox::Ok);
        if (!ForgetsSession(failure))
            enterRightCode(helper);
        EXPECT_TRUE(logOn());
        EXPECT_TRUE(helper.waitUntilDone());
        if (ForgetsSession(failure)) {
            // The code dialog twice, the box twice.
            ASSERT_EQ(4, helper.seen().size());
            EXPECT_FALSE(loggedOn());
            EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
            EXPECT_TRUE(action(QStringLiteral("Log on..."))->isEnabled());
            ModalDialogHelper again;
            enterRightCode(again);
            EXPECT_TRUE(logOn());
            EXPECT_TRUE(again.waitUntilDone());
        } else {
            // The code dialog twice, the box twice, the code dialog twice.
            ASSERT_EQ(6, helper.seen().size());
        }
        const ModalDialogHelper::Seen &box = helper.seen()[2];
        if (saysWrongCode) {
            EXPECT_EQ(QStringLiteral("Error"), box.title);
            EXPECT_EQ(wrongCode, box.text);
        } else {
            EXPECT_EQ(QStringLiteral("Warning"), box.title);
            EXPECT_TRUE(box.text.contains(QString::fromLatin1(failure.told))) << box.text.toStdString();
        }
        EXPECT_EQ(checks + 2, bodiesSent(Opcode::VerifyMultiFactorAuthenticationAuthcode).size());
        EXPECT_TRUE(loggedOn());
        EXPECT_EQ(Authenticated, m_console->statusBar()->currentMessage());

        ModalDialogHelper logOff;
        logOff.pressButton(QDialogButtonBox::Yes);
        EXPECT_TRUE(m_console->logOff());
        EXPECT_TRUE(logOff.waitUntilDone());
    }
}

// The stand-in forgets the session key at log-off, as the server does, so a
// second log-on in the same run goes out and is read under the zero key.
TEST_F(ConsoleViewTest, LogOnAgainAfterLogOffStartsAFreshSession)
{
    ASSERT_TRUE(logOn());
    ASSERT_TRUE(loggedOn());
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Yes);
    EXPECT_TRUE(m_console->logOff());
    EXPECT_TRUE(helper.waitUntilDone());
    ASSERT_FALSE(loggedOn());

    EXPECT_TRUE(logOn());
    EXPECT_TRUE(loggedOn());
    EXPECT_EQ(Authenticated, m_console->statusBar()->currentMessage());
}

TEST_F(ConsoleViewTest, SecondFactorWrongThenRightCompletesWithOneWarning)
{
    m_account->setLogOnValue("user_properties", "1");
    const auto enter = [](const QString &code) {
        return [code](QWidget *modal) { static_cast<QInputDialog *>(modal)->setTextValue(code); };
    };
    ModalDialogHelper helper;
    helper.run(enter(QStringLiteral("000000")), QStringLiteral("wrong code"))
        .pressButton(QDialogButtonBox::Ok)
        .pressButton(QDialogButtonBox::Ok)
        .run(enter(QStringLiteral(" 12 34\t5\n6\r ")), QStringLiteral("right code with blanks"))
        .pressButton(QDialogButtonBox::Ok);
    EXPECT_TRUE(logOn());
    EXPECT_TRUE(helper.waitUntilDone());

    // Steps seen: code dialog twice, the warning, code dialog twice.
    ASSERT_EQ(5, helper.seen().size());
    EXPECT_EQ(QStringLiteral("Multi-Factor Authentication Code"), helper.seen()[0].title);
    EXPECT_EQ(QStringLiteral("Error"), helper.seen()[2].title);
    EXPECT_EQ(QStringLiteral("An incorrect authentication code was entered; please try again."),
              helper.seen()[2].text);
    const std::vector<std::string> checks = bodiesSent(72);
    ASSERT_EQ(2u, checks.size());
    vuka::data::VerifyMultiFactorAuthenticationAuthcodeRequest second;
    ASSERT_TRUE(second.ParseFromString(checks[1]));
    EXPECT_EQ("123456", second.multi_factor_authentication_authcode());
    EXPECT_EQ(42, second.user_id());
    EXPECT_TRUE(loggedOn());
    EXPECT_EQ(Authenticated, m_console->statusBar()->currentMessage());
}

// The third failure ends the application: the event loop that runs the
// log-on returns, having sent the end of the session.
TEST_F(ConsoleViewTest, ThreeCancelledCodesEndTheSessionAndTheApplication)
{
    m_account->setLogOnValue("user_properties", "1");
    ModalDialogHelper helper;
    for (int i = 0; i < 2; ++i)
        helper.pressButton(QDialogButtonBox::Cancel).pressButton(QDialogButtonBox::Ok);
    helper.pressButton(QDialogButtonBox::Cancel).pressButton(QDialogButtonBox::Ok);

    EXPECT_EQ(0, runLogOnToTheEnd());
    EXPECT_TRUE(helper.done());

    ASSERT_EQ(6, helper.seen().size());
    EXPECT_EQ(
        QStringLiteral("An incorrect authentication code was entered for the final time; the application "
                       "will shut down."),
        helper.seen()[5].text);
    EXPECT_TRUE(bodiesSent(72).empty());
    EXPECT_EQ(1u, bodiesSent(4).size());
    EXPECT_FALSE(loggedOn());
}

// After the server forgot the session, the same user logs on again with an
// editor's edits unsaved and gives three wrong codes: the log-on ends, and
// the client stays, logged off, with the edits, which the next log-on takes
// over and saves.
TEST_F(ConsoleViewTest, AThirdWrongCodeKeepsTheClientWhileAWindowHoldsUnsavedEdits)
{
    ASSERT_TRUE(logOn());
    m_console->show();
    const QPointer<DocumentEditorView> editor = editBudget(QStringLiteral(" Not saved yet."));
    ASSERT_TRUE(editor);
    QAction *save = editor->findChild<QAction *>(QStringLiteral("saveAction"));
    ASSERT_NE(nullptr, save);
    QAction *logOnAction = m_console->findChild<QAction *>(QStringLiteral("logOnAction"));
    ASSERT_NE(nullptr, logOnAction);
    m_account->restart();
    ModalDialogHelper failed;
    failed.pressButton(QDialogButtonBox::Ok);
    save->trigger();
    EXPECT_TRUE(failed.waitUntilDone());
    QCoreApplication::processEvents();
    ASSERT_TRUE(logOnAction->isEnabled());

    m_account->setLogOnValue("user_properties", "1");
    ModalDialogHelper helper;
    for (int i = 0; i < 3; ++i)
        helper.pressButton(QDialogButtonBox::Cancel).pressButton(QDialogButtonBox::Ok);
    EXPECT_EQ(LogOnReturned, runLogOnInTheMainLoop());
    EXPECT_TRUE(helper.done());
    ASSERT_EQ(6, helper.seen().size());
    EXPECT_EQ(QStringLiteral("Error"), helper.seen()[5].title);
    EXPECT_EQ(QStringLiteral("An incorrect authentication code was entered for the final time, so you have "
                             "not been logged on. Your open windows keep their unsaved changes: log on again "
                             "to save them, or close the windows to let them go."),
              helper.seen()[5].text);
    // The session the codes were checked under is ended.
    EXPECT_EQ(1u, bodiesSent(4).size());
    EXPECT_FALSE(loggedOn());
    EXPECT_TRUE(logOnAction->isEnabled());
    EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->getEditor()->document()->isModified());
    EXPECT_TRUE(editor->getEditor()->toPlainText().contains(QStringLiteral("Not saved yet.")));

    // The next log-on takes the window over, and its save stores the edits.
    m_account->setLogOnValue("user_properties", "0");
    ModalDialogHelper none;
    EXPECT_TRUE(logOn());
    EXPECT_TRUE(none.seen().isEmpty());
    EXPECT_TRUE(loggedOn());
    ASSERT_TRUE(editor);
    save->trigger();
    EXPECT_FALSE(editor->getEditor()->document()->isModified());
    EXPECT_NE(std::string::npos,
              m_store.find<vuka::data::Document>(StandInStore::key(StandInDemoData::BudgetDocumentId))
                  ->document_body()
                  .find("Not saved yet."));
    editor->close();
}

// A log-on is complete only once the server took its second factor: while
// the code is asked for, no window's request goes out under the new session.
// An editor kept from the session the server forgot, whose key runs out then,
// asks its close question; its Save sends nothing and the editor stays, read
// only, with the edits. After three wrong codes the server has none of them;
// after the right code the user saves them.
TEST_F(ConsoleViewTest, ARunOutSaveWhileTheCodeIsAskedForSendsNothingBeforeTheCodeIsTaken)
{
    const struct
    {
        const char *name;
        bool rightCode;
    } cases[] = {
        {"three wrong codes", false},
        {"the right code", true},
    };
    const auto enter = [](const QString &code) {
        return [code](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(nullptr, dialog) << "no code dialog";
            dialog->setTextValue(code);
        };
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_account->setLogOnValue("user_properties", "0");
        ASSERT_TRUE(logOn());
        m_console->show();
        auto budget =
            m_store.find<vuka::data::Document>(StandInStore::key(StandInDemoData::BudgetDocumentId));
        ASSERT_TRUE(budget);
        budget->mutable_document_security_descriptor()->set_session_duration(120);
        PinnedClock now;
        const QPointer<DocumentEditorView> editor = new DocumentEditorView(*budget, nullptr, now.clock());
        ASSERT_TRUE(ConnectViewToComponent(m_component.get(), editor));
        editor->show();
        const QString typed = QStringLiteral(" Typed before the restart, %1.").arg(QLatin1String(c.name));
        editor->getEditor()->moveCursor(QTextCursor::End);
        editor->getEditor()->insertPlainText(typed);
        forgetSession();
        ASSERT_FALSE(loggedOn());
        const std::size_t sentBefore = majorOpcodes().size();

        m_account->setLogOnValue("user_properties", "1");
        ModalDialogHelper helper;
        helper
            .run(
                [this, &now](QWidget *) {
                    // After this step, so that the helper answers the editor's boxes.
                    QTimer::singleShot(0, m_console, [this, &now] {
                        now += boost::posix_time::seconds(90);
                        clocktick::Raise(m_component->getSystemConnector());
                    });
                },
                QStringLiteral("the key runs out under the code dialog"))
            .pressButton(QDialogButtonBox::Save)
            .pressButton(QDialogButtonBox::Ok);
        if (c.rightCode) {
            helper.run(enter(QStringLiteral("123456"))).pressButton(QDialogButtonBox::Ok);
        } else {
            for (int i = 0; i < 3; ++i)
                helper.run(enter(QStringLiteral("000000")))
                    .pressButton(QDialogButtonBox::Ok)
                    .pressButton(QDialogButtonBox::Ok);
        }
        EXPECT_EQ(LogOnReturned, runLogOnInTheMainLoop());
        EXPECT_TRUE(helper.done());
        ASSERT_GE(helper.seen().size(), 3);
        EXPECT_TRUE(helper.seen()[2].text.contains(QStringLiteral("log on again")))
            << helper.seen()[2].text.toStdString();

        // Nothing but the log-on and the code checks went out, then what
        // follows them: the personal words, or the session's end.
        const std::vector<std::int32_t> all = majorOpcodes();
        const std::vector<std::int32_t> majors(all.begin() + static_cast<std::ptrdiff_t>(sentBefore),
                                               all.end());
        constexpr std::int32_t Check = Opcode::VerifyMultiFactorAuthenticationAuthcode;
        const std::vector<std::int32_t> expected =
            c.rightCode ? std::vector<std::int32_t>{Opcode::AuthenticateUser, Check, Opcode::SelectDictionary}
                        : std::vector<std::int32_t>{Opcode::AuthenticateUser, Check, Check, Check,
                                                    Opcode::TerminateUserSession};
        EXPECT_EQ(majors, expected);
        EXPECT_EQ(loggedOn(), c.rightCode);
        const auto storedBody = [this] {
            return m_store.find<vuka::data::Document>(StandInStore::key(StandInDemoData::BudgetDocumentId))
                ->document_body();
        };
        EXPECT_EQ(std::string::npos, storedBody().find(typed.toStdString()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->getEditor()->isReadOnly());
        EXPECT_TRUE(editor->getEditor()->document()->isModified());
        EXPECT_TRUE(editor->getEditor()->toPlainText().contains(typed));

        if (!c.rightCode) {
            m_account->setLogOnValue("user_properties", "0");
            EXPECT_TRUE(logOn());
            ASSERT_TRUE(loggedOn());
        }
        editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        EXPECT_NE(std::string::npos, storedBody().find(typed.toStdString()));
        delete editor.data();
        ModalDialogHelper logOff;
        logOff.pressButton(QDialogButtonBox::Yes);
        EXPECT_TRUE(m_console->logOff());
        EXPECT_TRUE(logOff.waitUntilDone());
    }
}

// With no unsaved edits in any window the third wrong code on the same road
// ends the application, as the final box says.
TEST_F(ConsoleViewTest, AThirdWrongCodeEndsTheApplicationWhenNoWindowHoldsUnsavedEdits)
{
    ASSERT_TRUE(logOn());
    m_console->show();
    const QPointer<DocumentEditorView> editor = editBudget(QString());
    ASSERT_TRUE(editor);
    ASSERT_FALSE(editor->getEditor()->document()->isModified());
    forgetSession();
    ASSERT_TRUE(m_console->findChild<QAction *>(QStringLiteral("logOnAction"))->isEnabled());

    m_account->setLogOnValue("user_properties", "1");
    ModalDialogHelper helper;
    for (int i = 0; i < 3; ++i)
        helper.pressButton(QDialogButtonBox::Cancel).pressButton(QDialogButtonBox::Ok);
    EXPECT_EQ(0, runLogOnToTheEnd());
    EXPECT_TRUE(helper.done());
    ASSERT_EQ(6, helper.seen().size());
    EXPECT_EQ(
        QStringLiteral("An incorrect authentication code was entered for the final time; the application "
                       "will shut down."),
        helper.seen()[5].text);
    EXPECT_EQ(1u, bodiesSent(4).size());
    EXPECT_FALSE(loggedOn());
    EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
    ASSERT_TRUE(editor);
    delete editor.data();
}

TEST_F(ConsoleViewTest, LogOffStoresTheNewWordsBeforeEndingTheSessionAndNamesThoseNotStored)
{
    ASSERT_TRUE(logOn());
    ASSERT_TRUE(loggedOn());
    SpellChecker::instance().addDictionaryEntry(
        DictionaryEntry("alpha", "", "", DictionaryEntry::DefaultAccess));
    SpellChecker::instance().addDictionaryEntry(
        DictionaryEntry("beta", "", "", DictionaryEntry::DefaultAccess));
    // The store refuses a word the user holds already.
    storeWords({"beta"});
    const QString title = m_console->windowTitle();

    Qt::TextFormat format = Qt::AutoText;
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Yes)
        .run([&format](QWidget *modal) { format = static_cast<QMessageBox *>(modal)->textFormat(); })
        .pressButton(QDialogButtonBox::Ok);
    EXPECT_TRUE(m_console->logOff());
    EXPECT_TRUE(helper.waitUntilDone());

    ASSERT_EQ(3, helper.seen().size());
    EXPECT_EQ(title, helper.seen()[0].title);
    EXPECT_EQ(QStringLiteral("Do you want to log off and exit the application?"), helper.seen()[0].text);
    EXPECT_TRUE(helper.seen()[1].text.contains(QStringLiteral("beta")));
    EXPECT_FALSE(helper.seen()[1].text.contains(QStringLiteral("alpha")));
    // The words are the user's text: shown as typed, never read as markup.
    EXPECT_EQ(Qt::PlainText, format);

    std::vector<std::string> words;
    for (const std::string &body : bodiesSent(20)) {
        vuka::data::InsertDictionaryRequest request;
        ASSERT_TRUE(request.ParseFromString(body));
        EXPECT_EQ(42, request.dictionary().dictionary_user_id());
        words.push_back(request.dictionary().dictionary_word());
    }
    std::sort(words.begin(), words.end());
    EXPECT_EQ((std::vector<std::string>{"alpha", "beta"}), words);
    // Only alpha was added; beta is held once, as before.
    EXPECT_EQ((std::vector<std::string>{"alpha", "beta"}), storedWords());
    // The words went out while the session held; its end came last.
    const std::vector<int> majors = majorOpcodes();
    ASSERT_FALSE(majors.empty());
    EXPECT_EQ(4, majors.back());
    EXPECT_EQ(1u, bodiesSent(4).size());

    EXPECT_FALSE(loggedOn());
    EXPECT_EQ(QStringLiteral("Console"), m_console->windowTitle());
    EXPECT_FALSE(Registry::instance().getUser().has_user_id());
    EXPECT_TRUE(Cryptographer::instance()->isClear());
    EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
    EXPECT_TRUE(SpellChecker::instance().getDictionaryEntries().isEmpty());
}

// A word the server may not have stored is named at log-off, however the
// store failed; the request has no reply message, so only an answer with an
// error pair (or none) says that the word was not stored.
TEST_F(ConsoleViewTest, AWordTheServerDidNotStoreIsNamedAtLogOff)
{
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        ASSERT_TRUE(logOn());
        const std::string word = std::string("gamma") + std::to_string(bodiesSent(20).size());
        SpellChecker::instance().addDictionaryEntry(
            DictionaryEntry(word, "", "", DictionaryEntry::DefaultAccess));
        const bool named = std::string(failure.name) == "no reply" ||
                           std::string(failure.name) == "failure kind" ||
                           std::string(failure.name) == "session forgotten";
        failure.failNext(m_server, Opcode::InsertDictionary);
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Yes);
        if (named)
            helper.pressButton(QDialogButtonBox::Ok);
        EXPECT_TRUE(m_console->logOff());
        EXPECT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(named ? 2 : 1, helper.seen().size());
        if (named) {
            EXPECT_TRUE(helper.seen()[1].text.contains(QString::fromStdString(word)))
                << helper.seen()[1].text.toStdString();
        }
        EXPECT_FALSE(loggedOn());
    }
}

TEST_F(ConsoleViewTest, AnsweringNoKeepsTheSessionAndTheConsole)
{
    ASSERT_TRUE(logOn());
    m_console->show();
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::No).pressButton(QDialogButtonBox::No);
    EXPECT_FALSE(m_console->logOff());
    m_console->close();
    EXPECT_TRUE(helper.waitUntilDone());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(m_console);
    EXPECT_TRUE(m_console->isVisible());
    EXPECT_TRUE(loggedOn());
    EXPECT_TRUE(bodiesSent(4).empty());
    EXPECT_TRUE(bodiesSent(20).empty());
}

// The other windows are asked about their unsaved edits before the session
// ends, while a save can still reach the server; Cancel in one of them keeps
// the console, the session and the edits.
TEST_F(ConsoleViewTest, LogOffAsksEveryWindowFirstAndCancelKeepsTheSession)
{
    ASSERT_TRUE(logOn());
    m_console->show();
    const QPointer<DocumentEditorView> editor = editBudget(QStringLiteral(" More."));
    ASSERT_TRUE(editor);

    ModalDialogHelper cancel;
    // The log-off that stopped says so, naming the window that stays.
    cancel.pressButton(QDialogButtonBox::Yes)
        .pressButton(QDialogButtonBox::Cancel)
        .pressButton(QDialogButtonBox::Ok);
    EXPECT_FALSE(m_console->logOff());
    EXPECT_TRUE(cancel.waitUntilDone());
    ASSERT_EQ(cancel.seen().size(), 3);
    EXPECT_TRUE(cancel.seen()[2].text.contains(QStringLiteral("still logged on")))
        << cancel.seen()[2].text.toStdString();
    EXPECT_TRUE(cancel.seen()[2].text.contains(QStringLiteral("Budget")))
        << cancel.seen()[2].text.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loggedOn());
    EXPECT_TRUE(Registry::instance().getUser().has_user_id());
    EXPECT_TRUE(bodiesSent(4).empty());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->getEditor()->document()->isModified());

    ModalDialogHelper save;
    save.pressButton(QDialogButtonBox::Yes).pressButton(QDialogButtonBox::Save);
    EXPECT_TRUE(m_console->logOff());
    EXPECT_TRUE(save.waitUntilDone());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_FALSE(loggedOn());
    const auto saved = sent<vuka::data::UpdateDocumentRequest>(StandInOperations::UpdateDocument);
    ASSERT_EQ(saved.size(), 1U);
    EXPECT_EQ(saved[0].document().document_id(), StandInDemoData::BudgetDocumentId);
    const std::vector<std::int32_t> order = majorOpcodes();
    const auto update = std::find(order.begin(), order.end(), StandInOperations::UpdateDocument);
    const auto end = std::find(order.begin(), order.end(), 4);
    EXPECT_LT(update, end);
    EXPECT_NE(end, order.end());
}

TEST_F(ConsoleViewTest, LogOffWithoutNewWordsSendsOnlyTheEndOfTheSession)
{
    ASSERT_TRUE(logOn());
    ModalDialogHelper helper;
    helper.pressButton(QDialogButtonBox::Yes);
    EXPECT_TRUE(m_console->logOff());
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(bodiesSent(20).empty());
    EXPECT_EQ(1u, bodiesSent(4).size());
}

TEST_F(ConsoleViewTest, ClosingWhileLoggedOffAsksNothing)
{
    m_console->show();
    EXPECT_TRUE(m_console->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_console.isNull());
}

TEST_F(ConsoleViewTest, LogPaneShowsEscapedAuditLinesOnlyWhileViewLogIsOn)
{
    ASSERT_TRUE(logOn());
    auto *pane = qobject_cast<QTextEdit *>(m_console->centralWidget());
    ASSERT_NE(nullptr, pane);
    QAction *viewLog = action(QStringLiteral("View Log"));
    ASSERT_NE(nullptr, viewLog);

    m_console->receiveEvent(-32, -2, "before");
    EXPECT_TRUE(pane->toPlainText().isEmpty());

    viewLog->setChecked(true);
    EXPECT_EQ(QColor(255, 255, 255), pane->palette().color(QPalette::Base));
    m_console->receiveEvent(-32, -2, "");
    EXPECT_TRUE(pane->toPlainText().isEmpty());
    m_console->receiveEvent(-3, 1, "tick");
    EXPECT_TRUE(pane->toPlainText().isEmpty());
    m_console->receiveEvent(-32, -37, "CEF:0 msg=<b>Q&A</b> outcome=failure again outcome=failure");
    m_console->receiveEvent(-32, -2, "CEF:0 outcome=success");

    const QStringList lines = pane->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(2, lines.size());
    EXPECT_TRUE(
        lines[0].endsWith(QStringLiteral(" CEF:0 msg=<b>Q&A</b> outcome=failure again outcome=failure")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" CEF:0 outcome=success")));
    const QString html = pane->toHtml();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Q")));
    EXPECT_EQ(1, html.count(QStringLiteral("color:#ff0000")));

    viewLog->setChecked(false);
    EXPECT_TRUE(pane->toPlainText().isEmpty());
    EXPECT_EQ(QColor(211, 211, 211), pane->palette().color(QPalette::Base));
    viewLog->setChecked(true);
    m_console->receiveEvent(-32, -45, "after");
    EXPECT_TRUE(pane->toPlainText().endsWith(QStringLiteral(" after")));
    EXPECT_EQ(1, pane->toPlainText().split(QLatin1Char('\n')).size());
}

// The audit lines name documents and subjects: the pane hands them to no key
// and no menu, and selects nothing for the X11 selection to take.
TEST_F(ConsoleViewTest, LogPaneHandsOutNoAuditLine)
{
    ASSERT_TRUE(logOn());
    auto *pane = qobject_cast<QTextEdit *>(m_console->centralWidget());
    ASSERT_NE(nullptr, pane);
    action(QStringLiteral("View Log"))->setChecked(true);
    m_console->receiveEvent(-32, -2, "CEF:0 cs1=Secret plan outcome=success");
    ASSERT_TRUE(pane->toPlainText().contains(QStringLiteral("Secret plan")));
    m_console->activateWindow();
    pane->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(pane, QKeySequence(QKeySequence::SelectAll));
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, pane->cursorRect().center());
    EXPECT_FALSE(pane->textCursor().hasSelection());
    pane->selectAll();
    QTest::keySequence(pane, QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(textdoor::DoorOf(*pane), textdoor::Door::Closed);
}

TEST_F(ConsoleViewTest, WindowActionsSendTheirRequests)
{
    ASSERT_TRUE(logOn());
    std::vector<int> requests;
    QObject::connect(m_console, &AbstractMainWindow::deliverRequest,
                     [&](common::Opcode major, common::Opcode minor, const std::string &body) {
                         EXPECT_EQ(1, minor);
                         EXPECT_TRUE(body.empty());
                         requests.push_back(major);
                     });
    for (const char *text : {"My User Groups...", "Message Browser...", "Document Browser...",
                             "My Document Keyring...", "My Folder Keyring..."})
        action(QString::fromLatin1(text))->trigger();
    EXPECT_EQ((std::vector<int>{-31, -29, -26, -27, -28}), requests);
}

TEST_F(ConsoleViewTest, AcceptedNetworkSettingsAreStored)
{
    ModalDialogHelper helper;
    helper
        .run([](QWidget *modal) {
            auto *name = modal->findChild<QLineEdit *>(QStringLiteral("serverNameLineEdit"));
            ASSERT_NE(nullptr, name);
            name->setText(QStringLiteral("vuka.example.org"));
        })
        .pressButton(Linguist::tr("Ok"));
    action(QStringLiteral("Network settings..."))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(QStringLiteral("vuka.example.org"), NetworkSettings().getServerName());
}

// ---- The tools: picture directories, document restore, password change, user options ----

QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

TEST_F(ConsoleViewTest, ToolActionsSitInTheirMenusAndTheToolBarAndNeedALogOn)
{
    ASSERT_TRUE(logOn());
    for (const char *name :
         {"pictureDirectoriesAction", "restoreDocumentAction", "resetPasswordAction", "optionsAction"})
        EXPECT_TRUE(m_console->findChild<QAction *>(QString::fromLatin1(name))->isEnabled()) << name;
    QMenu *tools = nullptr;
    QMenu *edit = nullptr;
    for (QAction *entry : m_console->menuBar()->actions()) {
        if (entry->text() == QStringLiteral("Tools"))
            tools = entry->menu();
        if (entry->text() == QStringLiteral("Edit"))
            edit = entry->menu();
    }
    ASSERT_NE(nullptr, tools);
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(tools->menuAction()->isVisible());
    EXPECT_EQ(
        (QStringList{QStringLiteral("Restore Document..."), QStringLiteral("|"),
                     QStringLiteral("Reset Password..."), QStringLiteral("|"), QStringLiteral("Options")}),
        actionTexts(tools->actions()));
    EXPECT_EQ(QAction::PreferencesRole, action(QStringLiteral("Options"))->menuRole());
    EXPECT_EQ((QStringList{QStringLiteral("Network settings..."), QStringLiteral("Picture Directories...")}),
              actionTexts(edit->actions()));
    auto *toolBar = m_console->findChild<QToolBar *>();
    ASSERT_NE(nullptr, toolBar);
    const QStringList bar = actionTexts(toolBar->actions());
    ASSERT_GE(bar.size(), 4);
    EXPECT_EQ((QStringList{QStringLiteral("Restore Document..."), QStringLiteral("|"),
                           QStringLiteral("Reset Password..."), QStringLiteral("|")}),
              bar.mid(bar.size() - 4));
    EXPECT_EQ(QStringLiteral("Restore a document you have deleted."),
              action(QStringLiteral("Restore Document..."))->statusTip());
}

class ConsolePictureDirectoriesTest : public ConsoleViewTest
{
protected:
    void SetUp() override
    {
        ConsoleViewTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(QDir(m_home.path()).mkdir(QStringLiteral("Pictures")));
        m_environment.set("HOME", m_home.path().toStdString());
        ASSERT_TRUE(logOn());
    }
    void TearDown() override
    {
        m_environment.restore();
        ConsoleViewTest::TearDown();
    }

    QString homePictures() const { return m_home.filePath(QStringLiteral("Pictures")); }

    QTemporaryDir m_home;
    ScopedEnvironment m_environment;
};

// The home directory's entry is shown first and cannot be chosen; it never
// reaches the stored list, even when an earlier run stored it.
TEST_F(ConsolePictureDirectoriesTest, TheHomeDirectoryIsNeverStored)
{
    const QString kept = m_home.path();
    Settings().setPictureDirectories({homePictures(), kept});
    QStringList shown;
    Qt::ItemFlags homeFlags;
    ModalDialogHelper helper;
    helper
        .run([&](QWidget *modal) {
            QListWidget *list = static_cast<PictureDirectoriesDialog *>(modal)->getDirectoryListWidget();
            for (int row = 0; row < list->count(); ++row)
                shown << list->item(row)->text();
            homeFlags = list->item(0)->flags();
        })
        .pressButton(QStringLiteral("OK"));
    action(QStringLiteral("Picture Directories..."))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ((QStringList{homePictures(), homePictures(), kept}), shown);
    EXPECT_EQ(Qt::NoItemFlags, homeFlags);
    EXPECT_EQ(QStringList{kept}, Settings().getPictureDirectories());
    EXPECT_EQ((QStringList{homePictures(), kept}), QDir::searchPaths(QStringLiteral("pictures")));
}

TEST_F(ConsolePictureDirectoriesTest, CancelStoresNothingButRenewsTheSearchPath)
{
    const QString kept = m_home.path();
    Settings().setPictureDirectories({kept});
    QDir::setSearchPaths(QStringLiteral("pictures"), {});
    ModalDialogHelper helper;
    helper
        .run([](QWidget *modal) {
            static_cast<PictureDirectoriesDialog *>(modal)->getDirectoryListWidget()->item(1)->setSelected(
                true);
        })
        .pressButton(QStringLiteral("Remove"))
        .pressButton(QStringLiteral("Cancel"));
    action(QStringLiteral("Picture Directories..."))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(QStringList{kept}, Settings().getPictureDirectories());
    EXPECT_EQ((QStringList{homePictures(), kept}), QDir::searchPaths(QStringLiteral("pictures")));
}

TEST_F(ConsoleViewTest, RestoreSendsOneInsertOnlyWhenTheWizardIsFinished)
{
    ASSERT_TRUE(logOn());
    ModalDialogHelper helper;
    helper.pressButton(QStringLiteral("Cancel"));
    action(QStringLiteral("Restore Document..."))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(bodiesSent(StandInOperations::InsertDocument).empty());

    std::vector<std::pair<int, int>> requests;
    QObject::connect(m_console, &AbstractMainWindow::deliverRequest,
                     [&requests](common::Opcode major, common::Opcode minor, const std::string &) {
                         requests.emplace_back(major, minor);
                     });
    restoreTravelNotes(helper);
    action(QStringLiteral("Restore Document..."))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());

    EXPECT_EQ((std::vector<std::pair<int, int>>{{22, -51}}), requests);
    const auto inserts = sent<vuka::data::InsertDocumentRequest>(StandInOperations::InsertDocument);
    ASSERT_EQ(1u, inserts.size());
    const vuka::data::Document &document = inserts[0].document();
    const std::vector<vuka::data::Document> revisions =
        m_store.revisions(StandInDemoData::TravelNotesDocumentId);
    EXPECT_EQ(DbId::m_NullId, document.document_id());
    EXPECT_EQ(UserId, document.document_user_id());
    EXPECT_EQ(StandInDemoData::ProjectsFolderId, document.document_folder_id());
    EXPECT_EQ("Travel notes", document.document_name());
    EXPECT_EQ(revisions.back().document_body(), document.document_body());
    // The stand-in filed it under a new id.
    EXPECT_EQ(1u, m_store
                      .select<vuka::data::Document>([](const vuka::data::Document &row) {
                          return row.document_name() == "Travel notes";
                      })
                      .size());
}

TEST_F(ConsoleViewTest, ResetPasswordRunsTheWizard)
{
    ASSERT_TRUE(logOn());
    ModalDialogHelper helper;
    helper.pressButton(QStringLiteral("Cancel"));
    action(QStringLiteral("Reset Password..."))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());
    ASSERT_EQ(1, helper.seen().size());
    EXPECT_EQ(QStringLiteral("ResetPasswordWizard"), helper.seen()[0].className);
    EXPECT_EQ(QStringLiteral("Reset Password Wizard"), helper.seen()[0].title);
}

TEST_F(ConsoleViewTest, SavedOptionsSendOnlyTheUsersChangesAndAreTold)
{
    ASSERT_TRUE(logOn());
    // The server holds both notifications on; the user turns one off.
    auto stored = *m_store.find<vuka::data::User>(StandInStore::key(UserId));
    stored.set_user_properties(0x6 | 0x100);
    ASSERT_TRUE(m_store.update(stored).done());
    ModalDialogHelper helper;
    helper
        .run([](QWidget *modal) {
            modal->findChild<QCheckBox *>(QStringLiteral("messageReceivedCheckBox"))->setChecked(false);
        })
        .pressButton(QDialogButtonBox::Save)
        .pressButton(QDialogButtonBox::Ok);
    action(QStringLiteral("Options"))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(QStringLiteral("Your user options have been set."), helper.seen().back().text);
    EXPECT_EQ(QStringLiteral("Information"), helper.seen().back().title);
    const auto updates = sent<vuka::data::UpdateUserRequest>(StandInOperations::UpdateUser);
    ASSERT_EQ(1u, updates.size());
    EXPECT_EQ(UserId, updates[0].user().user_id());
    EXPECT_EQ(0x2u | 0x100u, updates[0].user().user_properties());
    EXPECT_FALSE(updates[0].user().has_user_security_descriptor());
    EXPECT_FALSE(updates[0].user().has_user_email_address());
    EXPECT_EQ(0x2u | 0x100u, Registry::instance().getUser().user_properties());
    EXPECT_EQ(0x2u | 0x100u, m_store.find<vuka::data::User>(StandInStore::key(UserId))->user_properties());
}

TEST_F(ConsoleViewTest, CancelledOptionsSendNothingEvenAfterAnEnabledSecondFactor)
{
    ASSERT_TRUE(logOn());
    ModalDialogHelper helper;
    switchSecondFactorOn(helper).pressButton(QDialogButtonBox::Cancel);
    action(QStringLiteral("Options"))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(bodiesSent(StandInOperations::UpdateUser).empty());
    EXPECT_EQ(0u, m_store.find<vuka::data::User>(StandInStore::key(UserId))->user_properties() & 1u);
}

// An account that could not be read is told, and no options show as if
// every switch were off: the dialog does not open, Save can turn nothing off,
// and Options opens on the account when tried again. An empty reply lists no
// account, which the console names in its own words. The account read again
// at Save is told the same way, after the words that nothing was set.
TEST_F(ConsoleViewTest, AnAccountThatCouldNotBeReadIsToldAndNothingIsSaved)
{
    ASSERT_TRUE(logOn());
    auto stored = *m_store.find<vuka::data::User>(StandInStore::key(UserId));
    stored.set_user_properties(0x7);
    ASSERT_TRUE(m_store.update(stored).done());
    const QString notReturned = QStringLiteral("The server did not return your account");
    const auto storedProperties = [this] {
        return m_store.find<vuka::data::User>(StandInStore::key(UserId))->user_properties();
    };
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        const QString told = failure.needsReturnCode ? notReturned : QString::fromLatin1(failure.told);
        failure.failNext(m_server, Opcode::SelectUser);
        ModalDialogHelper opening;
        opening.pressButton(QDialogButtonBox::Ok);
        action(QStringLiteral("Options"))->trigger();
        EXPECT_TRUE(opening.waitUntilDone());
        ASSERT_EQ(1, opening.seen().size());
        EXPECT_EQ(QStringLiteral("QMessageBox"), opening.seen()[0].className);
        EXPECT_EQ(QStringLiteral("Warning"), opening.seen()[0].title);
        EXPECT_TRUE(opening.seen()[0].text.contains(told)) << opening.seen()[0].text.toStdString();
        recoverFrom(failure);

        // At Save: the dialog read the account, the console cannot.
        ModalDialogHelper saving;
        saving
            .run([](QWidget *modal) {
                modal->findChild<QCheckBox *>(QStringLiteral("documentSharedCheckBox"))->setChecked(false);
            })
            .run([&failure, this](QWidget *) { failure.failNext(m_server, Opcode::SelectUser); },
                 QStringLiteral("fail the read at Save"))
            .pressButton(QDialogButtonBox::Save)
            .pressButton(QDialogButtonBox::Ok);
        action(QStringLiteral("Options"))->trigger();
        EXPECT_TRUE(saving.waitUntilDone());
        const QString notSet = saving.seen().back().text;
        EXPECT_TRUE(notSet.startsWith(QStringLiteral("Your user options cannot be set at this time.")))
            << notSet.toStdString();
        EXPECT_TRUE(notSet.contains(told)) << notSet.toStdString();

        EXPECT_TRUE(bodiesSent(StandInOperations::UpdateUser).empty());
        EXPECT_EQ(0x7u, storedProperties());
        // The registry holds what the server read out, not the switch turned off.
        EXPECT_EQ(0x7u, Registry::instance().getUser().user_properties());
        recoverFrom(failure);
    }
    // Tried again, Options shows the account as the server holds it.
    ModalDialogHelper again;
    bool shared = false;
    again
        .run([&shared](QWidget *modal) {
            shared = modal->findChild<QCheckBox *>(QStringLiteral("documentSharedCheckBox"))->isChecked();
        })
        .pressButton(QDialogButtonBox::Cancel);
    action(QStringLiteral("Options"))->trigger();
    EXPECT_TRUE(again.waitUntilDone());
    EXPECT_EQ(QStringLiteral("UserOptionsDialog"), again.seen()[0].className);
    EXPECT_TRUE(shared);
}

TEST_F(ConsoleViewTest, AFailedOptionsUpdateIsTold)
{
    ASSERT_TRUE(logOn());
    m_server.refuse(StandInOperations::UpdateUser, StandInOperations::DatabaseExecuteStatement, 2);
    const std::uint32_t before = Registry::instance().getUser().user_properties();
    ModalDialogHelper helper;
    helper
        .run([](QWidget *modal) {
            modal->findChild<QCheckBox *>(QStringLiteral("documentSharedCheckBox"))->setChecked(true);
        })
        .pressButton(QDialogButtonBox::Save)
        .pressButton(QDialogButtonBox::Ok);
    action(QStringLiteral("Options"))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_TRUE(
        helper.seen().back().text.startsWith(QStringLiteral("Your user options cannot be set at this time.")))
        << helper.seen().back().text.toStdString();
    EXPECT_EQ(before, Registry::instance().getUser().user_properties());
}

// Only a reply that says the update took effect sets the options: for every
// other answer the user is told why, and neither the registry nor the server
// takes the multi-factor bit the user switched on. Options can then be set.
TEST_F(ConsoleViewTest, OptionsTheServerDidNotSetAreToldAndNeverTakenAsSet)
{
    ASSERT_TRUE(logOn());
    const auto switchOn = [](ModalDialogHelper &helper) {
        switchSecondFactorOn(helper).pressButton(QDialogButtonBox::Save).pressButton(QDialogButtonBox::Ok);
    };
    for (const ServerFailure &failure : ServerFailures()) {
        SCOPED_TRACE(failure.name);
        failure.failNext(m_server, StandInOperations::UpdateUser);
        ModalDialogHelper helper;
        switchOn(helper);
        action(QStringLiteral("Options"))->trigger();
        EXPECT_TRUE(helper.waitUntilDone());
        ASSERT_FALSE(helper.seen().isEmpty());
        const QString told = helper.seen().back().text;
        EXPECT_EQ(QStringLiteral("Warning"), helper.seen().back().title);
        // Whether the server set them is not known after no reply or an
        // unreadable one: only the shared words say so.
        EXPECT_EQ(!LeavesOutcomeUnknown(failure),
                  told.startsWith(QStringLiteral("Your user options cannot be set at this time.")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLatin1(failure.told))) << told.toStdString();
        EXPECT_EQ(0u, Registry::instance().getUser().user_properties() & 1u);
        EXPECT_EQ(0u, m_store.find<vuka::data::User>(StandInStore::key(UserId))->user_properties() & 1u);
        recoverFrom(failure);
    }
    ModalDialogHelper helper;
    switchOn(helper);
    action(QStringLiteral("Options"))->trigger();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(QStringLiteral("Your user options have been set."), helper.seen().back().text);
    EXPECT_EQ(1u, Registry::instance().getUser().user_properties() & 1u);
    EXPECT_EQ(1u, m_store.find<vuka::data::User>(StandInStore::key(UserId))->user_properties() & 1u);
}

// The console's own change requests that it tells itself, as it sends them:
// the restore, since no browser may be open to show its outcome.
struct ConsoleChange
{
    common::Opcode major;
    common::Opcode minor;
    const char *action;
};

const ConsoleChange ConsoleChanges[] = {
    {Opcode::InsertDocument, Opcode::RestoreDocument, "Restore Document..."},
};

// A restore whose Finish got no reply, or that the server refused for lack
// of a right, is told; the wizard then comes back on its last page with the
// document and folder the user chose, and a second Finish restores it. A
// refusal for lack of a right says so and brings no wizard back: another try
// cannot help.
TEST_F(ConsoleViewTest, ARestoreWhoseFinishFailedKeepsTheWizardForASecondFinish)
{
    ASSERT_TRUE(logOn());
    const auto restored = [this] {
        return m_store
            .select<vuka::data::Document>(
                [](const vuka::data::Document &row) { return row.document_name() == "Travel notes"; })
            .size();
    };
    // Finish once more on the wizard that came back, with what it still holds.
    const auto finishAgain = [](QString &document, QString &folder) {
        return [&document, &folder](QWidget *modal) {
            auto *wizard = qobject_cast<RestoreDocumentWizard *>(modal);
            ASSERT_TRUE(wizard);
            EXPECT_EQ(wizard->currentId(), RestoreDocumentWizard::ConfirmationPage);
            document = QString::fromStdString(wizard->getDocument().document_name());
            folder = wizard->getDocumentFolderName();
            ASSERT_TRUE(WizardDriver(wizard).finish());
        };
    };
    {
        SCOPED_TRACE("lack of a right");
        vuka::data::InsertDocumentReply refused;
        refused.mutable_sql_diag_rec()->set_sqls("42501");
        refused.mutable_sql_diag_rec()->set_sqlc(sqlstate::InsufficientPrivilege);
        m_server.answerNext(StandInOperations::InsertDocument,
                            StandInServer::Reply{0, 0, refused.SerializeAsString()});
        ModalDialogHelper helper;
        restoreTravelNotes(helper);
        helper.pressButton(QDialogButtonBox::Ok);
        action(QStringLiteral("Restore Document..."))->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(2, helper.seen().size());
        EXPECT_TRUE(helper.seen()[1].text.contains(QStringLiteral("trying again cannot help")))
            << helper.seen()[1].text.toStdString();
        EXPECT_FALSE(helper.seen()[1].text.contains(QStringLiteral("SQLSTATE")));
        EXPECT_EQ(0u, restored());
    }
    {
        SCOPED_TRACE("no reply");
        const std::size_t sentBefore = bodiesSent(StandInOperations::InsertDocument).size();
        m_server.hangUpNext(StandInOperations::InsertDocument);
        QString document;
        QString folder;
        ModalDialogHelper helper;
        restoreTravelNotes(helper);
        helper.pressButton(QDialogButtonBox::Ok)
            .run(finishAgain(document, folder), QStringLiteral("Finish again"));
        action(QStringLiteral("Restore Document..."))->trigger();
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_EQ(3, helper.seen().size());
        EXPECT_TRUE(helper.seen()[1].text.startsWith(QStringLiteral("Restoring the document:")))
            << helper.seen()[1].text.toStdString();
        EXPECT_EQ(QStringLiteral("Travel notes"), document);
        EXPECT_FALSE(folder.isEmpty());
        EXPECT_EQ(sentBefore + 2, bodiesSent(StandInOperations::InsertDocument).size());
        EXPECT_EQ(1u, restored());
    }
}

// A restore the server did not make is told by the console, which sent it,
// and nothing is filed; the wizard can be run again and then restores.
TEST_F(ConsoleViewTest, ARestoreTheServerDidNotMakeIsTold)
{
    ASSERT_TRUE(logOn());
    const auto restored = [this] {
        return m_store
            .select<vuka::data::Document>(
                [](const vuka::data::Document &row) { return row.document_name() == "Travel notes"; })
            .size();
    };
    std::vector<std::pair<int, int>> requests;
    QObject::connect(m_console, &AbstractMainWindow::deliverRequest,
                     [&requests](common::Opcode major, common::Opcode minor, const std::string &) {
                         requests.emplace_back(major, minor);
                     });
    for (const ConsoleChange &row : ConsoleChanges) {
        for (const ServerFailure &failure : ServerFailures()) {
            SCOPED_TRACE(testing::Message() << row.action << ", " << failure.name);
            requests.clear();
            failure.failNext(m_server, row.major);
            ModalDialogHelper helper;
            restoreTravelNotes(helper);
            helper.pressButton(QDialogButtonBox::Ok);
            // Where another try may help, the wizard comes back; cancelled here.
            const bool wizardBack = !ForgetsSession(failure);
            if (wizardBack)
                helper.pressButton(QStringLiteral("Cancel"));
            action(QString::fromLatin1(row.action))->trigger();
            EXPECT_TRUE(helper.waitUntilDone());
            EXPECT_EQ((std::vector<std::pair<int, int>>{{row.major, row.minor}}), requests);
            ASSERT_EQ(wizardBack ? 3 : 2, helper.seen().size());
            const ModalDialogHelper::Seen &told = helper.seen()[1];
            EXPECT_EQ(QStringLiteral("Warning"), told.title);
            EXPECT_TRUE(told.text.contains(QString::fromLatin1(failure.told))) << told.text.toStdString();
            EXPECT_EQ(0u, restored());
            recoverFrom(failure);
        }
        ModalDialogHelper helper;
        restoreTravelNotes(helper);
        action(QString::fromLatin1(row.action))->trigger();
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(1, helper.seen().size());
        EXPECT_EQ(1u, restored());
    }
}

// After a server restart every request fails until the user logs on again:
// the words say so, Log on opens again (for the same user only), and an edit
// kept in its window is saved under the new session.
TEST_F(ConsoleViewTest, AfterTheServerForgotTheSessionTheSameUserLogsOnAgainAndSaves)
{
    NetworkSettings settings;
    settings.setServerName(QStringLiteral("127.0.0.1"));
    settings.setServerPort(m_server.port());
    ASSERT_TRUE(logOn());
    m_console->show();
    const QPointer<DocumentEditorView> editor = editBudget(QStringLiteral(" Kept over the restart."));
    ASSERT_TRUE(editor);
    QAction *save = editor->findChild<QAction *>(QStringLiteral("saveAction"));
    ASSERT_NE(nullptr, save);
    QAction *logOnAction = m_console->findChild<QAction *>(QStringLiteral("logOnAction"));
    ASSERT_NE(nullptr, logOnAction);
    EXPECT_FALSE(logOnAction->isEnabled());
    const auto storedBody = [this] {
        return m_store.find<vuka::data::Document>(StandInStore::key(StandInDemoData::BudgetDocumentId))
            ->document_body();
    };

    m_account->restart();
    ModalDialogHelper failed;
    failed.pressButton(QDialogButtonBox::Ok);
    save->trigger();
    EXPECT_TRUE(failed.waitUntilDone());
    ASSERT_EQ(1, failed.seen().size());
    EXPECT_TRUE(failed.seen()[0].text.contains(QStringLiteral("session has ended on the server")))
        << failed.seen()[0].text.toStdString();
    EXPECT_TRUE(failed.seen()[0].text.contains(QStringLiteral("log on again")));
    EXPECT_EQ(std::string::npos, storedBody().find("Kept over the restart."));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->getEditor()->document()->isModified());
    QCoreApplication::processEvents();
    EXPECT_TRUE(logOnAction->isEnabled());
    // The session has ended in the client too, as the words say.
    EXPECT_FALSE(loggedOn());

    // Another user may not take over the open windows.
    const std::size_t logOns = bodiesSent(3).size();
    ModalDialogHelper other;
    other.typeText(QStringLiteral("someone.else"), QStringLiteral("userNameLineEdit"))
        .typeText(QString::fromLatin1(Password), QStringLiteral("userPasswordLineEdit"))
        .pressButton(Linguist::tr("Ok"))
        .pressButton(QDialogButtonBox::Ok);
    EXPECT_FALSE(m_console->logOn());
    EXPECT_TRUE(other.waitUntilDone());
    EXPECT_TRUE(other.seen().back().text.startsWith(QStringLiteral(
        "The open windows belong to the user whose session ended on the server \u2068127.0.0.1\u2069")))
        << other.seen().back().text.toStdString();
    EXPECT_EQ(logOns, bodiesSent(3).size());
    EXPECT_TRUE(logOnAction->isEnabled());

    ModalDialogHelper again;
    again.typeText(QString::fromLatin1(UserName), QStringLiteral("userNameLineEdit"))
        .typeText(QString::fromLatin1(Password), QStringLiteral("userPasswordLineEdit"))
        .pressButton(Linguist::tr("Ok"));
    logOnAction->trigger();
    EXPECT_TRUE(again.waitUntilDone());
    EXPECT_TRUE(loggedOn());
    EXPECT_FALSE(logOnAction->isEnabled());
    EXPECT_EQ(Authenticated, m_console->statusBar()->currentMessage());

    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->getEditor()->toPlainText().contains(QStringLiteral("Kept over the restart.")));
    save->trigger();
    EXPECT_FALSE(editor->getEditor()->document()->isModified());
    EXPECT_NE(std::string::npos, storedBody().find("Kept over the restart."));
}

// The open windows were opened on one server for one user: after a restart
// only that user on that server (name and port) may take them over, since
// their records would otherwise be saved over another server's, or under
// another user. Anything else is refused in words that name that server, and
// nothing is sent or repointed.
TEST_F(ConsoleViewTest, AfterTheServerForgotTheSessionTheWindowsGoOnlyToTheSameUserOnTheSameServer)
{
    ASSERT_TRUE(logOn());
    const QPointer<DocumentEditorView> editor = editBudget(QStringLiteral(" Kept over the restart."));
    ASSERT_TRUE(editor);
    forgetSession();
    QAction *logOnAction = m_console->findChild<QAction *>(QStringLiteral("logOnAction"));
    ASSERT_NE(nullptr, logOnAction);
    ASSERT_TRUE(logOnAction->isEnabled());

    const int port = m_server.port();
    const struct
    {
        const char *what, *userName, *password, *serverName;
        int serverPort;
    } others[] = {
        {"another user", "asmith", "ann's password", ServerName, port},
        {"another host name", UserName, Password, "localhost", port},
        {"another port", UserName, Password, ServerName, port + 1},
    };
    for (const auto &other : others) {
        SCOPED_TRACE(other.what);
        const std::size_t logOns = bodiesSent(3).size();
        ModalDialogHelper refused;
        refused.pressButton(QDialogButtonBox::Ok);
        EXPECT_FALSE(m_console->logOnWithNamePassword(
            QString::fromLatin1(other.userName), QString::fromLatin1(other.password),
            QString::fromLatin1(other.serverName), other.serverPort, QString::fromLatin1(DefaultTimeZone)));
        EXPECT_TRUE(refused.waitUntilDone());
        ASSERT_EQ(1, refused.seen().size());
        const QString told = refused.seen().front().text;
        EXPECT_TRUE(told.contains(QStringLiteral("open windows"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLatin1(ServerName))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::number(port))) << told.toStdString();
        EXPECT_EQ(logOns, bodiesSent(3).size());
        EXPECT_EQ(std::string(ServerName), MessageDispatcher::getServerName());
        EXPECT_EQ(port, MessageDispatcher::getServerPort());
        EXPECT_TRUE(logOnAction->isEnabled());
    }

    ModalDialogHelper none;
    EXPECT_TRUE(m_console->logOnWithNamePassword(QString::fromLatin1(UserName), QString::fromLatin1(Password),
                                                 QString::fromLatin1(ServerName), port,
                                                 QString::fromLatin1(DefaultTimeZone)));
    EXPECT_TRUE(none.seen().isEmpty());
    EXPECT_EQ(Authenticated, m_console->statusBar()->currentMessage());
    EXPECT_EQ(UserId, Registry::instance().getUser().user_id());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->getEditor()->document()->isModified());
    editor->getEditor()->document()->setModified(false);
}

// While the open windows wait for a new log-on after a restart, the log-on
// dialog's reset runs outside the forgotten session: the server can read it,
// so it is done, and the client's server and session are as before.
TEST_F(ConsoleViewTest, AResetWhileTheWindowsWaitForALogOnIsDoneAndLeavesTheSessionAlone)
{
    NetworkSettings settings;
    settings.setServerName(QString::fromLatin1(ServerName));
    settings.setServerPort(m_server.port());
    ASSERT_TRUE(logOn());
    const QPointer<DocumentEditorView> editor = editBudget(QStringLiteral(" Kept over the restart."));
    ASSERT_TRUE(editor);
    forgetSession();
    QAction *logOnAction = m_console->findChild<QAction *>(QStringLiteral("logOnAction"));
    ASSERT_NE(nullptr, logOnAction);
    ASSERT_TRUE(logOnAction->isEnabled());
    const std::string serverName = MessageDispatcher::getServerName();
    const int serverPort = MessageDispatcher::getServerPort();
    const int sessionId = MessageDispatcher::getSessionId();
    std::array<unsigned char, 16> key{};
    std::memcpy(key.data(), Cryptographer::instance()->getEkey(), key.size());
    const std::size_t sentBefore = m_server.requests().size();

    const QString code = QString::fromStdString(m_account->passwordResetCode());
    ModalDialogHelper helper;
    // The link is followed from the log-on dialog's own loop, as a click is.
    helper
        .run(
            [](QWidget *modal) {
                for (QLabel *label : modal->findChildren<QLabel *>())
                    if (label->text().contains(LogonDialog::tr("ForgotPassword")))
                        QTimer::singleShot(0, label,
                                           [label] { emit label->linkActivated(QStringLiteral("#")); });
            },
            QStringLiteral("follow \"Forgot user password?\""))
        .typeText(QStringLiteral("jane.doe@example.org"))
        .pressButton(Linguist::tr("Ok"))
        .pressButton(QDialogButtonBox::Yes)
        .typeText(code)
        .pressButton(Linguist::tr("Ok"))
        .typeText(QStringLiteral("new secret"), QStringLiteral("valueLineEdit"))
        .typeText(QStringLiteral("new secret"), QStringLiteral("confirmationLineEdit"))
        .pressButton(Linguist::tr("Ok"))
        .pressButton(QDialogButtonBox::Ok)
        .pressButton(Linguist::tr("Cancel"));
    logOnAction->trigger();
    ASSERT_TRUE(helper.waitUntilDone(20000));
    ASSERT_GE(helper.seen().size(), 2);
    EXPECT_EQ(Linguist::tr("ResetPasswordConfirmationText"), helper.seen()[helper.seen().size() - 2].text);

    // Both steps went out as before any log-on: no session id, read by the
    // server under the all-zero key.
    const std::vector<StandInServer::Received> sent = m_server.requests();
    ASSERT_EQ(sentBefore + 2, sent.size());
    for (std::size_t i = sentBefore; i < sent.size(); ++i) {
        EXPECT_EQ(DbId::m_NullId, sent[i].field(StandInServer::SessionId));
        EXPECT_TRUE(sent[i].decrypted);
    }
    EXPECT_EQ(serverName, MessageDispatcher::getServerName());
    EXPECT_EQ(serverPort, MessageDispatcher::getServerPort());
    EXPECT_EQ(sessionId, MessageDispatcher::getSessionId());
    EXPECT_EQ(0, std::memcmp(key.data(), Cryptographer::instance()->getEkey(), key.size()));
    EXPECT_TRUE(logOnAction->isEnabled());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->getEditor()->document()->isModified());
    editor->getEditor()->document()->setModified(false);
}

// After a reset of the user name from the log-on dialog, the next log-on
// offers the new name, though the dialog of the reset was cancelled, in place
// of the one typed for the attempt that did not complete.
TEST_F(ConsoleViewTest, TheLogOnAfterAUserNameResetOffersTheNewName)
{
    NetworkSettings settings;
    settings.setServerName(QStringLiteral("127.0.0.1"));
    settings.setServerPort(m_server.port());
    m_console->show();
    const auto offered = [](QStringList &names) {
        return [&names](QWidget *modal) {
            if (auto *field = modal->findChild<QLineEdit *>(QStringLiteral("userNameLineEdit")))
                names << field->text();
        };
    };
    QStringList names;
    {
        ModalDialogHelper helper;
        helper.typeText(QStringLiteral("olddoe"), QStringLiteral("userNameLineEdit"))
            .typeText(QString::fromLatin1(Password), QStringLiteral("userPasswordLineEdit"))
            .pressButton(Linguist::tr("Ok"));
        EXPECT_TRUE(m_console->logOn());
        ASSERT_TRUE(helper.waitUntilDone());
        ASSERT_FALSE(loggedOn());
    }
    {
        ModalDialogHelper helper;
        helper.run(offered(names), QStringLiteral("read the offered name"))
            .run(
                [](QWidget *modal) {
                    for (QLabel *label : modal->findChildren<QLabel *>())
                        if (label->text().contains(LogonDialog::tr("ForgotUserName")))
                            QTimer::singleShot(0, label,
                                               [label] { emit label->linkActivated(QStringLiteral("#")); });
                },
                QStringLiteral("follow \"Forgot user name?\""))
            .typeText(QStringLiteral("jane.doe@example.org"))
            .pressButton(Linguist::tr("Ok"))
            .pressButton(QDialogButtonBox::Yes)
            .typeText(QString::fromStdString(m_account->userNameResetCode()))
            .pressButton(Linguist::tr("Ok"))
            .typeText(QStringLiteral("janedoe2"), QStringLiteral("valueLineEdit"))
            .typeText(QStringLiteral("janedoe2"), QStringLiteral("confirmationLineEdit"))
            .pressButton(Linguist::tr("Ok"))
            .pressButton(QDialogButtonBox::Ok)
            .pressButton(Linguist::tr("Cancel"));
        EXPECT_FALSE(m_console->logOn());
        ASSERT_TRUE(helper.waitUntilDone(20000));
    }
    {
        ModalDialogHelper helper;
        helper.run(offered(names), QStringLiteral("read the offered name"))
            .pressButton(Linguist::tr("Cancel"));
        EXPECT_FALSE(m_console->logOn());
        ASSERT_TRUE(helper.waitUntilDone());
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("olddoe"), QStringLiteral("janedoe2")}));
}

// With no window open there is nothing to take over: another user logs on
// after a restart as after a log-off, without a word about windows.
TEST_F(ConsoleViewTest, AfterTheServerForgotTheSessionAnotherUserLogsOnWhenNoWindowIsOpen)
{
    ASSERT_TRUE(logOn());
    forgetSession();

    ModalDialogHelper none;
    EXPECT_TRUE(m_console->logOnWithNamePassword(QStringLiteral("asmith"), QStringLiteral("ann's password"),
                                                 QString::fromLatin1(ServerName), m_server.port(),
                                                 QString::fromLatin1(DefaultTimeZone)));
    EXPECT_TRUE(none.seen().isEmpty());
    EXPECT_TRUE(loggedOn());
    EXPECT_EQ(Authenticated, m_console->statusBar()->currentMessage());
    EXPECT_EQ(StandInDemoData::AnnId, Registry::instance().getUser().user_id());
}

// After a restart the same user's log-on fails: nothing of the windows'
// session is left to send under, so the editor's Save sends nothing at all,
// under the all-zero key or any other, and is told as waiting for a log-on.
// The console is logged off, as its words say, the edits stay, and the next
// log-on saves them.
TEST_F(ConsoleViewTest, AFailedLogOnAttemptSendsNothingUnderAZeroKeyAndKeepsTheEdits)
{
    for (const FailedAttempt &attempt : failedAttempts()) {
        SCOPED_TRACE(attempt.name);
        ASSERT_TRUE(logOn());
        m_console->show();
        const QPointer<DocumentEditorView> editor = editBudget(QStringLiteral(" Typed before the restart."));
        ASSERT_TRUE(editor);
        QAction *save = editor->findChild<QAction *>(QStringLiteral("saveAction"));
        ASSERT_NE(nullptr, save);
        forgetSession();
        attempt.fail(*this);
        EXPECT_FALSE(loggedOn());
        EXPECT_TRUE(m_console->findChild<QAction *>(QStringLiteral("logOnAction"))->isEnabled());

        const std::size_t sent = m_server.requests().size();
        ModalDialogHelper told;
        told.pressButton(QDialogButtonBox::Ok);
        save->trigger();
        EXPECT_TRUE(told.waitUntilDone());
        ASSERT_EQ(1, told.seen().size());
        EXPECT_TRUE(told.seen()[0].text.contains(QStringLiteral("log on again")))
            << told.seen()[0].text.toStdString();
        EXPECT_EQ(sent, m_server.requests().size());
        for (const StandInServer::Received &request : m_server.requests()) {
            if (request.field(StandInServer::MajorOpcode) != Opcode::AuthenticateUser) {
                EXPECT_NE(DbId::m_NullId, request.field(StandInServer::SessionId))
                    << "major " << request.field(StandInServer::MajorOpcode);
            }
        }
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->getEditor()->document()->isModified());
        EXPECT_TRUE(editor->getEditor()->toPlainText().contains(QStringLiteral("Typed before the restart.")));

        EXPECT_TRUE(logOn());
        ASSERT_TRUE(loggedOn());
        save->trigger();
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->getEditor()->document()->isModified());
        EXPECT_NE(std::string::npos,
                  m_store.find<vuka::data::Document>(StandInStore::key(StandInDemoData::BudgetDocumentId))
                      ->document_body()
                      .find("Typed before the restart."));
        delete editor.data();
        ModalDialogHelper logOff;
        logOff.pressButton(QDialogButtonBox::Yes);
        EXPECT_TRUE(m_console->logOff());
        EXPECT_TRUE(logOff.waitUntilDone());
    }
}

// The windows that wait for a log-on audit as the user who opened them,
// whatever a failed log-on left: a copy from a waiting editor reaches the
// clipboard with its audit record, as it did while logged on.
TEST_F(ConsoleViewTest, ACopyFromAWaitingWindowIsAuditedAsTheUserWhoOpenedIt)
{
    for (const FailedAttempt &attempt : failedAttempts()) {
        SCOPED_TRACE(attempt.name);
        ASSERT_TRUE(logOn());
        m_console->show();
        const QPointer<DocumentEditorView> editor = editBudget(QStringLiteral(" Copied while waiting."));
        ASSERT_TRUE(editor);
        forgetSession();
        attempt.fail(*this);
        ASSERT_FALSE(loggedOn());

        editor->getEditor()->selectAll();
        QApplication::clipboard()->clear();
        AceLogRecorder log;
        editor->findChild<QAction *>(QStringLiteral("copyAction"))->trigger();
        EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Copied while waiting.")));
        EXPECT_TRUE(log.contains("|copy document to clipboard|")) << log.all();
        EXPECT_FALSE(log.contains("check failed")) << log.all();

        ASSERT_TRUE(editor);
        editor->getEditor()->document()->setModified(false);
        delete editor.data();
        EXPECT_TRUE(logOn());
        ModalDialogHelper logOff;
        logOff.pressButton(QDialogButtonBox::Yes);
        EXPECT_TRUE(m_console->logOff());
        EXPECT_TRUE(logOff.waitUntilDone());
    }
}

// After the third wrong code keeps the windows, closing the console asks them
// first, as Quit does: an editor that keeps its edits keeps the console too,
// and a later log-on saves them.
TEST_F(ConsoleViewTest, ClosingTheConsoleAfterTheThirdWrongCodeAsksTheWindowsFirst)
{
    ASSERT_TRUE(logOn());
    m_console->show();
    const QPointer<DocumentEditorView> editor = editBudget(QStringLiteral(" Kept past the close."));
    ASSERT_TRUE(editor);
    forgetSession();
    failedAttempts()[1].fail(*this);
    ASSERT_FALSE(loggedOn());

    ModalDialogHelper question;
    question.pressButton(QDialogButtonBox::Cancel);
    EXPECT_FALSE(m_console->close());
    EXPECT_TRUE(question.waitUntilDone());
    ASSERT_EQ(1, question.seen().size());
    EXPECT_TRUE(question.seen()[0].text.contains(QStringLiteral("Budget")))
        << question.seen()[0].text.toStdString();
    EXPECT_TRUE(m_console->isVisible());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(m_console->findChild<QAction *>(QStringLiteral("logOnAction"))->isEnabled());

    EXPECT_TRUE(logOn());
    ASSERT_TRUE(loggedOn());
    editor->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->getEditor()->document()->isModified());
    EXPECT_NE(std::string::npos,
              m_store.find<vuka::data::Document>(StandInStore::key(StandInDemoData::BudgetDocumentId))
                  ->document_body()
                  .find("Kept past the close."));
    delete editor.data();
}

// A code check that gets no reply checked no code: each is told as the server
// not answering, none counts as a try, so three in a row neither say that the
// code was wrong nor end the client, and the next code logs on.
TEST_F(ConsoleViewTest, ACodeCheckWithoutAReplyIsNoWrongCodeAndDoesNotEndTheClient)
{
    m_account->setLogOnValue("user_properties", "1");
    const ServerFailure *noReply = nullptr;
    for (const ServerFailure &failure : ServerFailures())
        if (std::string(failure.name) == "no reply")
            noReply = &failure;
    ASSERT_NE(nullptr, noReply);
    ModalDialogHelper helper;
    for (int i = 0; i < 3; ++i)
        helper
            .run([this, noReply](QWidget *modal) {
                noReply->failNext(m_server, Opcode::VerifyMultiFactorAuthenticationAuthcode);
                static_cast<QInputDialog *>(modal)->setTextValue(QStringLiteral("123456"));
            })
            .pressButton(QDialogButtonBox::Ok)
            .pressButton(QDialogButtonBox::Ok);
    helper
        .run([](QWidget *modal) {
            static_cast<QInputDialog *>(modal)->setTextValue(QStringLiteral("123456"));
        })
        .pressButton(QDialogButtonBox::Ok);
    EXPECT_EQ(LogOnReturned, runLogOnInTheMainLoop());
    EXPECT_TRUE(helper.done());
    // Three tries of the dialog and its box, then the dialog again.
    ASSERT_EQ(11, helper.seen().size());
    for (int box : {2, 5, 8}) {
        SCOPED_TRACE(box);
        const QString told = helper.seen()[box].text;
        EXPECT_TRUE(told.contains(QStringLiteral("could not be reached"))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("incorrect"))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("shut down"))) << told.toStdString();
    }
    EXPECT_TRUE(loggedOn());
    EXPECT_EQ(Authenticated, m_console->statusBar()->currentMessage());
}

} // namespace
