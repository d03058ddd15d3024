/*
 * Drives the console window through its two modes, logged off and logged on. The constructor
 * creates the actions, the log pane and both modes but calls none of the initialize methods
 * itself; those finish the menus, tool bar and pane and enter the logged-off mode. The checked
 * state of the view-log action is shared: receiveEvent adds lines only while it is set, and
 * toggleViewLog recolours the pane as it changes. A failed log-on ends in
 * authenticateUserReplyHandler, which turns the error pair into a message box. Closing the window
 * is decided by logOff, which a derived class supplies.
 */
#include "gui/abstractconsoleview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

#include <optional>

#include <boost/asio/ip/host_name.hpp>
#include <boost/system/system_error.hpp>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/networksettings.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/networksettingsdialog.h"
#include "gui/log/systemlogwriter.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/textdoor.h"
#include "network/connectattempt.h"
#include "network/replyorigin.h"

namespace {

constexpr char LogInIcon[] = ":icons/32x32/log_in.png";
constexpr char LogOutIcon[] = ":icons/32x32/log_out.png";
constexpr char ClientNetworkIcon[] = ":icons/32x32/client_network.png";
constexpr char HistoryIcon[] = ":icons/32x32/history2.png";

constexpr char FailureMarker[] = "outcome=failure";
constexpr char RedFailureMarker[] = "<font color=\"red\">outcome=failure</font>";
constexpr char LogTimeFormat[] = "MMM dd hh:mm:ss";

const QColor PaneGrey(211, 211, 211);
const QColor PaneWhite(255, 255, 255);

// The box shown for a log-on's major error code.
struct ErrorText
{
    int majorErcode;
    QMessageBox::Icon icon;
    const char *key;
};
// Matched on the major code alone. Rows for no reply, a wrong password, an unknown user or a
// protocol mismatch warn; the database, encryption, sequence and session-record rows are critical.
// A code without a row gets the default text with both numbers.
const ErrorText authenticateUserErrorTexts[] = {
    {common::Ercode::ServiceNoReply, QMessageBox::Warning, "AuthenticateUserServiceNoReplyEr"},
    {common::Ercode::DatabaseConnection, QMessageBox::Critical, "AuthenticateUserDatabaseConnectionEr"},
    {common::Ercode::DatabaseExecuteStatement, QMessageBox::Critical,
     "AuthenticateUserDatabaseExecuteStatementEr"},
    {common::Ercode::DatabaseInvalidArgument, QMessageBox::Critical,
     "AuthenticateUserDatabaseInvalidArgumentEr"},
    {common::Ercode::DatabaseNullPointer, QMessageBox::Critical, "AuthenticateUserDatabaseNullPointerEr"},
    {common::Ercode::DatabasePrepareStatement, QMessageBox::Critical,
     "AuthenticateUserDatabasePrepareStatementEr"},
    {common::Ercode::ServiceBadPassword, QMessageBox::Warning, "AuthenticateUserServiceBadPasswordEr"},
    {common::Ercode::ServiceBadSequenceValue, QMessageBox::Critical,
     "AuthenticateUserServiceBadSequenceValueEr"},
    {common::Ercode::ServiceDecryptionAuthentication, QMessageBox::Critical,
     "AuthenticateUserServiceDecryptionAuthenticationEr"},
    {common::Ercode::ServiceEncryptionAuthentication, QMessageBox::Critical,
     "AuthenticateUserServiceEncryptionAuthenticationEr"},
    {common::Ercode::ServiceInsertSessionRecord, QMessageBox::Critical,
     "AuthenticateUserServiceInsertSessionRecordEr"},
    {common::Ercode::ServiceInvalidMajorProtocol, QMessageBox::Warning,
     "AuthenticateUserServiceInvalidMajorProtocolEr"},
    {common::Ercode::ServiceInvalidMinorProtocol, QMessageBox::Warning,
     "AuthenticateUserServiceInvalidMinorProtocolEr"},
    {common::Ercode::ServiceNoUserFound, QMessageBox::Warning, "AuthenticateUserServiceNoUserFoundEr"},
};

// What the connect of a log-on that got no reply met, by how it ended.
struct TriedText
{
    network::ConnectOutcome outcome;
    const char *key;
};
// The macro only marks the keys for the translation tools; tr() looks them up at run time, so the
// context here must stay the class name that TriedConnectionText calls tr() on.
const TriedText triedTexts[] = {
    {network::ConnectOutcome::Refused, QT_TRANSLATE_NOOP("AbstractConsoleView", "NoReplyConnectionRefused")},
    {network::ConnectOutcome::TimedOut,
     QT_TRANSLATE_NOOP("AbstractConsoleView", "NoReplyConnectionTimedOut")},
    {network::ConnectOutcome::NameNotFound,
     QT_TRANSLATE_NOOP("AbstractConsoleView", "NoReplyServerNameNotFound")},
    {network::ConnectOutcome::Failed, QT_TRANSLATE_NOOP("AbstractConsoleView", "NoReplyConnectionFailed")},
};
constexpr char TriedOtherwiseKey[] = QT_TRANSLATE_NOOP("AbstractConsoleView", "NoReplyAfterConnecting");
// What answered is not a server of this system: a reply came, in another protocol.
constexpr char OutsideProtocolKey[] = QT_TRANSLATE_NOOP("AbstractConsoleView", "AnsweredOutsideProtocol");
constexpr char OutsideProtocolErrorKey[] =
    QT_TRANSLATE_NOOP("AbstractConsoleView", "AuthenticateUserOutsideProtocolEr");

// The server and port a log-on without reply tried, and what it met there.
QString TriedConnectionText(const network::ConnectAttempt &attempt)
{
    const char *key = attempt.answeredOutsideProtocol ? OutsideProtocolKey : TriedOtherwiseKey;
    // A row found here replaces the key chosen above, so the outside-protocol text shows only for
    // an outcome that has no row in the table.
    for (const TriedText &row : triedTexts)
        if (row.outcome == attempt.outcome)
            key = row.key;
    // Both at once: a server name that holds "%2" stays as typed.
    return AbstractConsoleView::tr(key).arg(outsidetext::Isolated(QString::fromStdString(attempt.host)),
                                            QString::number(attempt.port));
}

QString hostName()
{
    // The name is asked for anew with each audit line; a failed lookup costs only the name, not
    // the line.
    try {
        return QString::fromStdString(boost::asio::ip::host_name());
    } catch (const boost::system::system_error &) {
        return QStringLiteral("localhost");
    }
}

void setPaneBase(QTextEdit *pane, const QColor &colour)
{
    QPalette palette = pane->palette();
    // Setting the brush for all colour groups keeps the pane the same colour when its window is
    // inactive or the pane disabled.
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(colour, Qt::SolidPattern));
    pane->setPalette(palette);
}

} // namespace

