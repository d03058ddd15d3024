/*
 * Audits a select of documents: the constructor sets the record's kind and advances one of two
 * class-wide counters, and handleEvent() takes the details from the reply.
 */
#include "gui/log/selectdocumentlogevent.h"

#include "gui/log/logeventfields.h"
#include "selectdocumentreply3.pb.h"

// Shared by all instances, so the count runs on from one event to the next.
int SelectDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int SelectDocumentLogEvent::m_FailureOutcomeCnt = 0;

SelectDocumentLogEvent::SelectDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                               int majorErcode, int minorErcode, const std::string &reply,
                                               QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 41;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(1);
    // Runs in the body because it needs the error code the base constructor has stored.
    describe(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectDocumentLogEvent::~SelectDocumentLogEvent() = default;

bool SelectDocumentLogEvent::handleEvent()
{
    return LogEventFields::selection<LogEventFields::Document, vuka::data::SelectDocumentReply>(*this,
                                                                                                m_reply);
}
