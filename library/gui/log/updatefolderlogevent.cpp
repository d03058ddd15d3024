/*
 * Logs the outcome of a folder update: the constructor describes the event by the reply's type,
 * and handleEvent() leaves the request to the shared LogEventFields::update template.
 */
#include "gui/log/updatefolderlogevent.h"

#include "gui/log/logeventfields.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"

int UpdateFolderLogEvent::m_SuccessOutcomeCnt = 0;
int UpdateFolderLogEvent::m_FailureOutcomeCnt = 0;

UpdateFolderLogEvent::UpdateFolderLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                           int majorErcode, int minorErcode, const std::string &reply,
                                           QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 58;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(4);
    // The reply type here and the request type in handleEvent() belong to the same UpdateFolder
    // exchange, so a change of one calls for the other.
    describeChange<vuka::data::UpdateFolderReply>(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt,
                                                  m_FailureOutcomeCnt);
}

UpdateFolderLogEvent::~UpdateFolderLogEvent() = default;

bool UpdateFolderLogEvent::handleEvent()
{
    return LogEventFields::update<LogEventFields::Folder, vuka::data::UpdateFolderRequest>(*this, m_request);
}
