/*
 * Builds the audit event for granting a folder key. The constructor hands the request and reply to
 * the base class, then gives describeChange the reply type, class id 27, severity 4 and two
 * counters shared by the instances of this class. The extension pairs come later, when handleEvent
 * reads the request.
 */
#include "gui/log/insertfolderkeylogevent.h"

#include "gui/log/logeventfields.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"

int InsertFolderKeyLogEvent::m_SuccessOutcomeCnt = 0;
int InsertFolderKeyLogEvent::m_FailureOutcomeCnt = 0;

InsertFolderKeyLogEvent::InsertFolderKeyLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                                 int majorErcode, int minorErcode, const std::string &reply,
                                                 QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 27;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describeChange<vuka::data::InsertFolderKeyReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                     m_FailureOutcomeCnt);
}

InsertFolderKeyLogEvent::~InsertFolderKeyLogEvent() = default;

bool InsertFolderKeyLogEvent::handleEvent()
{
    // The result is false when the key, its folder, its user or a valid id is missing.
    return LogEventFields::keyGrant<LogEventFields::FolderKey, vuka::data::InsertFolderKeyRequest>(*this,
                                                                                                   m_request);
}
