#include "product/client/component/servicerouter.h"

ServiceRouter::ServiceRouter(QObject *parent)
    : AbstractServiceRouter(parent)
{
}

// Heard from the service bus. The audit hook's place: an audited server
// operation is to raise its audit event here, before the reply goes up, so
// that windows hear it first. Until the hook exists every reply goes up as is.
void ServiceRouter::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                 const std::string &request, const common::Ercode majorErcode,
                                 const common::Ercode minorErcode, const std::string &reply)
{
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

// Heard from the executive bus. The audit hook's place: audited client-side
// actions are to stop here as audit events and never reach the service bus.
// Until the hook exists every request goes down as is.
void ServiceRouter::receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                   const std::string &request)
{
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
