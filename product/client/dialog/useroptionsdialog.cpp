/*
 * Shows the account as the server holds it and gathers what the user wants changed. Building the
 * dialog reads the account twice: the first read fills the widgets and the baseline, the second
 * decides which way the multi-factor button switches. A new e-mail address is sent to the server
 * from here and then copied to the registry's user, while the three switches stay in the check
 * boxes until the caller takes choice(). Changes that need a code share the same steps: request
 * it, ask the user for it, compare, go on.
 */
#include "product/client/dialog/useroptionsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <optional>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/utils.h"
#include "core/proxy/userreader.h"
#include "core/proxy/userserver.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/confirmtextvaluedialog.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/textdoor.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "resetuseremailaddressreply3.pb.h"
#include "resetuseremailaddressrequest3.pb.h"
#include "schema/sqlstate.h"
#include "verifydisablemultifactorauthenticationreply3.pb.h"
#include "verifydisablemultifactorauthenticationrequest3.pb.h"
#include "verifyenablemultifactorauthenticationreply3.pb.h"
#include "verifyenablemultifactorauthenticationrequest3.pb.h"
#include "verifyuseremailaddressresetreply3.pb.h"
#include "verifyuseremailaddressresetrequest3.pb.h"

namespace {

constexpr int EmailAddressDialogMinimumWidth = 480;
constexpr char MailIcon[] = ":icons/32x32/mail.png";
// Lower case only: an address with a capital letter is never acceptable.
constexpr char EmailAddressPattern[] = "^[a-z0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}$";
constexpr char EnabledStyleSheet[] = "QCheckBox { color: green; }";
constexpr char DisabledStyleSheet[] = "QCheckBox { color: red; }";

// Turns a property's number into its mask in the properties word: number 3 gives 1 << 3 = 8. The
// number must stay below 32, the width of the word.
constexpr std::uint32_t bit(UserProxy::Property property)
{
    return 1u << static_cast<unsigned>(property);
}

// A reference to the shared record, not a copy: what is set through it is seen by whatever else
// reads the registry's user.
vuka::data::User &currentUser()
{
    return Registry::instance().getUser();
}

// The code the server mailed for this exchange, or an empty text when it
// mailed none. A failure is told over `parent`: without a code the user's
// Proceed would otherwise come to nothing without a word.
template <typename Request, typename Reply>
std::string requestCode(QWidget *parent, common::Opcode opcode, const Request &request,
                        const std::string &(Reply::*code)() const)
{
    Reply reply;
    commandreply::Verdict verdict = network::DirectChange(opcode, request, reply);
    // An exchange that succeeded but brought no code is turned into NotDone, so it takes the same
    // path as a refusal and the user gets a message. Callers need no message of their own for an
    // empty result.
    if (verdict.done() && (reply.*code)().empty())
        verdict.outcome = commandreply::Outcome::NotDone;
    if (!verdict.done()) {
        replyfailure::Tell(parent, verdict, replyfailure::Request::Named(opcode));
        return std::string();
    }
    return (reply.*code)();
}

// Sends a copy of the user's whole record. Callers name only Request; Reply follows from the type
// of the getter passed as `code`, so opcode, request and getter must belong to the same exchange.
template <typename Request, typename Reply>
std::string requestMultiFactorCode(QWidget *parent, common::Opcode opcode,
                                   const std::string &(Reply::*code)() const)
{
    Request request;
    *request.mutable_user() = currentUser();
    return requestCode(parent, opcode, request, code);
}

} // namespace

