#include "product/client/view/consoleview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QStatusBar>
#include <QStringList>
#include <QToolBar>

#include <algorithm>
#include <optional>

#include <hunspell/hunspell.hxx>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "core/lib/dictionaryentry.h"
#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/lib/spellchecker.h"
#include "core/lib/utils.h"
#include "core/proxy/userreader.h"
#include "core/proxy/userserver.h"
#include "core/proxy/userwriter.h"
#include "database/lib/dbid.h"
#include "dictionary3.pb.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/logondialog.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/session.h"
#include "gui/text/picturedirectoriesdialog.h"
#include "insertdictionaryrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "network/actiondeadline.h"
#include "network/actionrequests.h"
#include "network/directexchange.h"
#include "network/guardexchange.h"
#include "network/messagedispatcher.h"
#include "network/replyorigin.h"
#include "network/sessionended.h"
#include "product/client/wizard/resetpasswordwizard.h"
#include "product/client/wizard/restoredocumentwizard.h"
#include "security/authenticateuserclientpkihandler.h"
#include "security/cryptographer.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "updateuserreply3.pb.h"
#include "updateuserrequest3.pb.h"
#include "verifymultifactorauthenticationauthcodereply3.pb.h"
#include "verifymultifactorauthenticationauthcoderequest3.pb.h"

namespace {

constexpr char ShieldKeyIcon[] = ":icons/32x32/shield_key.png";
constexpr char UsersIcon[] = ":icons/32x32/users.png";
constexpr char MessageBrowserIcon[] = ":icons/32x32/folder3_mail.png";
constexpr char DocumentBrowserIcon[] = ":icons/32x32/folder_document.png";
constexpr char DocumentKeysIcon[] = ":icons/32x32/document_text_lock.png";
constexpr char FolderKeysIcon[] = ":icons/32x32/folder_document_lock.png";
constexpr char PictureDirectoriesIcon[] = ":icons/32x32/photo_landscape.png";
constexpr char RestoreDocumentIcon[] = ":icons/32x32/recycle.png";
constexpr char ResetPasswordIcon[] = ":icons/32x32/password_field.png";

constexpr int StatusMessageMs = 10000;
constexpr int MultiFactorTries = 3;

int currentUserId()
{
    const vuka::data::User &user = Registry::instance().getUser();
    return user.has_user_id() ? user.user_id() : 0;
}

} // namespace

