/*
 * Builds the audit event for attaching a document to a message. The constructor describes the
 * event from the reply type with class id 31; handleEvent then reads both identifiers from the
 * request alone, as the reply is not passed on.
 */
#include "gui/log/insertmessagedocumentlogevent.h"

#include "gui/log/logeventfields.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"

int InsertMessageDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int InsertMessageDocumentLogEvent::m_FailureOutcomeCnt = 0;

InsertMessageDocumentLogEvent::InsertMessageDocumentLogEvent(int majorOpcode, int minorOpcode,
                                                             const std::string &request, int majorErcode,
                                                             int minorErcode, const std::string &reply,
                                                             QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 31;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describeChange<vuka::data::InsertMessageDocumentReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                           m_FailureOutcomeCnt);
}

InsertMessageDocumentLogEvent::~InsertMessageDocumentLogEvent() = default;

bool InsertMessageDocumentLogEvent::handleEvent()
{
    // heldLink fits because the two ids sit in a row inside the request. A missing row, or a
    // missing or null id, gives false and adds neither identifier.
    return LogEventFields::heldLink<LogEventFields::MessageDocumentLink,
                                    vuka::data::InsertMessageDocumentRequest>(*this, m_request);
}
