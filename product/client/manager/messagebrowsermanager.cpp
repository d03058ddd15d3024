/*
 * Opens a browser on each NewMessageBrowser request, and on OpenMessageReader carries the news
 * that a message is being read to the browsers already open. It finds them among the application's
 * top-level widgets instead of keeping a list. Opening the reader window itself is not done here.
 */
#include "product/client/manager/messagebrowsermanager.h"

#include <QApplication>
#include <QPointer>

#include "network/codes.h"
#include "product/client/applicationcomponent.h"
#include "product/client/manager/messagerequests.h"
#include "product/client/view/message/messagebrowserview.h"

MessageBrowserManager::MessageBrowserManager(ApplicationComponent *component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

void MessageBrowserManager::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                           const std::string &request)
{
    if (majorOpcode == common::Opcode::NewMessageBrowser)
        handleNewMessageBrowser();
    else if (majorOpcode == common::Opcode::OpenMessageReader)
        handleOpenMessage(request);
}

void MessageBrowserManager::handleNewMessageBrowser()
{
    openView(new MessageBrowserView);
}

// The first browser marks the message read on the server; the others only
// show it read, once the server has it read, so that one request goes out
// however many browsers are open.
std::optional<vuka::data::Message> MessageBrowserManager::handleOpenMessage(const std::string &request)
{
    auto message = messagerequests::OpenedMessage(request);
    // An own message stops here, so reading one's own copy marks nothing.
    if (!message || !messagerequests::IsReceived(*message))
        return std::nullopt;
    // The list holds QPointers because a call into one browser may destroy another; such an entry
    // turns null and is skipped.
    QList<QPointer<MessageBrowserView>> browsers;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *browser = qobject_cast<MessageBrowserView *>(widget))
            browsers.append(browser);
    bool asked = false;
    bool read = false;
    for (const QPointer<MessageBrowserView> &browser : browsers) {
        if (!browser)
            continue;
        // The first browser still alive is the one that asks. With three open, a true result makes
        // the other two show the message read; a false one leaves them as they are.
        if (!asked) {
            asked = true;
            read = browser->handleOpenMessage(*message);
        } else if (read) {
            browser->showMessageRead(*message);
        }
    }
    // The message is returned even when no browser was open to mark it.
    return message;
}