ConsoleView::ConsoleView(QWidget *parent)
    : AbstractConsoleView(parent)
    , m_userGroupBrowserAction(addAction(this, iconcache::Icon(UsersIcon), tr("UserGroupBrowser"),
                                         tr("NewUserGroupBrowserStatusTip")))
    , m_messageBrowserAction(addAction(this, iconcache::Icon(MessageBrowserIcon),
                                       tr("MessageBrowser"), tr("NewMessageBrowserStatusTip")))
    , m_documentBrowserAction(addAction(this, iconcache::Icon(DocumentBrowserIcon),
                                        tr("DocumentBrowser"), tr("NewDocumentBrowserStatusTip")))
    , m_documentKeysAction(addAction(this, iconcache::Icon(DocumentKeysIcon), tr("DocumentKeys"),
                                     tr("NewDocumentKeysStatusTip")))
    , m_folderKeysAction(addAction(this, iconcache::Icon(FolderKeysIcon), tr("FolderKeys"),
                                   tr("NewFolderKeysStatusTip")))
    , m_pictureDirectoriesAction(addAction(this, iconcache::Icon(PictureDirectoriesIcon),
                                           tr("PictureDirectories"), tr("PictureDirectoriesStatusTip")))
    , m_restoreDocumentAction(addAction(this, iconcache::Icon(RestoreDocumentIcon),
                                        tr("RestoreDocument"), tr("RestoreDocumentStatusTip")))
    , m_resetPasswordAction(addAction(this, iconcache::Icon(ResetPasswordIcon),
                                      tr("ResetPassword"), tr("ResetPasswordStatusTip")))
    , m_optionsAction(addAction(this, Linguist::tr("Options"), QString()))
{
    m_userGroupBrowserAction->setObjectName(QStringLiteral("userGroupBrowserAction"));
    m_messageBrowserAction->setObjectName(QStringLiteral("messageBrowserAction"));
    m_documentBrowserAction->setObjectName(QStringLiteral("documentBrowserAction"));
    m_documentKeysAction->setObjectName(QStringLiteral("documentKeysAction"));
    m_folderKeysAction->setObjectName(QStringLiteral("folderKeysAction"));
    m_userGroupBrowserAction->setToolTip(tr("NewUserGroupBrowserToolTip"));
    m_messageBrowserAction->setToolTip(tr("NewMessageBrowserToolTip"));
    m_documentBrowserAction->setToolTip(tr("NewDocumentBrowserToolTip"));
    m_documentKeysAction->setToolTip(tr("NewDocumentKeysToolTip"));
    m_folderKeysAction->setToolTip(tr("NewFolderKeysToolTip"));
    for (QAction *action : {m_userGroupBrowserAction, m_messageBrowserAction, m_documentBrowserAction,
                            m_documentKeysAction, m_folderKeysAction})
        action->setIconVisibleInMenu(true);
    connect(m_userGroupBrowserAction, &QAction::triggered, this, &ConsoleView::newUserGroupBrowser);
    connect(m_messageBrowserAction, &QAction::triggered, this, &ConsoleView::newMessageBrowser);
    connect(m_documentBrowserAction, &QAction::triggered, this, &ConsoleView::newDocumentBrowser);
    connect(m_documentKeysAction, &QAction::triggered, this, &ConsoleView::newDocumentKeys);
    connect(m_folderKeysAction, &QAction::triggered, this, &ConsoleView::newFolderKeys);
    m_pictureDirectoriesAction->setObjectName(QStringLiteral("pictureDirectoriesAction"));
    m_restoreDocumentAction->setObjectName(QStringLiteral("restoreDocumentAction"));
    m_resetPasswordAction->setObjectName(QStringLiteral("resetPasswordAction"));
    m_optionsAction->setObjectName(QStringLiteral("optionsAction"));
    m_restoreDocumentAction->setToolTip(tr("RestoreDocumentToolTip"));
    m_resetPasswordAction->setToolTip(tr("ResetPasswordToolTip"));
    for (QAction *action : {m_pictureDirectoriesAction, m_restoreDocumentAction, m_resetPasswordAction})
        action->setIconVisibleInMenu(true);
    m_optionsAction->setMenuRole(QAction::PreferencesRole);
    connect(m_pictureDirectoriesAction, &QAction::triggered, this, &ConsoleView::pictureDirectories);
    connect(m_restoreDocumentAction, &QAction::triggered, this, &ConsoleView::restoreDocument);
    connect(m_resetPasswordAction, &QAction::triggered, this, &ConsoleView::resetPassword);
    connect(m_optionsAction, &QAction::triggered, this, &ConsoleView::options);
    routeReplies(common::Opcode::AuthenticateUser, replyHandler(&ConsoleView::authenticateUserReplyHandler));
    routeReply(common::Opcode::InsertDocument, common::Opcode::RestoreDocument,
               replyHandler(&ConsoleView::restoreDocumentReplyHandler));
    const QPointer<ConsoleView> console(this);
    network::SetSessionEndedObserver([console] {
        if (console)
            QMetaObject::invokeMethod(console, [console] {
                if (console)
                    console->sessionEndedOnServer();
            });
    });

    initializeMode();
    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeLogTextEdit();
}

ConsoleView::~ConsoleView()
{
    network::SetSessionEndedObserver(nullptr);
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

void ConsoleView::initializeMode()
{
    AbstractConsoleView::initializeMode();
    for (QAction *action : {m_userGroupBrowserAction, m_messageBrowserAction, m_documentBrowserAction,
                            m_documentKeysAction, m_folderKeysAction, m_pictureDirectoriesAction,
                            m_restoreDocumentAction, m_resetPasswordAction, m_optionsAction}) {
        registerProp(m_loggedOffMode, Mode::OnEnter, action, "enabled", false);
        registerProp(m_loggedOnMode, Mode::OnEnter, action, "enabled", true);
    }
    setMode(m_loggedOffMode);
}

void ConsoleView::initializeWindow()
{
    AbstractConsoleView::initializeWindow();
    setWindowTitle(tr("ConsoleViewWindowTitle"));
    setWindowIcon(iconcache::Icon(ShieldKeyIcon));
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultSize, DefaultPosition);
}

