/*
 * Fills the summary with the new password's length and a list of the character classes it meets,
 * as HTML. Both are read from wizard fields of the page where the password was typed, so that page
 * must have registered them and updated its boxes first. The password itself is not displayed.
 */
#include "product/client/wizard/resetpasswordconfirmationwizardpage.h"

#include <QCoreApplication>
#include <QTextEdit>

#include "product/client/wizard/passwordrules.h"
#include "product/client/wizard/resetpasswordfields.h"

ResetPasswordConfirmationWizardPage::ResetPasswordConfirmationWizardPage(QWidget *parent)
    : SummaryWizardPage(parent, tr("ResetPasswordConfirmationWizardPageTitle"),
                        tr("ResetPasswordConfirmationWizardPageSubTitle"))
{
}

ResetPasswordConfirmationWizardPage::~ResetPasswordConfirmationWizardPage() = default;

void ResetPasswordConfirmationWizardPage::initializePage()
{
    const int length = field(QString::fromLatin1(resetpasswordfields::EnterNewPassword)).toString().size();
    QString html = tr("PasswordHasThisLength").arg(length) + QStringLiteral("<br><br>") +
                   tr("PasswordSatisfiesTheseRequirements") + QStringLiteral("<ul>");
    // The ticked boxes are read back instead of testing the password again. For "Abcdef1" the list
    // gets the lowercase, uppercase and number lines, in table order, and no symbol line.
    for (const PasswordRules::ClassRule &rule : PasswordRules::classRules())
        if (field(QString::fromLatin1(rule.field)).toBool())
            html += QStringLiteral("<li>") +
                    QCoreApplication::translate("ResetPasswordConfirmationWizardPage", rule.confirmationKey) +
                    QStringLiteral("</li>");
    html += QStringLiteral("</ul>");
    m_textEdit->setHtml(html);
}
