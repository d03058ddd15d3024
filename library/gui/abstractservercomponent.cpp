#include "gui/abstractservercomponent.h"

#include "core/lib/waitcursor.h"
#include "network/guardexchange.h"
#include "network/messagedispatcher.h"
#include "network/replyorigin.h"

AbstractServerComponent::AbstractServerComponent(QObject *parent)
    : Component(parent)
{
}

void AbstractServerComponent::receiveRequest(const common::Opcode majorOpcode,
                                             const common::Opcode minorOpcode, const std::string &request)
{
    defaultRequestHandler(majorOpcode, minorOpcode, request);
}

// Every request gets exactly one reply, so that the window that asked is never
// left waiting: a failed exchange is answered with the server's own error pair
// when its header arrived, and with the no-reply pair otherwise. A failure is
// never delivered as (0, 0), which would read as success. A crypto or
// transport exception is logged and answered like a missing reply.
void AbstractServerComponent::defaultRequestHandler(const common::Opcode majorOpcode,
                                                    const common::Opcode minorOpcode,
                                                    const std::string &request)
{
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
    utils::WaitCursor waitCursor(true);
    const bool dispatched =
        network::GuardExchange(majorOpcode, minorOpcode, [&dispatcher] { return dispatcher.dispatch(); });
    // The reply names its own exchange to whoever judges it on the way.
    const network::ReplyOrigin origin(dispatcher.connectAttempt());
    if (dispatched) {
        waitCursor.restore();
        emit deliverReply(majorOpcode, minorOpcode, request, dispatcher.getMajorErcode(),
                          dispatcher.getMinorErcode(), dispatcher.getReply());
        return;
    }
    waitCursor.restore();
    if (dispatcher.answeredWithFailure())
        emit deliverReply(majorOpcode, minorOpcode, request, dispatcher.getMajorErcode(),
                          dispatcher.getMinorErcode(), std::string());
    else
        emit deliverReply(majorOpcode, minorOpcode, request, common::Ercode::ServiceNoReply, 1,
                          std::string());
}
