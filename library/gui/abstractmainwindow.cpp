#include "gui/abstractmainwindow.h"

#include <QDialog>
#include <QDrag>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

#include <ace/Log_Msg.h>

#include <climits>
#include <exception>

#include "gui/content/iconcache.h"
#include "gui/replysplit.h"
#include "gui/rules/outsidetext.h"

AbstractMainWindow::AbstractMainWindow(QWidget *parent)
    : QMainWindow(parent)
{
}

// The children go later, in ~QWidget, after every destructor of the window's
// own classes has run. What they emit on their way out (a find dialog giving
// the editor its caret back, a dialog torn down under its exec()) must not
// reach a slot of the half-destroyed window.
AbstractMainWindow::~AbstractMainWindow()
{
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

// A close that was accepted hides the window and deletes it later, so it stays
// among the top-level widgets for the rest of the turn. While any nested loop
// runs, the deletion waits for the main loop: Qt would otherwise carry it out
// inside that loop, under frames that may belong to this window, whoever's
// the loop is.
//
// A status tip can be another user's text (a web page's description in a
// list), and the status bar lays out all of what it is given.
bool AbstractMainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        shareToolBarExtensionIcons();
    if (event->type() == QEvent::StatusTip) {
        QStatusTipEvent bounded(outsidetext::Bounded(static_cast<QStatusTipEvent *>(event)->tip()));
        const bool handled = QMainWindow::event(&bounded);
        event->setAccepted(bounded.isAccepted());
        return handled;
    }
    if (event->type() != QEvent::Close)
        return QMainWindow::event(event);
    const QPointer<AbstractMainWindow> self(this);
    const bool handled = QMainWindow::event(event);
    if (!self || !event->isAccepted() || !testAttribute(Qt::WA_DeleteOnClose))
        return handled;
    m_closing = true;
    if (modal::LoopsRun()) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        endLoops();
        modal::DeleteWhenLoopsEnd(this);
    }
    return handled;
}

namespace {

constexpr char ExtensionButtonName[] = "qt_toolbar_ext_button";

void shareExtensionIcon(QToolBar *bar)
{
    auto *button =
        bar->findChild<QToolButton *>(QLatin1String(ExtensionButtonName), Qt::FindDirectChildrenOnly);
    if (button == nullptr)
        return;
    const QStyle::StandardPixmap which = bar->orientation() == Qt::Horizontal
                                             ? QStyle::SP_ToolBarHorizontalExtensionButton
                                             : QStyle::SP_ToolBarVerticalExtensionButton;
    button->setIcon(iconcache::Standard(which, button));
}

} // namespace

// Qt gives each tool bar's extension button an icon of its own, whose
// pixmaps the style caches under new keys in every window; they take the
// one shared icon instead, again whenever a bar turns.
void AbstractMainWindow::shareToolBarExtensionIcons()
{
    for (QToolBar *bar : findChildren<QToolBar *>()) {
        shareExtensionIcon(bar);
        connect(bar, &QToolBar::orientationChanged, bar, [bar] { shareExtensionIcon(bar); });
    }
}

void AbstractMainWindow::endLoops()
{
    hide();
    endRunningLoops([](const QDialog &) { return true; });
}

void AbstractMainWindow::endRunningLoops(const std::function<bool(const QDialog &)> &ends)
{
    for (QDialog *dialog : findChildren<QDialog *>())
        if (dialog->isVisible() && ends(*dialog))
            dialog->done(QDialog::Rejected);
    for (QMenu *menu : findChildren<QMenu *>())
        if (menu->isVisible())
            menu->close();
    if (!findChildren<QDrag *>().isEmpty())
        QDrag::cancel();
}

// One thread hands them out, so a plain counter will do; after the last
// integer it starts again, far from every tag still waiting for its reply.
common::Opcode AbstractMainWindow::allocatePurposeTag()
{
    static int next = common::Opcode::FirstAllocatedTag;
    const int tag = next;
    next = next == INT_MIN ? common::Opcode::FirstAllocatedTag : next - 1;
    return tag;
}

void AbstractMainWindow::receiveRequest(const common::Opcode, const common::Opcode, const std::string &) {}

void AbstractMainWindow::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                      const std::string &request, const common::Ercode majorErcode,
                                      const common::Ercode minorErcode, const std::string &reply)
{
    replysplit::Split(*this, majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void AbstractMainWindow::receiveEvent(const common::Evcode, const common::Evcode, const std::string &) {}

void AbstractMainWindow::processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                      const std::string &request, const std::string &reply)
{
    routeToHandler(majorOpcode, minorOpcode, request, common::Ercode::NoEr, common::Ercode::NoEr, reply);
}

void AbstractMainWindow::processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                      const std::string &request, const common::Ercode majorErcode,
                                      const common::Ercode minorErcode, const std::string &reply)
{
    routeToHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void AbstractMainWindow::routeReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                    ReplyHandler handler)
{
    m_tagRoutes[{majorOpcode, minorOpcode}] = std::move(handler);
}

void AbstractMainWindow::routeReplies(common::Opcode majorOpcode, ReplyHandler handler)
{
    m_opcodeRoutes[majorOpcode] = std::move(handler);
}

common::Opcode AbstractMainWindow::routeOwnReply(common::Opcode majorOpcode, ReplyHandler handler)
{
    const common::Opcode tag = allocatePurposeTag();
    routeReply(majorOpcode, tag, std::move(handler));
    return tag;
}

void AbstractMainWindow::dropReplyRoute(common::Opcode majorOpcode, common::Opcode minorOpcode)
{
    m_tagRoutes.erase({majorOpcode, minorOpcode});
}

// The reply reaches the handler inside the bus's emitting call: an exception
// that left the handler would unwind through Qt's signal code and every
// sender on the way, so it ends here, logged.
void AbstractMainWindow::routeToHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                        const std::string &request, common::Ercode majorErcode,
                                        common::Ercode minorErcode, const std::string &reply)
{
    // A copy: the handler may change the table while it runs.
    ReplyHandler handler;
    if (const auto tagRoute = m_tagRoutes.find({majorOpcode, minorOpcode}); tagRoute != m_tagRoutes.end())
        handler = tagRoute->second;
    else if (const auto opcodeRoute = m_opcodeRoutes.find(majorOpcode); opcodeRoute != m_opcodeRoutes.end())
        handler = opcodeRoute->second;
    if (!handler)
        return;
    try {
        handler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    } catch (const std::exception &error) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) reply handler of (%d, %d) failed: %C\n"), int(majorOpcode),
                   int(minorOpcode), error.what()));
    }
}