AbstractConsoleView::AbstractConsoleView(QWidget *parent)
    : AbstractViewWindow(parent)
    , m_logOnAction(addAction(this, m_fileMenu, iconcache::Icon(LogInIcon), tr("LogOn"), QString()))
    , m_logOffAction(addAction(this, m_fileMenu, iconcache::Icon(LogOutIcon), tr("LogOff"), QString()))
    , m_networkSettingsAction(
          addAction(this, m_editMenu, iconcache::Icon(ClientNetworkIcon), tr("NetworkSettings"), QString()))
    , m_viewLogAction(addAction(this, m_viewMenu, iconcache::Icon(HistoryIcon), tr("ViewLog"), QString()))
    , m_aboutAction(addAction(this, m_helpMenu, Linguist::tr("AboutVUKA"), QString()))
    , m_logTextEdit(new QTextEdit)
    , m_loggedOffMode(registerMode(-1, std::string()))
    , m_loggedOnMode(registerMode(-1, std::string()))
{
    textdoor::Close(*m_logTextEdit);
    // Tests and tools find the actions by these names, whatever the language.
    m_logOnAction->setObjectName(QStringLiteral("logOnAction"));
    m_logOffAction->setObjectName(QStringLiteral("logOffAction"));
    m_networkSettingsAction->setObjectName(QStringLiteral("networkSettingsAction"));
    m_viewLogAction->setObjectName(QStringLiteral("viewLogAction"));
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));
    // logOn and logOff are pure virtual here; the connection dispatches virtually, so the derived
    // class's override runs.
    connect(m_logOnAction, &QAction::triggered, this, &AbstractConsoleView::logOn);
    connect(m_logOffAction, &QAction::triggered, this, &AbstractConsoleView::logOff);
    connect(m_networkSettingsAction, &QAction::triggered, this, &AbstractConsoleView::networkSettings);
    connect(m_aboutAction, &QAction::triggered, this, &AbstractViewWindow::helpAbout);
    // The writer tells from a thread of its own.
    if (SystemLogWriter *systemLog = SystemLogWriter::attached())
        connect(systemLog, &SystemLogWriter::stalled, this, &AbstractConsoleView::tellSystemLogStalled,
                Qt::QueuedConnection);
}

