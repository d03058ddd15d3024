/*
 * Audits a folder deletion in two steps: construction describes the record with the reply type and
 * the outcome counts, and handleEvent() runs the shared deletion helper with the folder traits on
 * the request.
 */
#include "gui/log/deletefolderlogevent.h"

#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "gui/log/logeventfields.h"

int DeleteFolderLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteFolderLogEvent::m_FailureOutcomeCnt = 0;

DeleteFolderLogEvent::DeleteFolderLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                           int majorErcode, int minorErcode, const std::string &reply,
                                           QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 9;
    // Graded 5 like the document deletion, on the scale of 1 to 10; the insertions of documents
    // and their keys use 4.
    constexpr cef::Severity Severity = static_cast<cef::Severity>(5);
    describeChange<vuka::data::DeleteFolderReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                  m_FailureOutcomeCnt);
}

DeleteFolderLogEvent::~DeleteFolderLogEvent() = default;

bool DeleteFolderLogEvent::handleEvent()
{
    // The traits and the request type are chosen separately here, so they must be changed
    // together.
    return LogEventFields::deletion<LogEventFields::Folder, vuka::data::DeleteFolderRequest>(*this,
                                                                                             m_request);
}
