/*
 * Audits the removal of a document from a message. The constructor describes the record from the
 * reply type, class id, severity and outcome counts; handleEvent() uses the shared link helper
 * rather than the deletion one, because the request concerns a tie between two objects.
 */
#include "gui/log/deletemessagedocumentlogevent.h"

#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "gui/log/logeventfields.h"

// Separate from the counts of the other deletion events, since these statics belong to this class
// alone.
int DeleteMessageDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteMessageDocumentLogEvent::m_FailureOutcomeCnt = 0;

DeleteMessageDocumentLogEvent::DeleteMessageDocumentLogEvent(int majorOpcode, int minorOpcode,
                                                             const std::string &request, int majorErcode,
                                                             int minorErcode, const std::string &reply,
                                                             QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 14;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(5);
    describeChange<vuka::data::DeleteMessageDocumentReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                           m_FailureOutcomeCnt);
}

DeleteMessageDocumentLogEvent::~DeleteMessageDocumentLogEvent() = default;

bool DeleteMessageDocumentLogEvent::handleEvent()
{
    // The link traits must suit the request type named beside them; the result is passed on as it
    // is.
    return LogEventFields::link<LogEventFields::MessageDocumentLink,
                                vuka::data::DeleteMessageDocumentRequest>(*this, m_request);
}