// The pane is parented once it becomes the central widget; until then it is
// ours to free.
AbstractConsoleView::~AbstractConsoleView()
{
    if (!m_logTextEdit->parent())
        delete m_logTextEdit;
}

void AbstractConsoleView::initializeMode()
{
    // Each row holds the enabled state for the logged-off mode, and the logged-on mode gets its
    // opposite. For example, m_logOffAction with false is disabled while logged off and enabled
    // while logged on. An action that should be enabled in both modes does not fit this table.
    const struct
    {
        QAction *action;
        bool loggedOff;
    } rows[] = {
        {m_logOnAction, true},
        {m_logOffAction, false},
        {m_networkSettingsAction, true},
        {m_viewLogAction, false},
    };
    for (const auto &row : rows) {
        registerProp(m_loggedOffMode, Mode::OnEnter, row.action, "enabled", row.loggedOff);
        registerProp(m_loggedOnMode, Mode::OnEnter, row.action, "enabled", !row.loggedOff);
    }
    // Entered last, once the properties of both modes are registered.
    setMode(m_loggedOffMode);
}

// Qt clears a status message whenever a menu entry's status tip comes and
// goes; the note comes back after each while the console is logged off.
void AbstractConsoleView::initializeWindow()
{
    setCentralWidget(m_logTextEdit);
    connect(m_statusBar, &QStatusBar::messageChanged, this, [this](const QString &message) {
        // Showing the note emits messageChanged again, but with the note's own text, so the empty
        // test stops the handler from going round in circles.
        if (message.isEmpty() && getMode() == m_loggedOffMode)
            m_statusBar->showMessage(m_loggedOffNote);
    });
    holdGreeting();
}

void AbstractConsoleView::holdLoggedOffNote(const QString &note)
{
    // Stored before it is shown, because the handler in initializeWindow reads the member and
    // would otherwise bring back the previous note.
    m_loggedOffNote = note;
    m_statusBar->showMessage(note);
}

void AbstractConsoleView::holdGreeting()
{
    holdLoggedOffNote(tr("Greeting"));
}

void AbstractConsoleView::initializeFileMenu()
{
    // Set on the action itself, this overrides an application-wide choice to hide icons in menus.
    m_logOnAction->setIconVisibleInMenu(true);
    m_logOffAction->setIconVisibleInMenu(true);
    m_logOnAction->setStatusTip(tr("LogOnStatusTip"));
    m_logOffAction->setStatusTip(tr("LogOffStatusTip"));
}

void AbstractConsoleView::initializeEditMenu()
{
    m_networkSettingsAction->setIconVisibleInMenu(true);
    m_networkSettingsAction->setStatusTip(tr("NetworkSettingsStatusTip"));
}

