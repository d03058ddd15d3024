#include "gui/dialog/logondialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "consistency.h"
#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/networksettings.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/confirmtextvaluedialog.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/passwordvalidator.h"
#include "gui/dialog/separatorline.h"
#include "gui/dialog/usernamevalidator.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/textdoor.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "network/directexchange.h"
#include "resetpasswordreply3.pb.h"
#include "resetusernamereply3.pb.h"
#include "schema/sqlstate.h"
#include "security/clientpkihandler.h"
#include "security/cryptographer.h"
#include "security/resetpasswordclientpkihandler.h"
#include "security/resetusernameclientpkihandler.h"
#include "security/verifypasswordresetclientpkihandler.h"
#include "security/verifyusernameresetclientpkihandler.h"

namespace {

constexpr int ButtonRowSpacerWidth = 25;
constexpr int SectionSpacerHeight = 25;
constexpr char LinkPattern[] = "<a href='#'>%1</a>";
constexpr char LinkStyleSheet[] = "QLabel { color: #1a73e8; }";
constexpr char EmailAddressPattern[] = "^[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}$";
constexpr char EmailAddressSample[] = "jane.doe@example.com";
// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr char WhiteSpacePattern[] = "[ \\t\\n\\v\\f\\r]";
constexpr int SuccessStatus = 0;

const QRegularExpression &WhiteSpace()
{
    static const QRegularExpression expression(QString::fromLatin1(WhiteSpacePattern));
    return expression;
}

std::string WithoutWhiteSpace(QString text)
{
    return text.remove(WhiteSpace()).toStdString();
}

QString TextValue(QInputDialog &dialog)
{
    return dialog.textValue();
}

// The dialog's server name, or the stored one when the field is empty.
std::string GetEffectiveServerName(const NetworkDialog &dialog)
{
    const QString serverName = dialog.getServerName();
    if (!serverName.isEmpty())
        return serverName.toStdString();
    return NetworkSettings().getServerName().toStdString();
}

void Warn(QWidget *parent, const QString &text)
{
    modal::exec(
        new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), text, QMessageBox::Ok, parent));
}

int GetEffectiveServerPort(const NetworkDialog &dialog)
{
    const int serverPort = dialog.getServerPort();
    if (serverPort != 0)
        return serverPort;
    return static_cast<int>(NetworkSettings().getServerPort());
}

bool ValidateServerNameAndPort(QWidget *parent, const std::string &serverName, int serverPort)
{
    if (serverName.empty()) {
        Warn(parent, Linguist::tr("InvalidServerName"));
        return false;
    }
    if (serverPort == 0) {
        Warn(parent, Linguist::tr("InvalidServerPort"));
        return false;
    }
    return true;
}

// The address, without any white space, or an empty text when the user
// cancels or the address does not match the e-mail pattern.
std::string GetUserEmailAddress(QWidget *parent)
{
    const QRegularExpression pattern(QString::fromLatin1(EmailAddressPattern));
    auto *dialog = new QInputDialog(parent);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(LogonDialog::tr("UserEmailAddressInputDialogTitle"));
    dialog->setLabelText(LogonDialog::tr("UserEmailAddressInputDialogLabel"));
    dialog->setOkButtonText(Linguist::tr("Ok"));
    dialog->setCancelButtonText(Linguist::tr("Cancel"));
    if (auto *lineEdit = dialog->findChild<QLineEdit *>()) {
        lineEdit->setValidator(new QRegularExpressionValidator(pattern, dialog));
        lineEdit->setPlaceholderText(QString::fromLatin1(EmailAddressSample));
    }
    const std::optional<QString> typed = modal::execAccepted(dialog, TextValue);
    if (!typed)
        return std::string();
    const std::string address = WithoutWhiteSpace(*typed);
    if (!pattern.match(QString::fromStdString(address)).hasMatch()) {
        modal::exec(new QMessageBox(QMessageBox::Warning, Linguist::tr("InvalidEmailAddress"),
                                    Linguist::tr("InvalidEmailAddressEntered"), QMessageBox::Ok, parent));
        return std::string();
    }
    return address;
}

// The code the user typed, without white space, or nothing after Cancel.
bool GetResetAuthcode(QWidget *parent, const QString &title, const QString &label, std::string &authcode)
{
    auto *dialog = new QInputDialog(parent);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setOkButtonText(Linguist::tr("Ok"));
    dialog->setCancelButtonText(Linguist::tr("Cancel"));
    const std::optional<QString> typed = modal::execAccepted(dialog, TextValue);
    if (!typed)
        return false;
    authcode = WithoutWhiteSpace(*typed);
    return true;
}

