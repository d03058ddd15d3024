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

#include <exception>
#include <string>
#include <type_traits>

#include "consistency.h"
#include "core/lib/linguist.h"
#include "core/lib/networksettings.h"
#include "gui/dialog/confirmtextvaluedialog.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/passwordvalidator.h"
#include "gui/dialog/separatorline.h"
#include "gui/dialog/usernamevalidator.h"
#include "network/codes.h"
#include "network/messagedispatcher.h"
#include "resetpasswordreply3.pb.h"
#include "resetusernamereply3.pb.h"
#include "security/cryptographer.h"
#include "security/resetpasswordclientpkihandler.h"
#include "security/resetusernameclientpkihandler.h"
#include "security/verifypasswordresetclientpkihandler.h"
#include "security/verifyusernameresetclientpkihandler.h"

namespace {

constexpr int MinimumWidth = 250;
constexpr int ButtonRowSpacerWidth = 25;
constexpr int SectionSpacerHeight = 25;
constexpr char LinkPattern[] = "<a href='#'>%1</a>";
constexpr char LinkStyleSheet[] = "QLabel { color: #1a73e8; }";
constexpr char EmailAddressPattern[] = "^[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}$";
constexpr char EmailAddressSample[] = "jane.doe@example.com";
// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr char WhiteSpacePattern[] = "[ \\t\\n\\v\\f\\r]";
constexpr char UniqueViolation[] = "23505";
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

// The dialog's server name, or the stored one when the field is empty.
std::string GetEffectiveServerName(const NetworkDialog &dialog)
{
    const QString serverName = dialog.getServerName();
    if (!serverName.isEmpty())
        return serverName.toStdString();
    return NetworkSettings().getServerName().toStdString();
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
        QMessageBox::warning(parent, Linguist::tr("Warning"), Linguist::tr("InvalidServerName"));
        return false;
    }
    if (serverPort == 0) {
        QMessageBox::warning(parent, Linguist::tr("Warning"), Linguist::tr("InvalidServerPort"));
        return false;
    }
    return true;
}

