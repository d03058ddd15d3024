// Base of every window: a QMainWindow that hears the executive bus below it
// and sends its requests into it. A reply is split here, once, into success
// (processReply) and failure (processError), and both look the reply up in
// the window's one table of reply handlers, by opcode and purpose tag.
//
// Windows that end inside a nested event loop: any call that can run an event
// loop is a place where the window may end (a box or dialog, a drag, a menu, a
// key opener with its keypad or boxes, a wizard, an exchange whose reply shows
// a box, a loop over several records that does any of these). Such a call is
// made through the guarded helpers of core/lib/modal.h or inside a
// `modal::Loop`, and nothing touches the window after it unless that guard says
// the window stays. No window is deleted while any nested loop runs, its own,
// another window's or Qt's (core/lib/modal.h): a close accepted then hides it
// at once, ends its dialogs, menus and drag, and leaves the deletion to the
// main loop. Every request the window sends is such an exchange: the bus join
// (gui/componentjoin.h) holds a Loop around it. cmake/CheckEventLoops.cmake
// keeps every such call in product/ and library/ to this rule.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/lib/modal.h"
#include "gui/icomponent.h"

class QDialog;

class AbstractMainWindow
    : public QMainWindow
    , public IComponent
    , public modal::LoopHost
{
    Q_OBJECT

public:
    // A reply as the bus delivers it, error pair included: a handler tests the
    // pair itself, so one handler serves success and failure alike.
    using ReplyHandler =
        std::function<void(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string &request,
                           common::Ercode majorErcode, common::Ercode minorErcode, const std::string &reply)>;

    explicit AbstractMainWindow(QWidget *parent = nullptr);
    ~AbstractMainWindow() override;

    // A purpose tag that no other request of this run carries. Every window
    // hears every reply; a request sent with such a tag is recognised as the
    // sender's own by the tag alone.
    static common::Opcode allocatePurposeTag();

    // Whether the window accepted a close and only waits to be deleted: it is
    // then no window to raise or to hand a request to.
    bool isClosing() const { return m_closing; }

    bool hasEnded() const override { return m_closing; }

    // Whether the window holds edits the server does not have yet, which its
    // close would ask about.
    virtual bool holdsUnsavedEdits() const { return false; }

signals:
    void deliverRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string());
    void deliverReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string());
    void deliverEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string());

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string()) override;
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    // Both hand the reply to its route in the table, if it has one.
    virtual void processReply(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode = common::Opcode::Default,
                              const std::string &request = std::string(),
                              const std::string &reply = std::string());
    virtual void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                              const std::string &request, const common::Ercode majorErcode,
                              const common::Ercode minorErcode, const std::string &reply);

protected:
    bool event(QEvent *event) override;
    void shareToolBarExtensionIcons();

    // Ends what runs on the window while the window itself stays: the
    // dialogs `ends` takes are rejected, its menus closed and its drag
    // cancelled, so that their loops return.
    void endRunningLoops(const std::function<bool(const QDialog &)> &ends);

    // Replies of this operation carrying this minor (a purpose tag, or 1 for a
    // plain request) go to the handler. A second route for the same pair
    // replaces the first.
    void routeReply(common::Opcode majorOpcode, common::Opcode minorOpcode, ReplyHandler handler);
    // Replies of this operation whatever their minor, unless a route names the
    // minor.
    void routeReplies(common::Opcode majorOpcode, ReplyHandler handler);
    // Allocates a purpose tag, routes this operation's replies with it to the
    // handler and returns the tag to send the request with.
    common::Opcode routeOwnReply(common::Opcode majorOpcode, ReplyHandler handler);
    void dropReplyRoute(common::Opcode majorOpcode, common::Opcode minorOpcode);

    // A member function of the window as a route's handler.
    template <typename Window>
    ReplyHandler replyHandler(void (Window::*handler)(common::Opcode, common::Opcode, const std::string &,
                                                      common::Ercode, common::Ercode, const std::string &))
    {
        Window *window = static_cast<Window *>(this);
        return [window, handler](common::Opcode majorOpcode, common::Opcode minorOpcode,
                                 const std::string &request, common::Ercode majorErcode,
                                 common::Ercode minorErcode, const std::string &reply) {
            (window->*handler)(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        };
    }

private:
    // Hides the window and ends everything that runs on it.
    void endLoops();

    void routeToHandler(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string &request,
                        common::Ercode majorErcode, common::Ercode minorErcode, const std::string &reply);

    std::map<std::pair<int, int>, ReplyHandler> m_tagRoutes;
    std::map<int, ReplyHandler> m_opcodeRoutes;
    bool m_closing = false;
};