// How one step of a reset ended; each ending is shown to the user.
enum class ResetOutcome
{
    Done,
    KeysNotLoaded,   // the key pair did not load: nothing was sent
    NotSent,         // the request could not be protected
    Failed,          // the server's reply, judged as every reply is, says why not
    NotServed,       // the reply does not carry what a reset step answers
    UniqueViolation, // the new user name is taken
};

// An ending, with what the key loading said when the key pair did not load,
// or the verdict on a reply that failed.
struct ResetResult
{
    ResetResult(ResetOutcome outcome, std::string keyStatusText = std::string())
        : outcome(outcome)
        , keyStatusText(std::move(keyStatusText))
    {
    }
    ResetResult(const commandreply::Verdict &verdict)
        : outcome(ResetOutcome::Failed)
        , verdict(verdict)
    {
    }

    ResetOutcome outcome;
    std::string keyStatusText;
    commandreply::Verdict verdict;
};

// One exchange of a reset step on the direct road. A refused user name says
// why in the body, whatever the error pair.
template <typename Request, typename Reply>
ResetResult ExchangeReset(const SessionlessServer &server, int opcode, const Request &request, Reply &reply)
{
    const commandreply::Verdict verdict =
        network::DirectJudged(server, opcode, common::Opcode::Default, request, reply);
    if (verdict.outcome != commandreply::Outcome::NoReply && verdict.sqlstate == sqlstate::UniqueViolation)
        return ResetOutcome::UniqueViolation;
    if (!verdict.done())
        return verdict;
    return ResetOutcome::Done;
}

ResetResult EncryptionFailure(const ClientPkiHandler &handler)
{
    if (handler.getKeyStatus() != AUTH_CODE_SUCCESS)
        return ResetResult(ResetOutcome::KeysNotLoaded, handler.getKeyStatusText());
    return ResetOutcome::NotSent;
}

// The verify step: the address goes out protected for the server, and the
// reset code comes back protected for the client. A reply without a code
// that decrypts comes from a server that does not serve this reset.
template <typename Handler, typename Request, typename Reply, typename GetCode>
ResetResult VerifyReset(int opcode, const SessionlessServer &server, const std::string &userEmailAddress,
                        GetCode getCode, std::string &authcode)
{
    Handler handler;
    Request request;
    handler.setUserEmailAddress(userEmailAddress);
    if (handler.encryptRequest(request) != SuccessStatus)
        return EncryptionFailure(handler);
    Reply reply;
    const ResetResult exchanged = ExchangeReset(server, opcode, request, reply);
    if (exchanged.outcome != ResetOutcome::Done)
        return exchanged;
    if (handler.decryptReply(reply) != SuccessStatus)
        return ResetOutcome::NotServed;
    authcode = getCode(handler);
    return authcode.empty() ? ResetOutcome::NotServed : ResetOutcome::Done;
}

// Sends the reset step; the handler has its three values already. Only a
// reply without error and without a database diagnostic counts as done.
template <typename Handler, typename Request, typename Reply>
ResetResult SendReset(Handler &handler, int opcode, const SessionlessServer &server)
{
    Request request;
    if (handler.encryptRequest(request) != SuccessStatus)
        return EncryptionFailure(handler);
    Reply reply;
    return ExchangeReset(server, opcode, request, reply);
}

// What differs between resetting a forgotten password and a forgotten user
// name: the texts (keys in the log-on dialog's context unless said otherwise),
// the new value's input, and the two exchanges with the server.
struct ResetKind
{
    const char *questionTitle;
    const char *questionText;
    const char *authcodeTitle;
    const char *authcodeLabel;
    const char *invalidAuthcode;
    // The new value's dialog and the confirmation use the shared context.
    const char *newValueTitle;
    const char *enterNewValue;
    const char *confirmNewValue;
    QLineEdit::EchoMode echoMode;
    const char *icon;
    const char *confirmationTitle;
    const char *confirmationText;
    // Empty when the server cannot refuse the value as taken.
    const char *uniqueViolation;
    const char *failed;
    QValidator *(*makeValidator)(QObject *parent);
    std::string (*encode)(const QString &value);
    ResetResult (*verify)(const SessionlessServer &server, const std::string &userEmailAddress,
                          std::string &authcode);
    ResetResult (*send)(const SessionlessServer &server, const std::string &userEmailAddress,
                        const std::string &authcode, const std::string &value);
    // What the dialog makes of a value the server took; null for nothing.
    void (*taken)(LogonDialog &dialog, const QString &value);
};