UserOptionsDialog::UserOptionsDialog(QWidget *parent)
    : QDialog(parent)
    , m_documentSharedCheckBox(new QCheckBox(tr("DocumentSharedNotifications"), this))
    , m_messageReceivedCheckBox(new QCheckBox(tr("MessageReceivedNotifications"), this))
    , m_multiFactorCheckBox(new QCheckBox(this))
    , m_emailAddressLineEdit(new QLineEdit(this))
    , m_setEmailAddressPushButton(new QPushButton(tr("SetUserEmailAddress"), this))
    , m_multiFactorPushButton(new QPushButton(this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this))
{
    iconcache::ShareButtonIcons(*m_buttonBox);
    textdoor::Own(*m_emailAddressLineEdit);
    m_documentSharedCheckBox->setObjectName(QStringLiteral("documentSharedCheckBox"));
    m_messageReceivedCheckBox->setObjectName(QStringLiteral("messageReceivedCheckBox"));
    m_multiFactorCheckBox->setObjectName(QStringLiteral("multiFactorCheckBox"));
    m_emailAddressLineEdit->setObjectName(QStringLiteral("emailAddressLineEdit"));
    m_setEmailAddressPushButton->setObjectName(QStringLiteral("setEmailAddressPushButton"));
    m_multiFactorPushButton->setObjectName(QStringLiteral("multiFactorPushButton"));
    setWindowTitle(tr("UserOptions"));
    constexpr int MinimumWidth = 640;
    setMinimumWidth(MinimumWidth);
    // The account is read here, so accountNotRead() has its answer as soon as the dialog is built.
    // The layout made next has no parent until setLayout() takes it over.
    initializeWidgets();
    setLayout(getLayout());
}

UserOptionsDialog::~UserOptionsDialog() = default;

// Expects a reload that is not done: a failed exchange gets the text of its verdict, and one that
// went through without giving the account gets a text of its own. A good reload would get that
// second text too, so test done() first.
QString UserOptionsDialog::accountNotReadText(const UserServer::Reload &reload)
{
    if (!reload.verdict.done())
        return replyfailure::Text(reload.verdict, replyfailure::Request::Listing);
    return tr("AccountNotReturned");
}

QString UserOptionsDialog::accountNotRead() const
{
    return m_accountNotRead;
}

bool UserOptionsDialog::isDocumentSharedNotificationEnabled() const
{
    return m_documentSharedCheckBox->isChecked();
}

bool UserOptionsDialog::isMessageReceivedNotificationEnabled() const
{
    return m_messageReceivedCheckBox->isChecked();
}

bool UserOptionsDialog::isMultiFactorAuthenticationEnabled() const
{
    return m_multiFactorCheckBox->isChecked();
}

// Compares each check box with the properties word of the first read. With masks 1 and 4, a loaded
// word of 1, the first switch cleared and the second ticked, changedBits is 5 and newBits 4; laid
// over a current word of 9, applyTo() gives 8 | 4 = 12, so the bit 8 set elsewhere survives.
UserOptionsDialog::Choice UserOptionsDialog::choice() const
{
    Choice chosen;
    chosen.loaded = m_loaded;
    const struct
    {
        UserProxy::Property property;
        bool checked;
    } switches[] = {
        {UserProxy::PropertyMultiFactorAuthentication, isMultiFactorAuthenticationEnabled()},
        {UserProxy::PropertyDocumentSharedNotifications, isDocumentSharedNotificationEnabled()},
        {UserProxy::PropertyMessageReceivedNotifications, isMessageReceivedNotificationEnabled()},
    };
    for (const auto &s : switches) {
        const bool loaded = (m_loadedProperties & bit(s.property)) != 0;
        if (s.checked != loaded)
            chosen.changedBits |= bit(s.property);
        if (s.checked)
            chosen.newBits |= bit(s.property);
    }
    return chosen;
}

