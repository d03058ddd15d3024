/*
 * Builds the audit event for inserting a folder. The constructor describes the event from the
 * reply type with class id 26, and handleEvent adds the pairs, taking the new id from the reply
 * and the name from the request.
 */
#include "gui/log/insertfolderlogevent.h"

#include "gui/log/logeventfields.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"

int InsertFolderLogEvent::m_SuccessOutcomeCnt = 0;
int InsertFolderLogEvent::m_FailureOutcomeCnt = 0;

InsertFolderLogEvent::InsertFolderLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                           int majorErcode, int minorErcode, const std::string &reply,
                                           QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 26;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    describeChange<vuka::data::InsertFolderReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                  m_FailureOutcomeCnt);
}

InsertFolderLogEvent::~InsertFolderLogEvent() = default;

bool InsertFolderLogEvent::handleEvent()
{
    // The closing false is requestFirst: the request is parsed only when details are wanted, so
    // without them its content cannot make this fail.
    return LogEventFields::insertion<LogEventFields::Folder, vuka::data::InsertFolderRequest,
                                     vuka::data::InsertFolderReply>(*this, m_request, m_reply, failed(),
                                                                    false);
}
