/*
 * Audits the insertion of a document. The constructor describes the record from the reply type and
 * outcome counts; handleEvent() then gives the shared insertion helper both the request and the
 * reply, along with whether the operation failed.
 */
#include "gui/log/insertdocumentlogevent.h"

#include "gui/log/logeventfields.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"

int InsertDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int InsertDocumentLogEvent::m_FailureOutcomeCnt = 0;

InsertDocumentLogEvent::InsertDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                               int majorErcode, int minorErcode, const std::string &reply,
                                               QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 24;
    // One step below the 5 of the document deletion.
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describeChange<vuka::data::InsertDocumentReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                    m_FailureOutcomeCnt);
}

InsertDocumentLogEvent::~InsertDocumentLogEvent() = default;

bool InsertDocumentLogEvent::handleEvent()
{
    // The reply type is named here as well as in the constructor, and the two must stay the same,
    // since both concern the one reply this event was built with.
    return LogEventFields::insertion<LogEventFields::Document, vuka::data::InsertDocumentRequest,
                                     vuka::data::InsertDocumentReply>(*this, m_request, m_reply, failed(),
                                                                      true);
}
