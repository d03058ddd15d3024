/*
 * Takes the new password, shows live which rules it meets, and stores it when the wizard commits.
 * Each edit runs newPasswordTextChanged, which updates the rule boxes, the light and whether the
 * confirmation box is open. validatePage then checks everything again from the text itself, sends
 * the encoded password through storePassword, and writes the registry only after the server has
 * reported success. The rule boxes double as wizard fields, from which the confirmation page takes
 * its list.
 */
#include "product/client/wizard/resetpasswordreinitializewizardpage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/lib/registry.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/textdoor.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "product/client/wizard/resetpasswordfields.h"
#include "product/client/wizard/resetpasswordwizard.h"
#include "product/client/wizard/wizardwarning.h"
#include "security/cryptographer.h"
#include "updateuserreply3.pb.h"
#include "updateuserrequest3.pb.h"

namespace {

constexpr int LineMinimumHeight = 10;

// A rule box's text; the symbol list holds "&", which a check box would take
// for a mnemonic.
QString text(const char *key)
{
    return QCoreApplication::translate("ResetPasswordReinitializeWizardPage", key)
        .replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

ResetPasswordReinitializeWizardPage::ResetPasswordReinitializeWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , m_lengthCheckBox(new QCheckBox(tr("PasswordLengthRequirement"), this))
    , m_newPasswordLineEdit(new QLineEdit(this))
    , m_confirmPasswordLineEdit(new QLineEdit(this))
{
    for (QLineEdit *typed : {m_newPasswordLineEdit, m_confirmPasswordLineEdit})
        textdoor::Own(*typed);
    setTitle(tr("ResetPasswordReinitializeWizardPageTitle"));
    setSubTitle(tr("ResetPasswordReinitializeWizardPageSubTitle"));
    // On a commit page QWizard shows Commit instead of Next, and the page after it offers no way
    // back. That fits here, since validatePage has changed the stored password by then.
    setCommitPage(true);
    setLight(PasswordRules::Red);

    auto *requirements = new QGroupBox(tr("PasswordRequirements"), this);
    auto *requirementsLayout = new QVBoxLayout(requirements);
    // The rule boxes are disabled because they only report: the code ticks them, and a click by
    // the user must not.
    m_lengthCheckBox->setEnabled(false);
    requirementsLayout->addWidget(m_lengthCheckBox);
    for (const PasswordRules::ClassRule &rule : PasswordRules::classRules()) {
        auto *box = new QCheckBox(text(rule.requiredKey), this);
        box->setObjectName(QString::fromLatin1(rule.field));
        box->setEnabled(false);
        // Registering the box makes its tick readable by other pages under the rule's field name,
        // so the name must stay unique within the wizard.
        registerField(QString::fromLatin1(rule.field), box);
        requirementsLayout->addWidget(box);
        // Boxes are appended in table order, which is the order of PasswordRules::Class.
        // newPasswordTextChanged relies on this when it uses a class as the index into the list.
        m_classCheckBoxes.append(box);
    }
    m_lengthCheckBox->setObjectName(QStringLiteral("passwordLengthRequirement"));
    m_newPasswordLineEdit->setObjectName(QStringLiteral("newPasswordLineEdit"));
    m_confirmPasswordLineEdit->setObjectName(QStringLiteral("confirmPasswordLineEdit"));
    m_newPasswordLineEdit->setEchoMode(QLineEdit::Password);
    m_confirmPasswordLineEdit->setEchoMode(QLineEdit::Password);
    registerField(QString::fromLatin1(resetpasswordfields::EnterNewPassword), m_newPasswordLineEdit);
    registerField(QString::fromLatin1(resetpasswordfields::ConfirmNewPassword), m_confirmPasswordLineEdit);

    auto *line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    line->setMinimumHeight(LineMinimumHeight);
    auto *form = new QFormLayout;
    form->addRow(tr("EnterNewPassword"), m_newPasswordLineEdit);
    form->addRow(tr("ConfirmNewPassword"), m_confirmPasswordLineEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(requirements);
    layout->addWidget(line);
    layout->addLayout(form);

    // Connected last, once every box that the slot touches exists.
    connect(m_newPasswordLineEdit, &QLineEdit::textChanged, this,
            &ResetPasswordReinitializeWizardPage::newPasswordTextChanged);
}

ResetPasswordReinitializeWizardPage::~ResetPasswordReinitializeWizardPage() = default;

void ResetPasswordReinitializeWizardPage::initializePage()
{
    m_lengthCheckBox->setChecked(false);
    for (QCheckBox *box : m_classCheckBoxes)
        box->setChecked(false);
    // clear() emits textChanged only if there was text to remove. On a first visit the slot
    // therefore does not run, and the confirmation box and the light have to be set explicitly
    // below.
    m_newPasswordLineEdit->clear();
    closeConfirmation();
    setLight(PasswordRules::Red);
}

void ResetPasswordReinitializeWizardPage::newPasswordTextChanged(const QString &password)
{
    // Nothing typed means nothing is met, so the page goes straight to its closed state: no ticks,
    // no confirmation, red light.
    if (password.isEmpty()) {
        m_lengthCheckBox->setChecked(false);
        for (QCheckBox *box : m_classCheckBoxes)
            box->setChecked(false);
        closeConfirmation();
        setLight(PasswordRules::Red);
        return;
    }
    // Up to two classes, every class is asked for; with three, the missing
    // one is optional; with four, all are.
    const int met = PasswordRules::classesMet(password);
    m_lengthCheckBox->setChecked(PasswordRules::meetsLength(password));
    for (int rule = 0; rule < PasswordRules::ClassCount; ++rule) {
        const bool holds = PasswordRules::meets(static_cast<PasswordRules::Class>(rule), password);
        const PasswordRules::ClassRule &texts = PasswordRules::classRules()[static_cast<std::size_t>(rule)];
        // For "Abc1", met is 3: the symbol box turns to its optional text and the other three keep
        // the required one. For "Abc1!", met is 4 and all four read as optional, since any single
        // one could be dropped and three would remain.
        const bool optional =
            met == PasswordRules::ClassCount || (met == PasswordRules::RequiredClasses && !holds);
        m_classCheckBoxes[rule]->setChecked(holds);
        m_classCheckBoxes[rule]->setText(text(optional ? texts.optionalKey : texts.requiredKey));
    }
    const PasswordRules::Light light = PasswordRules::light(password);
    // While the light stays green, further edits leave the confirmation as typed, so the two texts
    // can differ; validatePage catches that. Once the light leaves green, the confirmation is
    // emptied and must be typed again.
    if (light == PasswordRules::Green)
        m_confirmPasswordLineEdit->setEnabled(true);
    else
        closeConfirmation();
    setLight(light);
}

bool ResetPasswordReinitializeWizardPage::validatePage()
{
    // The checks run from the simplest to the most specific, and the first failure decides which
    // warning is shown. Everything local is settled before the server is asked, so a refused
    // password causes no request.
    const QString password = m_newPasswordLineEdit->text();
    if (password.isEmpty())
        return refuse(tr("EnterNewPasswordEmptyWarning"));
    if (!PasswordRules::meetsLength(password))
        return refuse(tr("NewPasswordFailsLengthRequirementWarning"));
    if (PasswordRules::classesMet(password) < PasswordRules::RequiredClasses)
        return refuse(tr("NewPasswordFailsOptionalRequirementsWarning"));
    if (ResetPasswordWizard::isCurrentPassword(password))
        return refuse(tr("NewPasswordCannotEqualCurrentPasswordWarning"));
    if (m_confirmPasswordLineEdit->text().isEmpty())
        return refuse(tr("ConfirmNewPasswordEmptyWarning"));
    if (m_confirmPasswordLineEdit->text() != password)
        return refuse(tr("NewPasswordNotConfirmedWarning"));

    // The password is hashed before it is encoded, and isCurrentPassword hashes its input in the
    // same way before comparing. The two places must change together, or a newly stored password
    // would no longer be recognised.
    const Cryptographer *cryptographer = Cryptographer::instance();
    const std::string encoded =
        cryptographer->encodePassword(cryptographer->hashPassword(password.toStdString()));
    // A password the server did not take must not look changed: the user is
    // told why, the registry keeps the old record, and the commit may be tried
    // again. Only a reply that says the update took effect counts.
    const commandreply::Verdict verdict = storePassword(encoded);
    if (!verdict.done())
        return refuse(replyfailure::TextAfter(tr("NewPasswordNotStoredWarning"), verdict,
                                              replyfailure::Request::UnseenChange));
    // The registry gets the very string that was sent, so both sides hold the same record. From
    // here on isCurrentPassword matches the new password instead of the old one.
    Registry::instance().setUserPassword(encoded);
    return true;
}

commandreply::Verdict ResetPasswordReinitializeWizardPage::storePassword(const std::string &encodedPassword)
{
    const vuka::data::User &current = Registry::instance().getUser();
    vuka::data::UpdateUserRequest request;
    // The request names the user by id and sets nothing else but the password. A registry user
    // without an id is sent as 0.
    request.mutable_user()->set_user_id(current.has_user_id() ? current.user_id() : 0);
    request.mutable_user()->mutable_user_security_descriptor()->set_password(encodedPassword);
    vuka::data::UpdateUserReply reply;
    // The reply object is dropped here; the caller learns the outcome from the verdict alone.
    return network::DirectChange(common::Opcode::UpdateUser, request, reply);
}

void ResetPasswordReinitializeWizardPage::setLight(PasswordRules::Light light)
{
    // The light takes the place of the page's logo, so setting the picture again is all it takes
    // to change it.
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(PasswordRules::lightIcon(light))));
}

void ResetPasswordReinitializeWizardPage::closeConfirmation()
{
    // Emptying goes with disabling, so that a confirmation typed for an earlier password cannot
    // reappear when the box opens again.
    m_confirmPasswordLineEdit->clear();
    m_confirmPasswordLineEdit->setEnabled(false);
}

bool ResetPasswordReinitializeWizardPage::refuse(const QString &warning)
{
    // As the result is always false, validatePage can return it directly and the wizard stays on
    // this page.
    wizardwarning::show(this, warning);
    return false;
}
