// The message browser's options, opened from its Tools menu: the activation
// mode, what the message list shows when the root item "Messages" is
// selected. Also the one reader of that setting for the browser.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class MessageBrowserOptionsDialogGeneralTab;

class MessageBrowserOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // The values of the activation mode.
    enum ActivationMode
    {
        ShowAllMessages = 0,
        ShowMessagesNotAssignedToFolders = 1
    };

    explicit MessageBrowserOptionsDialog(QWidget *parent = nullptr);
    ~MessageBrowserOptionsDialog() override;

    // The stored activation mode as it is stored, 0 when absent or not a number.
    static int GetActivationMode();

private slots:
    void saveValues();

private:
    QTabWidget *m_tabWidget;
    QDialogButtonBox *m_buttonBox;
    MessageBrowserOptionsDialogGeneralTab *m_generalTab;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