const ResetKind &PasswordReset()
{
    static const ResetKind kind{
        "ResetPasswordQuestionTitle",
        "ResetPasswordQuestionText",
        "PasswordResetAuthorizationCodeDialogTitle",
        "PasswordResetAuthorizationCodeDialogLabel",
        "InvalidPasswordResetAuthorizationCode",
        "NewPasswordDialogWindowTitle",
        "EnterNewPassword",
        "ConfirmNewPassword",
        QLineEdit::Password,
        dialogicons::PasswordField,
        "ResetPasswordConfirmationWindowTitle",
        "ResetPasswordConfirmationText",
        "",
        "ResetPasswordFailed",
        [](QObject *parent) -> QValidator * { return new PasswordValidator(parent); },
        [](const QString &value) {
            const Cryptographer &cryptographer = *Cryptographer::instance();
            return cryptographer.encodePassword(cryptographer.hashPassword(value.toStdString()));
        },
        [](const SessionlessServer &server, const std::string &userEmailAddress, std::string &authcode) {
            return VerifyReset<VerifyPasswordResetClientPkiHandler, vuka::data::VerifyPasswordResetRequest,
                               vuka::data::VerifyPasswordResetReply>(
                common::Opcode::VerifyPasswordReset, server, userEmailAddress,
                [](const VerifyPasswordResetClientPkiHandler &handler) {
                    return handler.getDecryptedPasswordResetAuthcode();
                },
                authcode);
        },
        [](const SessionlessServer &server, const std::string &userEmailAddress, const std::string &authcode,
           const std::string &value) {
            ResetPasswordClientPkiHandler handler;
            handler.setUserEmailAddress(userEmailAddress);
            handler.setPasswordResetAuthcode(authcode);
            handler.setUserPassword(value);
            return SendReset<ResetPasswordClientPkiHandler, vuka::data::ResetPasswordRequest,
                             vuka::data::ResetPasswordReply>(handler, common::Opcode::ResetPassword, server);
        },
        nullptr};
    return kind;
}

// The next log-on is with the new name: the dialog offers it.
const ResetKind &UserNameReset()
{
    static const ResetKind kind{
        "ResetUserNameQuestionTitle",
        "ResetUserNameQuestionText",
        "UserNameResetAuthorizationCodeDialogTitle",
        "UserNameResetAuthorizationCodeDialogLabel",
        "InvalidUserNameResetAuthorizationCode",
        "NewUserNameDialogWindowTitle",
        "EnterNewUserName",
        "ConfirmNewUserName",
        QLineEdit::Normal,
        dialogicons::User,
        "ResetUserNameConfirmationWindowTitle",
        "ResetUserNameConfirmationText",
        "SetUserNameErrUniqueViolation",
        "ResetUserNameFailed",
        [](QObject *parent) -> QValidator * { return new UserNameValidator(parent); },
        [](const QString &value) { return Cryptographer::instance()->hashUserName(value.toStdString()); },
        [](const SessionlessServer &server, const std::string &userEmailAddress, std::string &authcode) {
            return VerifyReset<VerifyUserNameResetClientPkiHandler, vuka::data::VerifyUserNameResetRequest,
                               vuka::data::VerifyUserNameResetReply>(
                common::Opcode::VerifyUserNameReset, server, userEmailAddress,
                [](const VerifyUserNameResetClientPkiHandler &handler) {
                    return handler.getDecryptedUserNameResetAuthcode();
                },
                authcode);
        },
        [](const SessionlessServer &server, const std::string &userEmailAddress, const std::string &authcode,
           const std::string &value) {
            ResetUserNameClientPkiHandler handler;
            handler.setUserEmailAddress(userEmailAddress);
            handler.setUserNameResetAuthcode(authcode);
            handler.setUserName(value);
            return SendReset<ResetUserNameClientPkiHandler, vuka::data::ResetUserNameRequest,
                             vuka::data::ResetUserNameReply>(handler, common::Opcode::ResetUserName, server);
        },
        [](LogonDialog &dialog, const QString &value) { dialog.offerUserName(value); }};
    return kind;
}