void UserOptionsDialog::initializeWidgets()
{
    const UserServer::Reload first = UserServer(currentUser()).reloadJudged();
    m_loaded = first.done();
    if (!m_loaded)
        m_accountNotRead = accountNotReadText(first);
    // The widgets are filled only from a successful read. After a failed one m_loadedProperties
    // stays 0 and choice() reports loaded as false, which tells the caller not to store the
    // switches.
    if (m_loaded) {
        const UserReader user(currentUser());
        m_loadedProperties = user.properties();
        m_emailAddressLineEdit->setText(QString::fromStdString(user.emailAddress()));
        m_documentSharedCheckBox->setChecked(user.property(UserProxy::PropertyDocumentSharedNotifications));
        m_messageReceivedCheckBox->setChecked(user.property(UserProxy::PropertyMessageReceivedNotifications));
        setMultiFactorState(user.property(UserProxy::PropertyMultiFactorAuthentication));
    }
    // Both only display: the address changes through its button and the multi-factor box through
    // the code flow. setChecked() still works on a disabled box, which setMultiFactorState()
    // relies on.
    m_emailAddressLineEdit->setReadOnly(true);
    m_multiFactorCheckBox->setEnabled(false);

    connect(m_setEmailAddressPushButton, &QPushButton::clicked, this,
            &UserOptionsDialog::setUserEmailAddress);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &UserOptionsDialog::accepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &UserOptionsDialog::rejected);

    // The button switches from the setting the server holds now.
    const UserServer::Reload second = UserServer(currentUser()).reloadJudged();
    // After a failed second read the flow stays None and the multi-factor button does nothing. An
    // earlier reason is kept, so when both reads fail accountNotRead() gives the first.
    if (second.done())
        m_buttonFlow = UserReader(currentUser()).property(UserProxy::PropertyMultiFactorAuthentication)
                           ? ButtonFlow::Disable
                           : ButtonFlow::Enable;
    else if (m_accountNotRead.isEmpty())
        m_accountNotRead = accountNotReadText(second);
    connect(m_multiFactorPushButton, &QPushButton::clicked, this,
            &UserOptionsDialog::multiFactorButtonClicked);
}

QLayout *UserOptionsDialog::getLayout()
{
    auto *notifications = new QGroupBox(tr("NotificationsGroupBoxTitle"), this);
    auto *notificationsLayout = new QVBoxLayout(notifications);
    notificationsLayout->addWidget(m_documentSharedCheckBox);
    notificationsLayout->addWidget(m_messageReceivedCheckBox);

    auto *emailAddress = new QGroupBox(tr("UserEmailAddressGroupBoxTitle"), this);
    auto *emailAddressLayout = new QHBoxLayout(emailAddress);
    emailAddressLayout->addWidget(m_emailAddressLineEdit);
    emailAddressLayout->addWidget(m_setEmailAddressPushButton);

    auto *multiFactor = new QGroupBox(tr("MultiFactorAuthenticationGroupBoxTitle"), this);
    auto *multiFactorLayout = new QHBoxLayout(multiFactor);
    multiFactorLayout->addWidget(m_multiFactorCheckBox);
    multiFactorLayout->addWidget(m_multiFactorPushButton);

    auto *grid = new QGridLayout;
    grid->addWidget(notifications, 0, 0);
    grid->addWidget(emailAddress, 1, 0);
    grid->addWidget(multiFactor, 2, 0);
    auto *layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addWidget(m_buttonBox);
    return layout;
}

// Changes only what the dialog shows, yet the check box is also what choice() reads, so this is
// how a confirmed switch reaches Save. It leaves m_buttonFlow alone; that has to be set as well,
// or the button's text and its action would part.
void UserOptionsDialog::setMultiFactorState(bool enabled)
{
    m_multiFactorCheckBox->setChecked(enabled);
    if (enabled) {
        m_multiFactorCheckBox->setText(tr("MultiFactorAuthenticationIsEnabledForYourAccount"));
        m_multiFactorCheckBox->setStyleSheet(QString::fromLatin1(EnabledStyleSheet));
        m_multiFactorPushButton->setText(tr("DisableMultiFactorAuthenticationForYourAccount"));
    } else {
        m_multiFactorCheckBox->setText(tr("MultiFactorAuthenticationIsDisabledForYourAccount"));
        m_multiFactorCheckBox->setStyleSheet(QString::fromLatin1(DisabledStyleSheet));
        m_multiFactorPushButton->setText(tr("EnableMultiFactorAuthenticationForYourAccount"));
    }
}