// The address, without any white space, or an empty text when the user
// cancels or the address does not match the e-mail pattern.
std::string GetUserEmailAddress(QWidget *parent)
{
    const QRegularExpression pattern(QString::fromLatin1(EmailAddressPattern));
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(LogonDialog::tr("UserEmailAddressInputDialogTitle"));
    dialog.setLabelText(LogonDialog::tr("UserEmailAddressInputDialogLabel"));
    dialog.setOkButtonText(Linguist::tr("Ok"));
    dialog.setCancelButtonText(Linguist::tr("Cancel"));
    if (auto *lineEdit = dialog.findChild<QLineEdit *>()) {
        lineEdit->setValidator(new QRegularExpressionValidator(pattern, &dialog));
        lineEdit->setPlaceholderText(QString::fromLatin1(EmailAddressSample));
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::string();
    const std::string address = WithoutWhiteSpace(dialog.textValue());
    if (!pattern.match(QString::fromStdString(address)).hasMatch()) {
        QMessageBox::warning(parent, Linguist::tr("InvalidEmailAddress"),
                             Linguist::tr("InvalidEmailAddressEntered"));
        return std::string();
    }
    return address;
}

// The code the user typed, without white space, or nothing after Cancel.
bool GetResetAuthcode(QWidget *parent, const QString &title, const QString &label, std::string &authcode)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setOkButtonText(Linguist::tr("Ok"));
    dialog.setCancelButtonText(Linguist::tr("Cancel"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    authcode = WithoutWhiteSpace(dialog.textValue());
    return true;
}

void PointDispatcherAt(const std::string &serverName, int serverPort)
{
    MessageDispatcher::setServerName(serverName);
    MessageDispatcher::setServerPort(serverPort);
}

// The verify step: the address goes out protected for the server, and the
// reset code comes back protected for the client. Empty on any failure; the
// reply's error pair is not needed, since a refused verify carries no code.
template <typename Handler, typename Request, typename Reply, typename GetCode>
std::string VerifyReset(int opcode, const std::string &userEmailAddress, const std::string &serverName,
                        int serverPort, GetCode getCode)
{
    Handler handler;
    Request request;
    handler.setUserEmailAddress(userEmailAddress);
    if (handler.encryptRequest(request) != SuccessStatus)
        return std::string();
    std::string serialized;
    if (!request.SerializeToString(&serialized))
        return std::string();
    PointDispatcherAt(serverName, serverPort);
    MessageDispatcher dispatcher(opcode, common::Opcode::Default, serialized);
    if (!dispatcher.dispatch())
        return std::string();
    Reply reply;
    if (!reply.ParseFromString(dispatcher.getReply()))
        return std::string();
    if (handler.decryptReply(reply) != SuccessStatus)
        return std::string();
    return getCode(handler);
}

// How the server answered a reset step.
enum class ResetOutcome
{
    Done,
    UniqueViolation,
    Failed
};

// Sends the reset step; the handler has its three values already.
template <typename Handler, typename Request, typename Reply>
ResetOutcome SendReset(Handler &handler, int opcode, const std::string &serverName, int serverPort)
{
    Request request;
    if (handler.encryptRequest(request) != SuccessStatus)
        return ResetOutcome::Failed;
    std::string serialized;
    if (!request.SerializeToString(&serialized))
        return ResetOutcome::Failed;
    PointDispatcherAt(serverName, serverPort);
    MessageDispatcher dispatcher(opcode, common::Opcode::Default, serialized);
    if (!dispatcher.dispatch())
        return ResetOutcome::Failed;
    Reply reply;
    if (!reply.ParseFromString(dispatcher.getReply()))
        return ResetOutcome::Failed;
    // Only a reply that says so counts as done: the error pair (0, 0) and no
    // database diagnostic.
    if constexpr (std::is_same_v<Reply, vuka::data::ResetUserNameReply>) {
        const vuka::data::SQLDiagRec &diagnostic = reply.sql_diag_rec();
        if (diagnostic.sqls() == UniqueViolation)
            return ResetOutcome::UniqueViolation;
        if (diagnostic.sqlc() != 0 || !diagnostic.sqls().empty())
            return ResetOutcome::Failed;
    }
    return dispatcher.noEr() ? ResetOutcome::Done : ResetOutcome::Failed;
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
    setWindowIcon(QIcon(dialogicons::LogIn));
    setMinimumWidth(MinimumWidth);
}

void LogonDialog::setUpLinkLabel(QLabel *label)
{
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(false);
}

void LogonDialog::initializeLayout()
{
    m_forgotUserNameLabel->setText(QString::fromLatin1(LinkPattern).arg(tr("ForgotUserName")));
    m_forgotPasswordLabel->setText(QString::fromLatin1(LinkPattern).arg(tr("ForgotPassword")));
    for (QLabel *label : {m_forgotUserNameLabel, m_forgotPasswordLabel}) {
        setUpLinkLabel(label);
        label->setStyleSheet(QString::fromLatin1(LinkStyleSheet));
        label->setFocusPolicy(Qt::NoFocus);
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
    const std::string serverName = GetEffectiveServerName(*this);
    const int serverPort = GetEffectiveServerPort(*this);
    if (!ValidateServerNameAndPort(this, serverName, serverPort))
        return;

    const std::string userEmailAddress = GetUserEmailAddress(this);
    if (userEmailAddress.empty())
        return;

    if (QMessageBox::question(this, tr("ResetPasswordQuestionTitle"), tr("ResetPasswordQuestionText"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    // A crypto function that throws on a malformed value ends the run with an
    // error text instead of taking the program down.
    try {
        const std::string passwordResetAuthcode =
            VerifyReset<VerifyPasswordResetClientPkiHandler, vuka::data::VerifyPasswordResetRequest,
                        vuka::data::VerifyPasswordResetReply>(
                common::Opcode::VerifyPasswordReset, userEmailAddress, serverName, serverPort,
                [](const VerifyPasswordResetClientPkiHandler &handler) {
                    return handler.getDecryptedPasswordResetAuthcode();
                });
        if (passwordResetAuthcode.empty())
            return;

        std::string typedAuthcode;
        if (!GetResetAuthcode(this, tr("PasswordResetAuthorizationCodeDialogTitle"),
                              tr("PasswordResetAuthorizationCodeDialogLabel"), typedAuthcode))
            return;
        if (typedAuthcode != passwordResetAuthcode) {
            QMessageBox::warning(this, Linguist::tr("Warning"), tr("InvalidPasswordResetAuthorizationCode"));
            return;
        }

        ConfirmTextValueDialog dialog(this, Linguist::tr("NewPasswordDialogWindowTitle"),
                                      Linguist::tr("EnterNewPassword"), Linguist::tr("ConfirmNewPassword"),
                                      QLineEdit::Password);
        dialog.setWindowIcon(QIcon(dialogicons::PasswordField));
        dialog.setValidator(new PasswordValidator(&dialog));
        if (dialog.exec() != QDialog::Accepted)
            return;

        const Cryptographer &cryptographer = *Cryptographer::instance();
        const std::string newPassword =
            cryptographer.encodePassword(cryptographer.hashPassword(dialog.getTextValue().toStdString()));

        ResetOutcome outcome = ResetOutcome::Failed;
        if (BRINDLEX_CHECK(!userEmailAddress.empty()) && BRINDLEX_CHECK(!serverName.empty()) &&
            BRINDLEX_CHECK(!passwordResetAuthcode.empty()) && BRINDLEX_CHECK(!newPassword.empty()) &&
            BRINDLEX_CHECK(serverPort)) {
            ResetPasswordClientPkiHandler handler;
            handler.setUserEmailAddress(userEmailAddress);
            handler.setPasswordResetAuthcode(passwordResetAuthcode);
            handler.setUserPassword(newPassword);
            outcome = SendReset<ResetPasswordClientPkiHandler, vuka::data::ResetPasswordRequest,
                                vuka::data::ResetPasswordReply>(handler, common::Opcode::ResetPassword,
                                                                serverName, serverPort);
        }
        if (outcome == ResetOutcome::Done)
            QMessageBox::information(this, Linguist::tr("ResetPasswordConfirmationWindowTitle"),
                                     Linguist::tr("ResetPasswordConfirmationText"));
        else
            QMessageBox::warning(this, Linguist::tr("Warning"), tr("ResetPasswordFailed"));
    } catch (const std::exception &) {
        QMessageBox::warning(this, Linguist::tr("Warning"), tr("ResetPasswordFailed"));
    }
}

void LogonDialog::forgotUserName(const QString &)
{
    const std::string serverName = GetEffectiveServerName(*this);
    const int serverPort = GetEffectiveServerPort(*this);
    if (!ValidateServerNameAndPort(this, serverName, serverPort))
        return;

    const std::string userEmailAddress = GetUserEmailAddress(this);
    if (userEmailAddress.empty())
        return;

    if (QMessageBox::question(this, tr("ResetUserNameQuestionTitle"), tr("ResetUserNameQuestionText"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    try {
        const std::string userNameResetAuthcode =
            VerifyReset<VerifyUserNameResetClientPkiHandler, vuka::data::VerifyUserNameResetRequest,
                        vuka::data::VerifyUserNameResetReply>(
                common::Opcode::VerifyUserNameReset, userEmailAddress, serverName, serverPort,
                [](const VerifyUserNameResetClientPkiHandler &handler) {
                    return handler.getDecryptedUserNameResetAuthcode();
                });
        if (userNameResetAuthcode.empty())
            return;

        std::string typedAuthcode;
        if (!GetResetAuthcode(this, tr("UserNameResetAuthorizationCodeDialogTitle"),
                              tr("UserNameResetAuthorizationCodeDialogLabel"), typedAuthcode))
            return;
        if (typedAuthcode != userNameResetAuthcode) {
            QMessageBox::warning(this, Linguist::tr("Warning"), tr("InvalidUserNameResetAuthorizationCode"));
            return;
        }

        ConfirmTextValueDialog dialog(this, Linguist::tr("NewUserNameDialogWindowTitle"),
                                      Linguist::tr("EnterNewUserName"), Linguist::tr("ConfirmNewUserName"),
                                      QLineEdit::Normal);
        dialog.setWindowIcon(QIcon(dialogicons::User));
        dialog.setValidator(new UserNameValidator(&dialog));
        if (dialog.exec() != QDialog::Accepted)
            return;

        const std::string newUserName =
            Cryptographer::instance()->hashUserName(dialog.getTextValue().toStdString());

        ResetOutcome outcome = ResetOutcome::Failed;
        if (BRINDLEX_CHECK(!userEmailAddress.empty()) && BRINDLEX_CHECK(!serverName.empty()) &&
            BRINDLEX_CHECK(!userNameResetAuthcode.empty()) && BRINDLEX_CHECK(!newUserName.empty()) &&
            BRINDLEX_CHECK(serverPort)) {
            ResetUserNameClientPkiHandler handler;
            handler.setUserEmailAddress(userEmailAddress);
            handler.setUserNameResetAuthcode(userNameResetAuthcode);
            handler.setUserName(newUserName);
            outcome = SendReset<ResetUserNameClientPkiHandler, vuka::data::ResetUserNameRequest,
                                vuka::data::ResetUserNameReply>(handler, common::Opcode::ResetUserName,
                                                                serverName, serverPort);
        }
        if (outcome == ResetOutcome::Done)
            QMessageBox::information(this, Linguist::tr("ResetUserNameConfirmationWindowTitle"),
                                     Linguist::tr("ResetUserNameConfirmationText"));
        else if (outcome == ResetOutcome::UniqueViolation)
            QMessageBox::warning(this, Linguist::tr("Warning"), tr("SetUserNameErrUniqueViolation"));
        else
            QMessageBox::warning(this, Linguist::tr("Warning"), tr("ResetUserNameFailed"));
    } catch (const std::exception &) {
        QMessageBox::warning(this, Linguist::tr("Warning"), tr("ResetUserNameFailed"));
    }
}