// Every ending of a step is told: the user has no other way to learn whether
// a reset is on its way.
void ShowResetOutcome(LogonDialog *parent, const ResetKind &kind, const ResetResult &result)
{
    switch (result.outcome) {
    case ResetOutcome::Done:
        modal::exec(new QMessageBox(QMessageBox::Information, Linguist::tr(kind.confirmationTitle),
                                    Linguist::tr(kind.confirmationText), QMessageBox::Ok, parent));
        return;
    case ResetOutcome::KeysNotLoaded:
        LogonDialog::warnKeyPairNotLoaded(parent, result.keyStatusText);
        return;
    case ResetOutcome::Failed:
        // A step that got no reply points at the server's name and port; any
        // other failure is told in its own words after the dialog's.
        if (result.verdict.outcome == commandreply::Outcome::NoReply) {
            Warn(parent, LogonDialog::tr("ResetNoReply"));
            return;
        }
        replyfailure::TellText(parent, LogonDialog::tr(kind.failed) + QStringLiteral("\n\n") +
                                           replyfailure::Text(result.verdict, replyfailure::Request::Change,
                                                              replyfailure::Session::None));
        return;
    case ResetOutcome::NotServed:
        Warn(parent, LogonDialog::tr("ResetNotServed"));
        return;
    case ResetOutcome::UniqueViolation:
        if (*kind.uniqueViolation) {
            Warn(parent, LogonDialog::tr(kind.uniqueViolation));
            return;
        }
        break;
    case ResetOutcome::NotSent:
        break;
    }
    Warn(parent, LogonDialog::tr(kind.failed));
}

// The whole reset run: server check, address, question, verify exchange, the
// code the user typed, the new value, the reset exchange and its outcome.
void RunReset(LogonDialog *parent, const ResetKind &kind)
{
    const std::string serverName = GetEffectiveServerName(*parent);
    const int serverPort = GetEffectiveServerPort(*parent);
    if (!ValidateServerNameAndPort(parent, serverName, serverPort))
        return;

    const std::string userEmailAddress = GetUserEmailAddress(parent);
    if (userEmailAddress.empty())
        return;

    if (modal::exec(new QMessageBox(QMessageBox::Question, LogonDialog::tr(kind.questionTitle),
                                    LogonDialog::tr(kind.questionText), QMessageBox::Yes | QMessageBox::No,
                                    parent)) != QMessageBox::Yes)
        return;

    // Both exchanges go to the server the dialog names, outside any session:
    // a session the server forgot may still wait for a new log-on, and the
    // open windows keep their server.
    const SessionlessServer server{serverName, serverPort};
    // A crypto function that throws on a malformed value ends the run with an
    // error text instead of taking the program down.
    try {
        std::string resetAuthcode;
        const ResetResult verified = kind.verify(server, userEmailAddress, resetAuthcode);
        if (verified.outcome != ResetOutcome::Done) {
            ShowResetOutcome(parent, kind, verified);
            return;
        }

        std::string typedAuthcode;
        if (!GetResetAuthcode(parent, LogonDialog::tr(kind.authcodeTitle),
                              LogonDialog::tr(kind.authcodeLabel), typedAuthcode))
            return;
        if (typedAuthcode != resetAuthcode) {
            Warn(parent, LogonDialog::tr(kind.invalidAuthcode));
            return;
        }

        auto *dialog = new ConfirmTextValueDialog(parent, Linguist::tr(kind.newValueTitle),
                                                  Linguist::tr(kind.enterNewValue),
                                                  Linguist::tr(kind.confirmNewValue), kind.echoMode);
        dialog->setWindowIcon(iconcache::Icon(kind.icon));
        dialog->setValidator(kind.makeValidator(dialog));
        const std::optional<QString> value = modal::execAccepted(
            dialog, [](ConfirmTextValueDialog &accepted) { return accepted.getTextValue(); });
        if (!value)
            return;

        const std::string newValue = kind.encode(*value);

        ResetResult outcome = ResetOutcome::NotSent;
        if (BRINDLEX_CHECK(!userEmailAddress.empty()) && BRINDLEX_CHECK(!serverName.empty()) &&
            BRINDLEX_CHECK(!resetAuthcode.empty()) && BRINDLEX_CHECK(!newValue.empty()) &&
            BRINDLEX_CHECK(serverPort))
            outcome = kind.send(server, userEmailAddress, resetAuthcode, newValue);
        // Taken before the box, which may outlive the dialog.
        if (outcome.outcome == ResetOutcome::Done && kind.taken)
            kind.taken(*parent, *value);
        ShowResetOutcome(parent, kind, outcome);
    } catch (const std::exception &) {
        ShowResetOutcome(parent, kind, ResetOutcome::NotSent);
    }
}

} // namespace

