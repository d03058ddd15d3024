#include "standin/standinrevisions.h"

#include "network/codes.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

StandInRevisions::StandInRevisions(StandInServer &server, StandInServer::Handler otherSelections)
{
    server.setHandler(
        common::Opcode::SelectDocument,
        [this, otherSelections](const std::string &body, const StandInServer::Received &request) {
            if (request.field(StandInServer::MinorOpcode) == common::Opcode::SelectRevisions)
                return history(body);
            if (otherSelections)
                return otherSelections(body, request);
            return StandInServer::Reply{0, 0, body};
        });
}

void StandInRevisions::setRevisions(const std::vector<std::string> &sysStarts)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_sysStarts = sysStarts;
}

StandInServer::Reply StandInRevisions::history(const std::string &body) const
{
    vuka::data::SelectDocumentRequest request;
    vuka::data::SelectDocumentReply reply;
    // A body that does not parse gets a reply without rows, under the same two zeros as a good
    // one.
    if (request.ParseFromString(body)) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string &start : m_sysStarts) {
            vuka::data::Document *row = reply.add_document();
            row->set_document_id(request.document_id());
            // Calling mutable_sys_period() would itself create the sub-message, so an empty start
            // must skip the call.
            if (!start.empty())
                row->mutable_sys_period()->set_from(start);
        }
    }
    return StandInServer::Reply{0, 0, reply.SerializeAsString()};
}
