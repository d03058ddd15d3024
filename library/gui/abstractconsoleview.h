// Base of the console window: the log-on, log-off, network-settings, view-log
// and about actions, the logged-off and logged-on modes that enable them, the
// log pane that shows audit events, the messages for log-on error codes, and
// the rule that closing the console means logging off.
#pragma once

#include <QList>
#include <QPointer>

#include "gui/abstractviewwindow.h"

class QAction;
class QCloseEvent;
class QMessageBox;
class QTextEdit;

class AbstractConsoleView : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit AbstractConsoleView(QWidget *parent = nullptr);
    ~AbstractConsoleView() override;

    int loggedOffMode() const { return m_loggedOffMode; }
    int loggedOnMode() const { return m_loggedOnMode; }

public slots:
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;

    virtual void initializeLogTextEdit();
    // Shows the box for a log-on's error pair; nothing for (0, 0).
    virtual void authenticateUserReplyHandler(const common::Opcode majorOpcode,
                                              const common::Opcode minorOpcode, const std::string &request,
                                              const common::Ercode majorErcode,
                                              const common::Ercode minorErcode, const std::string &reply);
    virtual bool logOn() = 0;
    // True when the application is ending.
    virtual bool logOff() = 0;
    virtual void networkSettings();
    virtual void toggleViewLog(bool checked);

protected:
    virtual void initializeMode();
    virtual void initializeWindow();
    virtual void initializeFileMenu();
    virtual void initializeEditMenu();
    virtual void initializeViewMenu();
    void initializeStandardToolBar() override;

    void closeEvent(QCloseEvent *event) override;

    // The words the status bar holds while logged off, until the user acts
    // again: the greeting, or why the last log-on did not complete. A status
    // tip hides them only while it shows.
    void holdLoggedOffNote(const QString &note);
    void holdGreeting();

    // Asks every other open window to close, in turn, as ending the
    // application would; false as soon as one of them stays open (the user
    // kept its unsaved edits), whose title then goes into `stayed` when
    // given. The windows closed before it stay closed.
    bool closeOtherWindows(QString *stayed = nullptr);
    // The other open windows of the session, held weakly.
    QList<QPointer<QWidget>> otherWindows() const;

    QAction *m_logOnAction;
    QAction *m_logOffAction;
    QAction *m_networkSettingsAction;
    QAction *m_viewLogAction;
    QAction *m_aboutAction;
    QTextEdit *m_logTextEdit;
    int m_loggedOffMode;
    int m_loggedOnMode;

private:
    // Tells, without holding any window, that the system log takes no
    // records; the records wait for it meanwhile.
    void tellSystemLogStalled();

    QString m_loggedOffNote;
    QPointer<QMessageBox> m_systemLogBox;
};