LogonDialog::LogonDialog(QWidget *parent)
    : NetworkDialog(parent)
    , m_userNameLabel(new QLabel(tr("UserName"), this))
    , m_userPasswordLabel(new QLabel(tr("UserPassword"), this))
    , m_userNameLineEdit(new QLineEdit(this))
    , m_userPasswordLineEdit(new QLineEdit(this))
    , m_showPasswordCheckBox(new QCheckBox(Linguist::tr("ShowPassword"), this))
    , m_optionsCheckBox(new QCheckBox(Linguist::tr("Options"), this))
    , m_forgotUserNameLabel(new QLabel(this))
    , m_forgotPasswordLabel(new QLabel(this))
{
    for (QLineEdit *typed : {m_userNameLineEdit, m_userPasswordLineEdit})
        textdoor::Own(*typed);
    m_userNameLineEdit->setObjectName(QStringLiteral("userNameLineEdit"));
    m_userPasswordLineEdit->setObjectName(QStringLiteral("userPasswordLineEdit"));
    m_userPasswordLineEdit->setEchoMode(QLineEdit::Password);
    // Called here, not through the virtual table of a subclass still being built.
    LogonDialog::initialize();
}

LogonDialog::~LogonDialog() = default;

QString LogonDialog::getUserName() const
{
    return m_userNameLineEdit->text().trimmed();
}

QString LogonDialog::getUserPassword() const
{
    return m_userPasswordLineEdit->text().trimmed();
}

void LogonDialog::setUserName(const QString &userName)
{
    m_userNameLineEdit->setText(userName);
}

void LogonDialog::offerUserName(const QString &userName)
{
    setUserName(userName);
    setFocusUserPassword();
    emit userNameOffered(userName);
}

void LogonDialog::setFocusUserName()
{
    m_userNameLineEdit->setFocus(Qt::OtherFocusReason);
}

void LogonDialog::setFocusUserPassword()
{
    m_userPasswordLineEdit->setFocus(Qt::OtherFocusReason);
}

void LogonDialog::setFocusServerName()
{
    m_serverNameLineEdit->setFocus(Qt::OtherFocusReason);
}

void LogonDialog::clearUserName()
{
    m_userNameLineEdit->clear();
}

void LogonDialog::clearUserPassword()
{
    m_userPasswordLineEdit->clear();
}

void LogonDialog::clear()
{
    clearUserName();
    clearUserPassword();
}

void LogonDialog::warnKeyPairNotLoaded(QWidget *parent, const std::string &keyStatusText)
{
    auto *box =
        new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), QString(), QMessageBox::Ok, parent);
    outsidetext::SetText(*box, tr("ClientKeyPairNotLoaded").arg(QString::fromStdString(keyStatusText)));
    modal::exec(box);
}