void AbstractConsoleView::initializeViewMenu()
{
    m_viewLogAction->setIconVisibleInMenu(true);
    m_viewLogAction->setStatusTip(tr("ViewLogStatusTip"));
    m_viewLogAction->setCheckable(true);
    m_viewLogAction->setChecked(false);
    // Both a click and a setChecked call that changes the state emit toggled, so the pane follows
    // the action whichever way it is switched.
    connect(m_viewLogAction, &QAction::toggled, this, &AbstractConsoleView::toggleViewLog);
}

void AbstractConsoleView::initializeStandardToolBar()
{
    // The base goes first, so the console's actions stand after whatever it puts in the bar.
    AbstractViewWindow::initializeStandardToolBar();
    m_logOnAction->setToolTip(tr("LogOnToolTip"));
    m_logOffAction->setToolTip(tr("LogOffToolTip"));
    m_networkSettingsAction->setToolTip(tr("NetworkSettingsToolTip"));
    m_viewLogAction->setToolTip(tr("ViewLogToolTip"));
    m_standardToolBar->addAction(m_logOnAction);
    m_standardToolBar->addAction(m_logOffAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_networkSettingsAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_viewLogAction);
}

void AbstractConsoleView::initializeLogTextEdit()
{
    // Grey stands for a log that is not being shown, which matches the unchecked state
    // initializeViewMenu gives the action.
    setPaneBase(m_logTextEdit, PaneGrey);
    m_logTextEdit->setReadOnly(true);
    // Keeps each audit record on a single line, however long, with a scroll bar instead of
    // wrapping.
    m_logTextEdit->setLineWrapMode(QTextEdit::NoWrap);
}