void ConsoleView::initializeFileMenu()
{
    AbstractConsoleView::initializeFileMenu();
    m_fileMenu->addSeparator();
    QMenu *newMenu = m_fileMenu->addMenu(Linguist::tr("New"));
    newMenu->addAction(m_userGroupBrowserAction);
    newMenu->addSeparator();
    newMenu->addAction(m_messageBrowserAction);
    newMenu->addAction(m_documentBrowserAction);
    newMenu->addSeparator();
    newMenu->addAction(m_documentKeysAction);
    newMenu->addAction(m_folderKeysAction);
}

void ConsoleView::initializeEditMenu()
{
    AbstractConsoleView::initializeEditMenu();
    m_editMenu->addAction(m_pictureDirectoriesAction);
}

void ConsoleView::initializeToolsMenu()
{
    m_toolsMenu->addAction(m_restoreDocumentAction);
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_resetPasswordAction);
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_optionsAction);
}

void ConsoleView::initializeStandardToolBar()
{
    AbstractConsoleView::initializeStandardToolBar();
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_userGroupBrowserAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_messageBrowserAction);
    m_standardToolBar->addAction(m_documentBrowserAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_documentKeysAction);
    m_standardToolBar->addAction(m_folderKeysAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_restoreDocumentAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_resetPasswordAction);
    m_standardToolBar->addSeparator();
}

bool ConsoleView::logOn()
{
    struct Entered
    {
        QString userName, userPassword, serverName;
        int serverPort;
        QString defaultTimeZone;
    };
    auto *dialog = new LogonDialog(this);
    // A user name the dialog reset is the one to offer next, even when the
    // dialog is then cancelled.
    connect(dialog, &LogonDialog::userNameOffered, this,
            [this](const QString &userName) { m_typedUserName = userName; });
    if (!m_typedUserName.isEmpty()) {
        dialog->setUserName(m_typedUserName);
        dialog->setFocusUserPassword();
    }
    const std::optional<Entered> entered = modal::execAccepted(dialog, [](LogonDialog &accepted) {
        return Entered{accepted.getUserName(), accepted.getUserPassword(), accepted.getServerName(),
                       accepted.getServerPort(), accepted.getDefaultTimeZone()};
    });
    if (!entered)
        return false;
    const bool sent = logOnWithNamePassword(entered->userName, entered->userPassword, entered->serverName,
                                            entered->serverPort, entered->defaultTimeZone);
    // The reply has been handled: a log-on tried that did not complete
    // offers its user name again.
    m_typedUserName = sent && getMode() != m_loggedOnMode ? entered->userName : QString();
    return sent;
}

// The session has ended in the client too: the console is logged off, as
// its words say, and the windows wait with their edits for a log-on.
void ConsoleView::sessionEndedOnServer()
{
    if (getMode() != m_loggedOnMode)
        return;
    if (!m_ended)
        m_ended = EndedSession{Registry::instance().getUserName(),
                               QString::fromStdString(MessageDispatcher::getServerName()),
                               MessageDispatcher::getServerPort()};
    setWindowTitle(tr("ConsoleViewWindowTitle"));
    setMode(m_loggedOffMode);
    m_statusBar->showMessage(tr("SessionEndedOnServer"));
}

