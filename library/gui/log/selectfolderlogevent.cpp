/*
 * Audits a select of folders: the kind and count are settled at construction, the details only
 * when handleEvent() reads the stored reply.
 */
#include "gui/log/selectfolderlogevent.h"

#include "gui/log/logeventfields.h"
#include "selectfolderreply3.pb.h"

int SelectFolderLogEvent::m_SuccessOutcomeCnt = 0;
int SelectFolderLogEvent::m_FailureOutcomeCnt = 0;

SelectFolderLogEvent::SelectFolderLogEvent(int majorOpcode, int minorOpcode, const std::string &request,
                                           int majorErcode, int minorErcode, const std::string &reply,
                                           QObject *parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr int ClassId = 43;
    constexpr cef::Severity Severity = static_cast<cef::Severity>(1);
    // The counters go in by reference, so the one that matches the outcome is changed for later
    // events too.
    describe(ClassId, tr("Name"), Severity, m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectFolderLogEvent::~SelectFolderLogEvent() = default;

bool SelectFolderLogEvent::handleEvent()
{
    // Field set and reply type belong together: Folder goes with SelectFolderReply.
    return LogEventFields::selection<LogEventFields::Folder, vuka::data::SelectFolderReply>(*this, m_reply);
}