// The audit text comes from records of other people's names and documents, so
// it is escaped before the pane reads it as rich text; only the failure marker
// the console adds itself is markup.
void AbstractConsoleView::receiveEvent(const common::Evcode majorEvcode, const common::Evcode,
                                       const std::string &event)
{
    if (majorEvcode != common::Evcode::AuditLogEvent)
        return;
    // Events that arrive while the view is off are dropped, not kept, so checking the action later
    // shows only what comes after.
    if (!m_viewLogAction->isChecked() || event.empty())
        return;
    // The size is passed so that a zero byte inside the record does not cut it short.
    QString body = QString::fromUtf8(event.data(), static_cast<qsizetype>(event.size())).toHtmlEscaped();
    const qsizetype marker = body.indexOf(QLatin1String(FailureMarker));
    // Done after the escaping, which would otherwise turn the font tags into visible text; the
    // marker has no character that escaping changes, so it is still found. Only the first
    // occurrence is coloured. The array counts its closing zero, so 16 - 1 = 15 characters are
    // replaced.
    if (marker >= 0)
        body.replace(marker, qsizetype(sizeof(FailureMarker) - 1), QLatin1String(RedFailureMarker));
    // The time and host are those of this console on receipt, as in "Mar 05 14:07:09 host text";
    // neither is read from the record.
    const QString line = QDateTime::currentDateTime().toString(QLatin1String(LogTimeFormat)) +
                         QLatin1Char(' ') + hostName().toHtmlEscaped() + QLatin1Char(' ') + body;

    // A cursor separate from the pane's own, so that adding a line does not replace what the
    // reader has selected.
    QTextCursor cursor(m_logTextEdit->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, and a new one would leave a blank first line. The
    // default formats keep the red of a failure at the end of one line from running on into the
    // next.
    if (!m_logTextEdit->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertHtml(line);
}

void AbstractConsoleView::toggleViewLog(bool checked)
{
    if (checked) {
        setPaneBase(m_logTextEdit, PaneWhite);
    } else {
        setPaneBase(m_logTextEdit, PaneGrey);
        // Turning the view off discards the lines, so the next time it starts empty.
        m_logTextEdit->clear();
    }
}

void AbstractConsoleView::networkSettings()
{
    // The action behind this is enabled only while logged off, so the menu offers no change of
    // server during a session. The values are read from the dialog inside the callback.
    modal::execAccepted(new NetworkSettingsDialog(this), [](NetworkSettingsDialog &dialog) {
        NetworkSettings settings;
        settings.setServerPort(static_cast<unsigned int>(dialog.getServerPort()));
        settings.setServerName(dialog.getServerName());
        settings.setDefaultTimeZone(dialog.getDefaultTimeZone());
        return true;
    });
}

void AbstractConsoleView::authenticateUserReplyHandler(const common::Opcode, const common::Opcode,
                                                       const std::string &, const common::Ercode majorErcode,
                                                       const common::Ercode minorErcode, const std::string &)
{
    // Both codes must be clear: a major code of NoEr with a minor code of 5 still gives a box,
    // with the default text.
    if (majorErcode == common::Ercode::NoEr && minorErcode == common::Ercode::NoEr)
        return;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString text = tr("AuthenticateUserDefaultEr").arg(int(majorErcode)).arg(int(minorErcode));
    for (const ErrorText &row : authenticateUserErrorTexts) {
        if (row.majorErcode == majorErcode) {
            icon = row.icon;
            text = tr(row.key);
            break;
        }
    }
    // The log-on's own exchange, named by the gateway while it delivers the
    // reply: other requests may have been sent since it was answered.
    const std::optional<network::ConnectAttempt> tried = network::ReplyOrigin::current();
    // Replaces the table's no-reply text, since in this case something did answer.
    if (majorErcode == common::Ercode::ServiceNoReply && tried && tried->answeredOutsideProtocol)
        text = tr(OutsideProtocolErrorKey);
    auto *box = new QMessageBox(icon, tr("AuthenticateUser"), text, QMessageBox::Ok, this);
    box->setTextFormat(Qt::RichText);
    // Lets the user follow links in the text and select it for copying.
    box->setTextInteractionFlags(Qt::TextBrowserInteraction);
    box->setDefaultButton(static_cast<QPushButton *>(nullptr));
    if (majorErcode == common::Ercode::ServiceNoReply && tried)
        outsidetext::SetInformativeText(*box, TriedConnectionText(*tried));
    modal::exec(box);
}

// Not modal: the log may stay stuck for long, and every window goes on.
void AbstractConsoleView::tellSystemLogStalled()
{
    // The signal may come again while the box is open; one box is enough.
    if (m_systemLogBox)
        return;
    auto *box =
        new QMessageBox(QMessageBox::Warning, tr("SystemLog"), tr("SystemLogStalled"), QMessageBox::Ok, this);
    // Deleting the box on close also clears the weak pointer, so a later stall can be told again.
    // A box merely hidden would live on as this window's child and block every later warning.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    m_systemLogBox = box;
}

void AbstractConsoleView::closeEvent(QCloseEvent *event)
{
    // False from logOff means the application goes on, and ignoring the event keeps the window
    // open.
    if (logOff())
        event->accept();
    else
        event->ignore();
}

QList<QPointer<QWidget>> AbstractConsoleView::otherWindows() const
{
    QList<QPointer<QWidget>> windows;
    // The visibility test leaves out windows already closed but still waiting for deletion; the
    // cast leaves out dialogs, menus and other top-level widgets.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != this && widget->isVisible() && qobject_cast<AbstractMainWindow *>(widget))
            windows.append(widget);
    return windows;
}

// Taken first and held weakly: one window's close question may close another.
bool AbstractConsoleView::closeOtherWindows(QString *stayed)
{
    const QList<QPointer<QWidget>> windows = otherWindows();
    for (const QPointer<QWidget> &window : windows) {
        // An entry is null when its window was destroyed since the list was taken, and it is
        // passed over. With windows A, B and C, a refusal by B leaves A closed and C unasked.
        if (window && !window->close()) {
            // Tested again because the close call itself may have destroyed the window; `stayed`
            // is then left as it was.
            if (stayed != nullptr && window)
                *stayed = window->windowTitle();
            return false;
        }
    }
    return true;
}