// The reply arrives, and is handled, before deliverRequest returns.
bool ConsoleView::logOnWithNamePassword(const QString &userName, const QString &userPassword,
                                        const QString &serverName, int serverPort,
                                        const QString &defaultTimeZone)
{
    // With no server named there is nobody to send the log-on to.
    if (serverName.trimmed().isEmpty()) {
        modal::exec(new QMessageBox(QMessageBox::Warning, AbstractConsoleView::tr("AuthenticateUser"),
                                    tr("LogOnNoServerSet"), QMessageBox::Ok, this));
        return false;
    }
    // The open windows hold the records of the user whose session ended on
    // one server and save them there: only that user on that server may take
    // them over. With none open there is nothing to take over.
    const std::string userNameHash = Cryptographer::instance()->hashUserName(userName.toStdString());
    if (m_ended && !otherWindows().isEmpty() &&
        (userNameHash != m_ended->userNameHash ||
         serverName.compare(m_ended->serverName, Qt::CaseInsensitive) != 0 ||
         serverPort != m_ended->serverPort)) {
        auto *box =
            new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), QString(), QMessageBox::Ok, this);
        // The server's name is the user's own text, never markup.
        outsidetext::SetText(
            *box, tr("OpenWindowsBelongToEndedSession")
                      .arg(outsidetext::Isolated(m_ended->serverName), QString::number(m_ended->serverPort)));
        modal::exec(box);
        return false;
    }
    // A new attempt is the user's next step: the words of the last one go.
    holdGreeting();
    // Nothing of a session held, or of the user the windows wait for, goes
    // before the server has installed a new one: a failed try leaves them.
    session::pointAtServer(serverName, serverPort, defaultTimeZone);

    AuthenticateUserClientPkiHandler handler;
    handler.setUserNameHash(userNameHash);
    handler.setUserPasswordHash(Cryptographer::instance()->hashPassword(userPassword.toStdString()));
    vuka::data::AuthenticateUserRequest request;
    if (handler.encryptRequest(request) != 0) {
        if (handler.getKeyStatus() != AUTH_CODE_SUCCESS)
            LogonDialog::warnKeyPairNotLoaded(this, handler.getKeyStatusText());
        return false;
    }
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return false;
    emit deliverRequest(common::Opcode::AuthenticateUser, 1, bytes);
    return true;
}