bool LogonDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
        const QList<QObject *> fields{m_userNameLineEdit, m_userPasswordLineEdit, m_serverNameLineEdit,
                                      m_serverPortSpinBox, m_defaultTimeZoneComboBox};
        if (fields.contains(watched)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LogonDialog::initialize()
{
    initializeWindow();
    initializeLayout();
    initializeWidgets();
}

void LogonDialog::initializeWindow()
{
    setWindowTitle(tr("LogonDialogWindowTitle"));
    setWindowIcon(iconcache::Icon(dialogicons::LogIn));
    constexpr int MinimumWidth = 250;
    setMinimumWidth(MinimumWidth);
}

void LogonDialog::setUpLinkLabel(QLabel *label)
{
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    textdoor::Own(*label);
    label->setOpenExternalLinks(false);
}

void LogonDialog::initializeLayout()
{
    m_forgotUserNameLabel->setText(QString::fromLatin1(LinkPattern).arg(tr("ForgotUserName")));
    m_forgotPasswordLabel->setText(QString::fromLatin1(LinkPattern).arg(tr("ForgotPassword")));
    for (QLabel *label : {m_forgotUserNameLabel, m_forgotPasswordLabel}) {
        setUpLinkLabel(label);
        label->setStyleSheet(QString::fromLatin1(LinkStyleSheet));
        // Tab reaches each link, and Enter follows it as a click does; a
        // click leaves the focus in the field it was in.
        label->setFocusPolicy(Qt::TabFocus);
    }
    // Each link right-aligned in a row of its own.
    auto *forgotUserNameLayout = new QHBoxLayout;
    forgotUserNameLayout->setContentsMargins(0, 0, 0, 0);
    forgotUserNameLayout->addStretch();
    forgotUserNameLayout->addWidget(m_forgotUserNameLabel);
    auto *forgotPasswordLayout = new QHBoxLayout;
    forgotPasswordLayout->setContentsMargins(0, 0, 0, 0);
    forgotPasswordLayout->addStretch();
    forgotPasswordLayout->addWidget(m_forgotPasswordLabel);

    auto *pictureLabel = new QLabel;
    pictureLabel->setPixmap(QPixmap(QString::fromLatin1(dialogicons::LogonPicture)));
    auto *pictureLayout = new QHBoxLayout;
    pictureLayout->addStretch();
    pictureLayout->addWidget(pictureLabel);
    pictureLayout->addStretch();

    auto *formLayout = new QFormLayout;
    formLayout->addRow(m_userNameLabel, m_userNameLineEdit);
    formLayout->addRow(new QLabel, forgotUserNameLayout);
    formLayout->addRow(m_userPasswordLabel, m_userPasswordLineEdit);
    formLayout->addRow(new QLabel, forgotPasswordLayout);
    formLayout->addRow(m_serverNameLabel, m_serverNameLineEdit);
    formLayout->addRow(m_serverPortLabel, m_serverPortSpinBox);
    formLayout->addRow(m_defaultTimeZoneLabel, m_defaultTimeZoneComboBox);

    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(m_okPushButton);
    buttonLayout->addWidget(m_cancelPushButton);
    buttonLayout->addSpacerItem(
        new QSpacerItem(ButtonRowSpacerWidth, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_showPasswordCheckBox);
    buttonLayout->addWidget(m_optionsCheckBox);

    auto *layout = new QVBoxLayout;
    layout->addLayout(pictureLayout);
    layout->addSpacerItem(new QSpacerItem(1, SectionSpacerHeight, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout->addLayout(formLayout);
    layout->addSpacerItem(new QSpacerItem(1, SectionSpacerHeight, QSizePolicy::Fixed, QSizePolicy::Fixed));
    layout->addWidget(dialoglayout::NewSeparatorLine(0));
    layout->addLayout(buttonLayout);
    // The dialog shrinks and grows as the network rows hide and show.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);
}

void LogonDialog::setNetworkWidgetsVisible(bool visible)
{
    const QList<QWidget *> widgets{m_serverNameLabel,    m_serverPortLabel,   m_defaultTimeZoneLabel,
                                   m_serverNameLineEdit, m_serverPortSpinBox, m_defaultTimeZoneComboBox};
    for (QWidget *widget : widgets)
        widget->setVisible(visible);
}

void LogonDialog::initializeWidgets()
{
    m_userPasswordLineEdit->setEchoMode(QLineEdit::Password);

    // Compact when a server is known; otherwise the user must name one. Set
    // before the switch is connected, so no slot runs.
    const bool serverKnown = !NetworkSettings().getServerName().trimmed().isEmpty();
    m_optionsCheckBox->setChecked(!serverKnown);
    setNetworkWidgetsVisible(!serverKnown);

    setFocusUserName();

    setUpLinkLabel(m_forgotUserNameLabel);
    setUpLinkLabel(m_forgotPasswordLabel);

    connect(m_showPasswordCheckBox, SIGNAL(stateChanged(int)), this, SLOT(toggleShowPassword(int)));
    connect(m_optionsCheckBox, SIGNAL(stateChanged(int)), this, SLOT(optionsStateChanged(int)));
    connect(m_forgotUserNameLabel, SIGNAL(linkActivated(QString)), this, SLOT(forgotUserName(QString)));
    connect(m_forgotPasswordLabel, SIGNAL(linkActivated(QString)), this, SLOT(forgotPassword(QString)));
}

void LogonDialog::toggleShowPassword(int state)
{
    m_userPasswordLineEdit->setEchoMode(state == Qt::Checked ? QLineEdit::Normal : QLineEdit::Password);
}

void LogonDialog::optionsStateChanged(int state)
{
    setNetworkWidgetsVisible(state == Qt::Checked);
    setFocusUserName();
}

void LogonDialog::forgotPassword(const QString &)
{
    RunReset(this, PasswordReset());
}

void LogonDialog::forgotUserName(const QString &)
{
    RunReset(this, UserNameReset());
}
