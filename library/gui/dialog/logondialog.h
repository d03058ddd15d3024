// The log-on dialog the console opens: user name, password, the network
// fields behind an "Options" switch, and the two links that reset a forgotten
// password or user name with the server in place.
#pragma once

#include <string>

#include "gui/dialog/networkdialog.h"

class QCheckBox;

class LogonDialog : public NetworkDialog
{
    Q_OBJECT

public:
    explicit LogonDialog(QWidget *parent);
    ~LogonDialog() override;

    // Trimmed, the password too: surrounding blanks never reach the log-on.
    QString getUserName() const;
    QString getUserPassword() const;

    // The name typed for a log-on that did not complete, typed again for the user.
    void setUserName(const QString &userName);
    // A name the user now logs on with (after a reset of the user name): the
    // field shows it, and whoever opens the dialog next may offer it again.
    void offerUserName(const QString &userName);
    void setFocusUserName();
    void setFocusUserPassword();
    void setFocusServerName();
    void clearUserName();
    void clearUserPassword();
    void clear();

    // Tells the user that a request could not be protected because the key
    // pair did not load, and what to configure (the handler's status text,
    // which it has logged already).
    static void warnKeyPairNotLoaded(QWidget *parent, const std::string &keyStatusText);

    // Return on a field moves the focus on; installed on no widget, so Return
    // keeps activating OK unless a caller installs it.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    virtual void initialize();
    virtual void initializeWindow();
    virtual void initializeLayout();
    virtual void initializeWidgets();

signals:
    void userNameOffered(const QString &userName);

public slots:
    void toggleShowPassword(int state);
    void optionsStateChanged(int state);
    void forgotUserName(const QString &link);
    void forgotPassword(const QString &link);

private:
    void setNetworkWidgetsVisible(bool visible);
    void setUpLinkLabel(QLabel *label);

    QLabel *m_userNameLabel;
    QLabel *m_userPasswordLabel;
    QLineEdit *m_userNameLineEdit;
    QLineEdit *m_userPasswordLineEdit;
    QCheckBox *m_showPasswordCheckBox;
    QCheckBox *m_optionsCheckBox;
    QLabel *m_forgotUserNameLabel;
    QLabel *m_forgotPasswordLabel;
};