// A log-on completes only on a reply without error whose three flags are
// set. A reply that never came, or an error pair without flags, says so,
// rather than that the user name was not found; an error pair next to set
// flags ends the log-on after its box.
void ConsoleView::authenticateUserReplyHandler(const common::Opcode majorOpcode,
                                               const common::Opcode minorOpcode, const std::string &request,
                                               const common::Ercode majorErcode,
                                               const common::Ercode minorErcode, const std::string &reply)
{
    if (majorErcode == common::Ercode::ServiceNoReply) {
        AbstractConsoleView::authenticateUserReplyHandler(majorOpcode, minorOpcode, request, majorErcode,
                                                          minorErcode, reply);
        return;
    }
    vuka::data::AuthenticateUserReply authenticateUserReply;
    if (!authenticateUserReply.ParseFromString(reply)) {
        setWindowTitle(QObject::tr("CannotParseReply."));
        return;
    }
    // A server that fails before it looks the user up sends no flags.
    if (majorErcode != common::Ercode::NoEr && !authenticateUserReply.user_name_found() &&
        !authenticateUserReply.user_password_decoded() && !authenticateUserReply.user_session_inserted()) {
        AbstractConsoleView::authenticateUserReplyHandler(majorOpcode, minorOpcode, request, majorErcode,
                                                          minorErcode, reply);
        return;
    }
    // Nor does one whose database refused the look-up; its record says why,
    // which no flag does.
    const bool flagsSet = authenticateUserReply.user_name_found() &&
                          authenticateUserReply.user_password_decoded() &&
                          authenticateUserReply.user_session_inserted();
    if (!flagsSet && commandreply::RefusingState(authenticateUserReply.sql_diag_rec()) != 0) {
        replyfailure::Tell(
            this, commandreply::Judge<vuka::data::AuthenticateUserReply>(majorErcode, minorErcode, reply),
            replyfailure::Request::Named(common::Opcode::AuthenticateUser));
        return;
    }
    if (!authenticateUserReply.user_name_found()) {
        holdLoggedOffNote(tr("UserNameNotFound"));
        return;
    }
    if (!authenticateUserReply.user_password_decoded()) {
        holdLoggedOffNote(tr("UserPasswordNotDecoded"));
        return;
    }
    if (!authenticateUserReply.user_session_inserted()) {
        holdLoggedOffNote(tr("UserSessionNotInserted"));
        return;
    }
    if (majorErcode != common::Ercode::NoEr || minorErcode != common::Ercode::NoEr) {
        AbstractConsoleView::authenticateUserReplyHandler(majorOpcode, minorOpcode, request, majorErcode,
                                                          minorErcode, reply);
        return;
    }

    const UserReader user(Registry::instance().getUser());
    if (!user.property(UserProxy::PropertyMultiFactorAuthentication)) {
        completeLogOn();
        return;
    }
    for (int attempt = 1; attempt <= MultiFactorTries;) {
        std::optional<commandreply::Verdict> failed;
        if (verifyMultiFactorAuthenticationCode(failed)) {
            session::confirmSecondFactor();
            completeLogOn();
            return;
        }
        // A check that got no reply checked no code: it is told as the
        // server not answering, and the same try comes again.
        if (failed && failed->outcome == commandreply::Outcome::NoReply) {
            if (!modal::exec(new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"),
                                             tr("AuthcodeCheckNoReply"), QMessageBox::Ok, this)))
                return;
            continue;
        }
        // A check the server failed otherwise is told as that failure, not as
        // a wrong code; it still counts as a try.
        if (failed && !replyfailure::Tell(this, *failed,
                                          replyfailure::Request::Named(
                                              common::Opcode::VerifyMultiFactorAuthenticationAuthcode)))
            return;
        // A server that forgot the session checks no code under it: the
        // log-on ends here, and the user logs on again.
        if (failed && failed->sessionEnded()) {
            endLogOnAttempt(false);
            return;
        }
        if (attempt < MultiFactorTries) {
            if (!failed && !modal::exec(new QMessageBox(QMessageBox::Warning, Linguist::tr("Error"),
                                                        Linguist::tr("IncorrectAuthcodeTryAgain"),
                                                        QMessageBox::Ok, this)))
                return;
        } else if (otherWindowsHoldUnsavedEdits()) {
            // Ending the client would take those edits with it; they can be
            // saved after a log-on that succeeds.
            if (!modal::exec(new QMessageBox(QMessageBox::Information, Linguist::tr("Error"),
                                             tr("IncorrectAuthcodeLogOnEnded"), QMessageBox::Ok, this)))
                return;
            endLogOnAttempt(true);
        } else {
            if (!modal::exec(new QMessageBox(QMessageBox::Information, Linguist::tr("Error"),
                                             Linguist::tr("IncorrectAuthcodeApplicationWillShutDown"),
                                             QMessageBox::Ok, this)))
                return;
            shutDown();
        }
        ++attempt;
    }
}

// The box has said that the application shuts down, and so it does: quit()
// would ask every window to close first, and a window's save question
// answered with Cancel would leave the client running, looking logged on,
// over a session the server no longer holds. The edits of such a window
// could not be saved in that session anyway.
void ConsoleView::shutDown()
{
    endLogOnAttempt(true);
    QCoreApplication::exit(0);
}

bool ConsoleView::otherWindowsHoldUnsavedEdits() const
{
    const QList<QPointer<QWidget>> windows = otherWindows();
    return std::any_of(windows.begin(), windows.end(), [](const QPointer<QWidget> &window) {
        const auto *main = qobject_cast<const AbstractMainWindow *>(window.data());
        return main && main->holdsUnsavedEdits();
    });
}

// The session the failed check ran under is ended, on the server too while
// it still holds it; the console is logged off, and the open windows wait,
// with their edits, for the next log-on of the same user on the same server
// or for the user to close them. They audit as that user meanwhile, so the
// user is forgotten only when no window is left.
void ConsoleView::endLogOnAttempt(bool serverHoldsSession)
{
    if (serverHoldsSession)
        emit deliverRequest(common::Opcode::TerminateUserSession, 1, std::string());
    setWindowTitle(tr("ConsoleViewWindowTitle"));
    setMode(m_loggedOffMode);
    if (otherWindows().isEmpty())
        session::end();
    else
        session::endLive();
}