void UserOptionsDialog::multiFactorButtonClicked()
{
    if (m_buttonFlow == ButtonFlow::Enable) {
        enableMultiFactorAuthentication();
        return;
    }
    if (m_buttonFlow == ButtonFlow::Disable)
        disableMultiFactorAuthentication();
}

// Asks for the address, has a code requested, checks what the user types, and only then sends the
// change. A step that fails or is cancelled returns before the next, so the registry and the field
// keep the old address.
void UserOptionsDialog::setUserEmailAddress()
{
    auto *dialog = new ConfirmTextValueDialog(this, tr("NewUserEmailAddressDialogWindowTitle"),
                                              tr("EnterNewUserEmailAddress"),
                                              tr("ConfirmNewUserEmailAddress"), QLineEdit::Normal);
    dialog->setMinimumWidth(EmailAddressDialogMinimumWidth);
    dialog->setWindowIcon(iconcache::Icon(MailIcon));
    dialog->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(EmailAddressPattern)), dialog));
    const std::optional<QString> entered =
        modal::execAccepted(dialog, [](ConfirmTextValueDialog &accepted) { return accepted.getTextValue(); });
    if (!entered || entered->isEmpty())
        return;
    const std::string address = entered->toStdString();

    vuka::data::VerifyUserEmailAddressResetRequest verify;
    *verify.mutable_user() = currentUser();
    verify.set_user_email_address(address);
    const std::string expected =
        requestCode(this, common::Opcode::VerifyUserEmailAddressReset, verify,
                    &vuka::data::VerifyUserEmailAddressResetReply::user_email_address_reset_authcode);
    if (expected.empty() || !askForCode(tr("UserEmailAddressResetAuthorizationCodeDialogTitle"),
                                        tr("UserEmailAddressResetAuthorizationCodeDialogLabel"), expected,
                                        tr("InvalidUserEmailAddressResetAuthorizationCode")))
        return;

    // The code sent is the one received, not the typed text, which may still hold white space.
    vuka::data::ResetUserEmailAddressRequest reset;
    reset.set_user_id(currentUser().has_user_id() ? currentUser().user_id() : 0);
    reset.set_user_email_address_reset_authcode(expected);
    reset.set_user_email_address(address);
    vuka::data::ResetUserEmailAddressReply reply;
    const commandreply::Verdict verdict =
        network::DirectChange(common::Opcode::ResetUserEmailAddress, reset, reply);
    // A unique violation gets a message of its own, so this test comes before the general one
    // below. The sqlstate counts only when a reply came.
    if (verdict.outcome != commandreply::Outcome::NoReply && verdict.sqlstate == sqlstate::UniqueViolation) {
        warn(tr("SetUserEmailAddressErrUniqueViolation"));
        return;
    }
    // The registry and the field take the address only once the server has.
    if (!verdict.done()) {
        replyfailure::Tell(this, verdict,
                           replyfailure::Request::Named(common::Opcode::ResetUserEmailAddress));
        return;
    }
    currentUser().set_user_email_address(address);
    m_emailAddressLineEdit->setText(*entered);
}

void UserOptionsDialog::enableMultiFactorAuthentication()
{
    // The exchange is wrapped in a lambda so that it runs only after the user confirms; a
    // cancelled question requests no code. The lambda holds `this`, and the flow does not outlive
    // this call.
    const MultiFactorFlow flow{
        tr("EnableMultiFactorAuthenticationTitle"),
        tr("ConfirmEnableMultiFactorAuthenticationText"),
        tr("EnableMultiFactorAuthenticationAuthorizationCodeDialogTitle"),
        tr("EnableMultiFactorAuthenticationAuthorizationCodeDialogLabel"),
        tr("InvalidEnableMultiFactorAuthenticationAuthorizationCode"),
        [this] {
            return requestMultiFactorCode<vuka::data::VerifyEnableMultiFactorAuthenticationRequest>(
                this, common::Opcode::VerifyEnableMultiFactorAuthentication,
                &vuka::data::VerifyEnableMultiFactorAuthenticationReply::
                    enable_multi_factor_authentication_authcode);
        }};
    if (!confirmMultiFactorChange(flow))
        return;
    // Display and flow flip together, so the next click runs the opposite direction. Switching
    // there and back before Save returns the box to its loaded state, and choice() then reports no
    // change for it.
    setMultiFactorState(true);
    m_buttonFlow = ButtonFlow::Disable;
}

