/*
 * Each receive slot emits its arguments again through the deliver signal of the same kind; nothing
 * is queued or kept.
 */
#include "gui/connector.h"

Connector::Connector(QObject *parent)
    : QObject(parent)
{
}

void Connector::receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                             const std::string &event)
{
    emit deliverEvent(majorEvcode, minorEvcode, event);
}

void Connector::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                             const std::string &request, const common::Ercode majorErcode,
                             const common::Ercode minorErcode, const std::string &reply)
{
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void Connector::receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                               const std::string &request)
{
    // Over direct connections the emit returns only after every listener has run, so the sender
    // waits for the whole round, nested messages included.
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