// One try: false when the dialog is cancelled, the exchange fails (its
// verdict left in `failed`) or the server does not confirm the code.
bool ConsoleView::verifyMultiFactorAuthenticationCode(std::optional<commandreply::Verdict> &failed)
{
    auto *dialog = new QInputDialog(this);
    dialog->setWindowTitle(tr("MultiFactorAuthenticationAuthorizationCodeDialogTitle"));
    dialog->setLabelText(tr("MultiFactorAuthenticationAuthorizationCodeDialogLabel"));
    dialog->setOkButtonText(Linguist::tr("Ok"));
    dialog->setCancelButtonText(Linguist::tr("Cancel"));
    const std::optional<QString> code =
        modal::execAccepted(dialog, [](QInputDialog &accepted) { return accepted.textValue(); });
    if (!code)
        return false;

    vuka::data::VerifyMultiFactorAuthenticationAuthcodeRequest request;
    request.set_user_id(currentUserId());
    request.set_multi_factor_authentication_authcode(utils::CodeWithoutWhiteSpace(*code));
    vuka::data::VerifyMultiFactorAuthenticationAuthcodeReply reply;
    const commandreply::Verdict verdict =
        network::DirectChange(common::Opcode::VerifyMultiFactorAuthenticationAuthcode, request, reply);
    if (!verdict.done()) {
        failed = verdict;
        return false;
    }
    return reply.has_multi_factor_authentication_authcode_verified() &&
           reply.multi_factor_authentication_authcode_verified();
}

void ConsoleView::completeLogOn()
{
    QDir::setSearchPaths(QStringLiteral("pictures"), Settings().getPictureSearchPaths());
    m_ended.reset();
    setMode(m_loggedOnMode);

    // The personal words are a convenience: a failure skips them quietly.
    if (Hunspell *hunspell = SpellChecker::instance().getSpellChecker()) {
        vuka::data::SelectDictionaryRequest request;
        request.set_dictionary_user_id(currentUserId());
        vuka::data::SelectDictionaryReply reply;
        if (network::DirectExchange(common::Opcode::SelectDictionary, request, reply)) {
            for (const vuka::data::Dictionary &row : reply.dictionary())
                hunspell->add(row.dictionary_word());
        }
    }

    // The log-on reply sends every name, an empty middle name too; counted as
    // a middle name it would leave two blanks in the title.
    vuka::data::User named = Registry::instance().getUser();
    if (named.user_middle_name().empty())
        named.clear_user_middle_name();
    const UserReader user(named);
    setWindowCaption(tr("ConsoleViewWindowTitle"), QString::fromStdString(MessageDispatcher::getServerName()),
                     QString::fromStdString(user.displayName()));
    m_statusBar->showMessage(AbstractConsoleView::tr("AuthenticateUserNoEr"), StatusMessageMs);
}

