// The logged-on user's account options behind the console's Options action:
// the two e-mail notification switches, the e-mail address (changed on the
// server at once, after a code mailed to the new address), and multi-factor
// authentication, switched after a code mailed to the user. The console
// stores the switches after Save.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

#include "core/proxy/userserver.h"

class QCheckBox;
class QDialogButtonBox;
class QLayout;
class QLineEdit;
class QPushButton;

class UserOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // What Save may store: only the switches the user changed from what the
    // server held when the dialog opened, and nothing when the account could
    // not be read then (the switches would show nothing that was stored).
    struct Choice
    {
        bool loaded = false;
        std::uint32_t changedBits = 0;
        std::uint32_t newBits = 0;

        // The account's current properties word with the changed switches laid over it.
        std::uint32_t applyTo(std::uint32_t properties) const
        {
            return (properties & ~changedBits) | (newBits & changedBits);
        }
    };

    explicit UserOptionsDialog(QWidget *parent);
    ~UserOptionsDialog() override;

    // Why the account could not be read, in words for the user.
    static QString accountNotReadText(const UserServer::Reload &reload);
    // Empty when both reads of the account while the dialog was built were
    // done; otherwise why not. Such a dialog shows no account and is not run.
    QString accountNotRead() const;

    bool isDocumentSharedNotificationEnabled() const;
    bool isMessageReceivedNotificationEnabled() const;
    bool isMultiFactorAuthenticationEnabled() const;
    Choice choice() const;

public slots:
    void setUserEmailAddress();
    void enableMultiFactorAuthentication();
    void disableMultiFactorAuthentication();
    void accepted();
    void rejected();

private:
    // The texts and the server exchange of switching multi-factor
    // authentication one way; `requestCode` gives the mailed code, or an
    // empty text when the exchange failed.
    struct MultiFactorFlow
    {
        QString title;
        QString confirmation;
        QString codeTitle;
        QString codeLabel;
        QString invalidCode;
        std::function<std::string()> requestCode;
    };
    enum class ButtonFlow
    {
        None,
        Enable,
        Disable
    };

    void initializeWidgets();
    QLayout *getLayout();
    void setMultiFactorState(bool enabled);
    void multiFactorButtonClicked();
    bool confirmMultiFactorChange(const MultiFactorFlow &flow);
    // True when the user typed `expected`, white space aside; a wrong code is
    // told with `invalidCode`.
    bool askForCode(const QString &title, const QString &label, const std::string &expected,
                    const QString &invalidCode);
    void warn(const QString &text);

    QCheckBox *m_documentSharedCheckBox;
    QCheckBox *m_messageReceivedCheckBox;
    QCheckBox *m_multiFactorCheckBox;
    QLineEdit *m_emailAddressLineEdit;
    QPushButton *m_setEmailAddressPushButton;
    QPushButton *m_multiFactorPushButton;
    QDialogButtonBox *m_buttonBox;
    bool m_loaded = false;
    QString m_accountNotRead;
    std::uint32_t m_loadedProperties = 0;
    ButtonFlow m_buttonFlow = ButtonFlow::None;
};