void UserOptionsDialog::disableMultiFactorAuthentication()
{
    const MultiFactorFlow flow{
        tr("DisableMultiFactorAuthenticationTitle"),
        tr("ConfirmDisableMultiFactorAuthenticationText"),
        tr("DisableMultiFactorAuthenticationAuthorizationCodeDialogTitle"),
        tr("DisableMultiFactorAuthenticationAuthorizationCodeDialogLabel"),
        tr("InvalidDisableMultiFactorAuthenticationAuthorizationCode"),
        [this] {
            return requestMultiFactorCode<vuka::data::VerifyDisableMultiFactorAuthenticationRequest>(
                this, common::Opcode::VerifyDisableMultiFactorAuthentication,
                &vuka::data::VerifyDisableMultiFactorAuthenticationReply::
                    disable_multi_factor_authentication_authcode);
        }};
    if (!confirmMultiFactorChange(flow))
        return;
    setMultiFactorState(false);
    m_buttonFlow = ButtonFlow::Enable;
}

// Neither direction changes the account here: the new setting travels with
// the user update after Save.
bool UserOptionsDialog::confirmMultiFactorChange(const MultiFactorFlow &flow)
{
    // The box gets no text of its own, as the label below takes its place in the grid. Cancel is
    // the default button, so pressing Enter at once changes nothing.
    auto *box = new QMessageBox(QMessageBox::Question, flow.title, QString(),
                                QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setDefaultButton(QMessageBox::Cancel);
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    // This relies on QMessageBox laying itself out in a QGridLayout. Were that not so, the box
    // would still run, without the confirmation text and with the standard Ok caption.
    if (grid != nullptr && box->button(QMessageBox::Ok) != nullptr) {
        auto *label = new QLabel(flow.confirmation, box);
        label->setTextFormat(Qt::RichText);
        // Beside the question icon, which spans the grid's first two rows.
        grid->addWidget(label, 1, 1);
        box->button(QMessageBox::Ok)->setText(Linguist::tr("Proceed"));
    }
    if (modal::exec(box) != std::optional<int>(QMessageBox::Ok))
        return false;
    const std::string expected = flow.requestCode();
    return !expected.empty() && askForCode(flow.codeTitle, flow.codeLabel, expected, flow.invalidCode);
}

bool UserOptionsDialog::askForCode(const QString &title, const QString &label, const std::string &expected,
                                   const QString &invalidCode)
{
    auto *dialog = new QInputDialog(this);
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setOkButtonText(Linguist::tr("Ok"));
    dialog->setCancelButtonText(Linguist::tr("Cancel"));
    // There is one try: a cancel ends the flow silently, a wrong code ends it with a warning, and
    // starting again requests a code anew.
    const std::optional<QString> typed =
        modal::execAccepted(dialog, [](QInputDialog &accepted) { return accepted.textValue(); });
    if (!typed)
        return false;
    // Only the typed side is cleaned, so "12 34" matches a code of "1234"; the expected code is
    // compared as it came.
    if (utils::CodeWithoutWhiteSpace(*typed) != expected) {
        warn(invalidCode);
        return false;
    }
    return true;
}

void UserOptionsDialog::warn(const QString &text)
{
    modal::exec(new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), text, QMessageBox::Ok, this));
}

// Hides the QDialog signal of the same name, so `&UserOptionsDialog::accepted` means this slot; to
// listen for the signal, connect to `&QDialog::accepted`. Nothing is stored here: accept() closes
// the dialog and choice() stays readable.
void UserOptionsDialog::accepted()
{
    accept();
}

// Hides QDialog's signal in the same way. Switches not saved are dropped, but an address already
// reset on the server stays changed.
void UserOptionsDialog::rejected()
{
    reject();
}