// Closing the console comes here too. Logged off, the application ends once
// every other window has closed: one that keeps its unsaved edits keeps the
// console, through which the user logs on again to save them.
bool ConsoleView::logOff()
{
    if (getMode() == m_loggedOffMode) {
        if (!closeOtherWindows())
            return false;
        QCoreApplication::quit();
        return true;
    }
    auto *box = new QMessageBox(QMessageBox::Question, windowTitle(), tr("LogOffConfirmation"),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setDefaultButton(QMessageBox::No);
    if (modal::exec(box) != QMessageBox::Yes)
        return false;
    // The other windows are asked about their unsaved edits while the session
    // can still save them; one that stays open keeps the session and the
    // console, and the user is told so: some windows may have closed already.
    QString stayed;
    if (!closeOtherWindows(&stayed)) {
        const QPointer<ConsoleView> self(this);
        if (!stayed.isNull() && self)
            replyfailure::TellText(this, tr("LogOffStopped").arg(outsidetext::Isolated(stayed)));
        return false;
    }
    setWindowTitle(tr("ConsoleViewWindowTitle"));
    setMode(m_loggedOffMode);
    const modal::Loop stays(this);
    endSession();
    // A console closed under endSession's box has quit on its way out.
    if (!stays)
        return true;
    QCoreApplication::quit();
    return true;
}

// Stores the words added during the session while the session still holds,
// then ends it and forgets everything it installed. Words the server did not
// take are named to the user, since they would otherwise be lost unseen.
void ConsoleView::endSession()
{
    // The words and the session's end are one action: one wait for them
    // all, and no word asked after the server failed one; those not asked
    // are named with it. The session's end still goes out, within what is
    // left of the wait.
    network::ActionRequests action;
    QStringList notStored;
    for (const DictionaryEntry &entry : SpellChecker::instance().getDictionaryEntries()) {
        vuka::data::InsertDictionaryRequest request;
        *request.mutable_dictionary() = static_cast<vuka::data::Dictionary>(entry);
        request.mutable_dictionary()->set_dictionary_user_id(currentUserId());
        std::string bytes;
        bool stored = action.goOn() && request.SerializeToString(&bytes);
        if (stored) {
            MessageDispatcher dispatcher(common::Opcode::InsertDictionary, 1, bytes);
            const bool dispatched = network::GuardExchange(common::Opcode::InsertDictionary, 1,
                                                           [&dispatcher] { return dispatcher.dispatch(); });
            // The request has no reply message: its pair says it all.
            const network::ReplyOrigin origin(dispatcher.connectAttempt());
            const commandreply::Verdict verdict =
                dispatched || dispatcher.answeredWithFailure()
                    ? commandreply::JudgePair(dispatcher.getMajorErcode(), dispatcher.getMinorErcode())
                    : commandreply::JudgePair(common::Ercode::ServiceNoReply, 1);
            stored = verdict.done();
            action.take(verdict);
        }
        if (!stored)
            notStored << QString::fromStdString(entry.getWord());
    }
    if (!notStored.isEmpty()) {
        notStored.sort();
        // The words are the user's own text, never markup.
        auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
        outsidetext::SetText(*box, tr("DictionaryWordsNotStored").arg(notStored.join(QStringLiteral(", "))));
        const network::ActionDeadline::Aside reading;
        // A console closed under the box has logged off already.
        if (!modal::exec(box))
            return;
    }

    emit deliverRequest(common::Opcode::TerminateUserSession, 1, std::string());
    SpellChecker::instance().reset();
    session::end();
}

void ConsoleView::newUserGroupBrowser()
{
    emit deliverRequest(common::Opcode::NewUserGroupBrowser, 1, std::string());
}

void ConsoleView::newMessageBrowser()
{
    emit deliverRequest(common::Opcode::NewMessageBrowser, 1, std::string());
}

void ConsoleView::newDocumentBrowser()
{
    emit deliverRequest(common::Opcode::NewDocumentBrowser, 1, std::string());
}

void ConsoleView::newFolderKeys()
{
    emit deliverRequest(common::Opcode::NewFolderKeys, 1, std::string());
}

void ConsoleView::newDocumentKeys()
{
    emit deliverRequest(common::Opcode::NewDocumentKeys, 1, std::string());
}

// The home directory is always searched and never stored: its entry is shown
// first, out of reach, and left out of what is kept.
void ConsoleView::pictureDirectories()
{
    Settings settings;
    const QString home = settings.getHomePictureDirectory();
    auto *dialog = new PictureDirectoriesDialog(this);
    QListWidget *list = dialog->getDirectoryListWidget();
    if (!home.isEmpty()) {
        auto *item = new QListWidgetItem(home);
        item->setFlags(Qt::NoItemFlags);
        list->addItem(item);
    }
    list->addItems(settings.getPictureDirectories());
    const std::optional<QStringList> kept =
        modal::execAccepted(dialog, [&home](PictureDirectoriesDialog &accepted) {
            QStringList directories;
            QListWidget *entries = accepted.getDirectoryListWidget();
            for (int row = 0; row < entries->count(); ++row)
                if (entries->item(row)->text() != home)
                    directories << entries->item(row)->text();
            return directories;
        });
    if (kept)
        settings.setPictureDirectories(*kept);
    QDir::setSearchPaths(QStringLiteral("pictures"), settings.getPictureSearchPaths());
}

// Every open document browser takes the insert's reply as any other. A
// restore the server did not make brings the wizard back with the user's
// choices, for another try, where one may help.
void ConsoleView::restoreDocument()
{
    modal::execCarryingOut(new RestoreDocumentWizard(this), [this](RestoreDocumentWizard &wizard) {
        return sendRestore(wizard.getDocument(), wizard.getDocumentFolderId());
    });
}

// True when the server restored the document, or another try cannot help.
bool ConsoleView::sendRestore(const vuka::data::Document &document, const int folderId)
{
    vuka::data::InsertDocumentRequest request;
    *request.mutable_document() = document;
    request.mutable_document()->set_document_id(DbId::m_NullId);
    request.mutable_document()->set_document_user_id(currentUserId());
    request.mutable_document()->set_document_folder_id(folderId);
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return true;
    // The reply comes back inside the request; a restore that did not happen
    // is told here, since no browser may be open to show it.
    const modal::Loop self(this);
    m_restore.start();
    emit deliverRequest(common::Opcode::InsertDocument, common::Opcode::RestoreDocument, bytes);
    if (!self)
        return true;
    const commandreply::Verdict verdict = m_restore.finish();
    if (!replyfailure::Tell(
            this, verdict,
            replyfailure::Request::Named(common::Opcode::InsertDocument, common::Opcode::RestoreDocument)))
        return true;
    return verdict.done() || !replyfailure::AnotherTryMayHelp(verdict);
}

void ConsoleView::restoreDocumentReplyHandler(const common::Opcode, const common::Opcode, const std::string &,
                                              const common::Ercode majorErcode,
                                              const common::Ercode minorErcode, const std::string &reply)
{
    m_restore.hear(commandreply::Judge<vuka::data::InsertDocumentReply>(majorErcode, minorErcode, reply));
}

void ConsoleView::resetPassword()
{
    modal::exec(new ResetPasswordWizard(this));
}

// An account that could not be read would show as one with every switch off,
// and Save could store that: the user is told instead, and may try again.
void ConsoleView::options()
{
    auto *dialog = new UserOptionsDialog(this);
    const QString notRead = dialog->accountNotRead();
    if (!notRead.isEmpty()) {
        delete dialog;
        replyfailure::TellText(this, notRead);
        return;
    }
    const std::optional<UserOptionsDialog::Choice> chosen =
        modal::execAccepted(dialog, [](UserOptionsDialog &accepted) { return accepted.choice(); });
    if (chosen)
        storeUserOptions(*chosen);
}

// Only from an account read now, and only what the user changed: a failure
// anywhere is told, since the user pressed Save.
void ConsoleView::storeUserOptions(const UserOptionsDialog::Choice &choice)
{
    vuka::data::User &user = Registry::instance().getUser();
    std::optional<commandreply::Verdict> verdict;
    QString why;
    std::uint32_t properties = 0;
    if (choice.loaded) {
        // The read and the update are one action: one wait for both.
        const network::ActionDeadline action;
        const UserServer::Reload read = UserServer(user).reloadJudged();
        if (read.done()) {
            properties = choice.applyTo(UserReader(user).properties());
            vuka::data::UpdateUserRequest request;
            request.mutable_user()->set_user_id(currentUserId());
            request.mutable_user()->set_user_properties(properties);
            vuka::data::UpdateUserReply reply;
            verdict = network::DirectChange(common::Opcode::UpdateUser, request, reply);
        } else {
            why = UserOptionsDialog::accountNotReadText(read);
        }
    }
    // The registry, and with it the multi-factor bit the user sees, changes
    // only once the server says the update took effect.
    if (verdict && verdict->done()) {
        UserWriter(user).setProperties(properties);
        modal::exec(new QMessageBox(QMessageBox::Information, Linguist::tr("Information"),
                                    UserOptionsDialog::tr("UserOptionsHaveBeenSet"), QMessageBox::Ok, this));
        return;
    }
    const QString notSet = UserOptionsDialog::tr("UserOptionsHaveNotBeenSet");
    if (verdict) {
        replyfailure::TellText(this,
                               replyfailure::TextAfter(notSet, *verdict, replyfailure::Request::Change));
        return;
    }
    replyfailure::TellText(this, why.isEmpty() ? notSet : notSet + QStringLiteral("\n\n") + why);
}
