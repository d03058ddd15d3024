#include "gui/abstractviewmanager.h"

#include "gui/replysplit.h"

AbstractViewManager::AbstractViewManager(QObject *parent)
    : Component(parent)
{
}

void AbstractViewManager::receiveEvent(const common::Evcode, const common::Evcode, const std::string &) {}

void AbstractViewManager::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                       const std::string &request, const common::Ercode majorErcode,
                                       const common::Ercode minorErcode, const std::string &reply)
{
    replysplit::Split(*this, majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void AbstractViewManager::receiveRequest(const common::Opcode, const common::Opcode, const std::string &) {}

void AbstractViewManager::processReply(const common::Opcode, const common::Opcode, const std::string &,
                                       const std::string &)
{
}

void AbstractViewManager::processError(const common::Opcode, const common::Opcode, const std::string &,
                                       const common::Ercode, const common::Ercode, const std::string &)
{
}
