// The console: the first window of every run. The user logs on through it
// (with a second factor when the account asks for one), gets the personal
// words loaded into the spell checker, opens the other windows, watches the
// audit log and logs off, which ends the application. Its tools edit the
// picture directories, restore a deleted document, change the password and
// set the user options.
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "document3.pb.h"
#include "gui/abstractconsoleview.h"
#include "network/commandreply.h"
#include "product/client/dialog/useroptionsdialog.h"

class QAction;

class ConsoleView : public AbstractConsoleView
{
    Q_OBJECT

public:
    explicit ConsoleView(QWidget *parent = nullptr);
    ~ConsoleView() override;

    bool logOnWithNamePassword(const QString &userName, const QString &userPassword,
                               const QString &serverName, int serverPort, const QString &defaultTimeZone);

public slots:
    bool logOn() override;
    bool logOff() override;
    void authenticateUserReplyHandler(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                      const std::string &request, const common::Ercode majorErcode,
                                      const common::Ercode minorErcode, const std::string &reply) override;

    void newUserGroupBrowser();
    void newMessageBrowser();
    void newDocumentBrowser();
    void newFolderKeys();
    void newDocumentKeys();

    void pictureDirectories();
    void restoreDocument();
    void resetPassword();
    void options();

protected:
    void initializeMode() override;
    void initializeWindow() override;
    void initializeFileMenu() override;
    void initializeEditMenu() override;
    virtual void initializeToolsMenu();
    void initializeStandardToolBar() override;

private:
    // The server no longer holds the session: Log on opens again, so that the
    // same user can start a new one while every window keeps its edits.
    void sessionEndedOnServer();
    void completeLogOn();
    bool verifyMultiFactorAuthenticationCode(std::optional<commandreply::Verdict> &failed);
    void endSession();
    // After the final wrong second-factor code: the application ends at once,
    // unless another window holds unsaved edits; then only the log-on ends.
    void shutDown();
    bool otherWindowsHoldUnsavedEdits() const;
    // After a failed second factor: the session of the attempt ends, on the
    // server too when it still holds it.
    void endLogOnAttempt(bool serverHoldsSession);
    void storeUserOptions(const UserOptionsDialog::Choice &choice);
    // Sends the restore a wizard chose; true when done, or when another try
    // cannot help.
    bool sendRestore(const vuka::data::Document &document, int folderId);
    void restoreDocumentReplyHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string &request, common::Ercode majorErcode,
                                     common::Ercode minorErcode, const std::string &reply);

    QAction *m_userGroupBrowserAction;
    QAction *m_messageBrowserAction;
    QAction *m_documentBrowserAction;
    QAction *m_documentKeysAction;
    QAction *m_folderKeysAction;
    QAction *m_pictureDirectoriesAction;
    QAction *m_restoreDocumentAction;
    QAction *m_resetPasswordAction;
    QAction *m_optionsAction;
    // The verdict on a restore this console sent.
    commandreply::Awaited m_restore;
    // The session the server no longer holds, as the open windows were
    // opened under it: the hashed user name and the server's name and port.
    struct EndedSession
    {
        std::string userNameHash;
        QString serverName;
        int serverPort;
    };
    std::optional<EndedSession> m_ended;
    // The user name of the last log-on sent that did not complete, offered
    // again by the next log-on dialog.
    QString m_typedUserName;
};
