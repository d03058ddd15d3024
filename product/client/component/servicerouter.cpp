#include "product/client/component/servicerouter.h"

#include <cstddef>
#include <optional>

#include "consistency.h"

#include "gui/log/authenticateuserlogevent.h"
#include "gui/log/copydocumenttoclipboardlogevent.h"
#include "gui/log/copymessagetoclipboardlogevent.h"
#include "gui/log/deletedocumentlogevent.h"
#include "gui/log/deletefolderlogevent.h"
#include "gui/log/deletemessagedocumentlogevent.h"
#include "gui/log/deletemessagelogevent.h"
#include "gui/log/deletemessageuserlogevent.h"
#include "gui/log/exportdocumenttopdffilelogevent.h"
#include "gui/log/exportdocumenttotextfilelogevent.h"
#include "gui/log/exportmessagetopdffilelogevent.h"
#include "gui/log/exportmessagetotextfilelogevent.h"
#include "gui/log/insertdocumentkeylogevent.h"
#include "gui/log/insertdocumentlogevent.h"
#include "gui/log/insertfolderkeylogevent.h"
#include "gui/log/insertfolderlogevent.h"
#include "gui/log/insertmessagedocumentlogevent.h"
#include "gui/log/insertmessagelogevent.h"
#include "gui/log/insertmessageuserlogevent.h"
#include "gui/log/pastedocumentfromclipboardlogevent.h"
#include "gui/log/pastemessagefromclipboardlogevent.h"
#include "gui/log/printdocumentlogevent.h"
#include "gui/log/printmessagelogevent.h"
#include "gui/log/selectdocumentlogevent.h"
#include "gui/log/selectfolderlogevent.h"
#include "gui/log/selectmessagelogevent.h"
#include "gui/log/selectuserlogevent.h"
#include "gui/log/terminateusersessionlogevent.h"
#include "gui/log/updatedocumentlogevent.h"
#include "gui/log/updatefolderlogevent.h"
#include "gui/log/updatemessagelogevent.h"
#include "network/operationtable.h"

namespace {

using Op = common::Opcode;
using Ev = common::Evcode;

// Each log event lives for one message and writes its record as it is called.
template <typename Event>
std::string requestRecord(int majorOpcode, int minorOpcode, const std::string &request)
{
    Event event(majorOpcode, minorOpcode, request, nullptr);
    return event();
}

template <typename Event>
std::string replyRecord(int majorOpcode, int minorOpcode, const std::string &request, int majorErcode,
                        int minorErcode, const std::string &reply)
{
    Event event(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, nullptr);
    return event();
}

// Which operations are audited, and under which kind, is the operation
// table's; these tables only name the log event that writes each record.
struct RequestAudit
{
    int majorOpcode;
    std::string (*record)(int, int, const std::string &);
};

struct ReplyAudit
{
    int majorOpcode;
    std::string (*record)(int, int, const std::string &, int, int, const std::string &);
};

// Client-side actions the server never sees.
const RequestAudit requestAudits[] = {
    {Op::LogEventCopyDocumentToClipboard, requestRecord<CopyDocumentToClipboardLogEvent>},
    {Op::LogEventCopyMessageToClipboard, requestRecord<CopyMessageToClipboardLogEvent>},
    {Op::LogEventExportDocumentToPdfFile, requestRecord<ExportDocumentToPdfFileLogEvent>},
    {Op::LogEventExportDocumentToTextFile, requestRecord<ExportDocumentToTextFileLogEvent>},
    {Op::LogEventExportMessageToPdfFile, requestRecord<ExportMessageToPdfFileLogEvent>},
    {Op::LogEventExportMessageToTextFile, requestRecord<ExportMessageToTextFileLogEvent>},
    {Op::LogEventPasteDocumentFromClipboard, requestRecord<PasteDocumentFromClipboardLogEvent>},
    {Op::LogEventPasteMessageFromClipboard, requestRecord<PasteMessageFromClipboardLogEvent>},
    {Op::LogEventPrintDocument, requestRecord<PrintDocumentLogEvent>},
    {Op::LogEventPrintMessage, requestRecord<PrintMessageLogEvent>},
};

// Server operations whose replies are audited, failures as well as successes.
const ReplyAudit replyAudits[] = {
    {Op::AuthenticateUser, replyRecord<AuthenticateUserLogEvent>},
    {Op::TerminateUserSession, replyRecord<TerminateUserSessionLogEvent>},
    {Op::DeleteDocument, replyRecord<DeleteDocumentLogEvent>},
    {Op::DeleteFolder, replyRecord<DeleteFolderLogEvent>},
    {Op::DeleteMessageDocument, replyRecord<DeleteMessageDocumentLogEvent>},
    {Op::DeleteMessage, replyRecord<DeleteMessageLogEvent>},
    {Op::DeleteMessageUser, replyRecord<DeleteMessageUserLogEvent>},
    {Op::InsertDocumentKey, replyRecord<InsertDocumentKeyLogEvent>},
    {Op::InsertDocument, replyRecord<InsertDocumentLogEvent>},
    {Op::InsertFolderKey, replyRecord<InsertFolderKeyLogEvent>},
    {Op::InsertFolder, replyRecord<InsertFolderLogEvent>},
    {Op::InsertMessageDocument, replyRecord<InsertMessageDocumentLogEvent>},
    {Op::InsertMessage, replyRecord<InsertMessageLogEvent>},
    {Op::InsertMessageUser, replyRecord<InsertMessageUserLogEvent>},
    {Op::SelectDocument, replyRecord<SelectDocumentLogEvent>},
    {Op::SelectFolder, replyRecord<SelectFolderLogEvent>},
    {Op::SelectMessage, replyRecord<SelectMessageLogEvent>},
    {Op::SelectUser, replyRecord<SelectUserLogEvent>},
    {Op::UpdateDocument, replyRecord<UpdateDocumentLogEvent>},
    {Op::UpdateFolder, replyRecord<UpdateFolderLogEvent>},
    {Op::UpdateMessage, replyRecord<UpdateMessageLogEvent>},
};

enum class AuditedOn
{
    Request, // a client-side action, audited as it is asked for
    Reply,   // a server operation, audited when its answer comes back
};

std::optional<common::Evcode> auditKindOf(const common::Opcode majorOpcode, AuditedOn when)
{
    const std::optional<common::Operation> operation = common::findOperation(majorOpcode);
    if (!operation || !operation->auditKind)
        return std::nullopt;
    const bool clientSide = operation->road == common::Road::ClientOnly;
    if (clientSide != (when == AuditedOn::Request))
        return std::nullopt;
    return operation->auditKind;
}

// The log event of an audited operation; an operation the table audits
// without one is a failed check, and its event goes up without a record.
template <typename Audit, std::size_t Count>
const Audit *findAudit(const Audit (&audits)[Count], const common::Opcode majorOpcode)
{
    const Audit *found = nullptr;
    for (const Audit &audit : audits)
        if (audit.majorOpcode == majorOpcode)
            found = &audit;
    BRINDLEX_CHECK(found != nullptr);
    return found;
}

} // namespace

ServiceRouter::ServiceRouter(QObject *parent)
    : AbstractServiceRouter(parent)
{
}

// Heard from the service bus. An audited reply raises its audit event first,
// so that windows hear the record before the reply; the event goes up even
// when the user's audit settings leave its text empty.
void ServiceRouter::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                 const std::string &request, const common::Ercode majorErcode,
                                 const common::Ercode minorErcode, const std::string &reply)
{
    if (const std::optional<common::Evcode> kind = auditKindOf(majorOpcode, AuditedOn::Reply)) {
        const ReplyAudit *audit = findAudit(replyAudits, majorOpcode);
        const std::string text =
            audit ? audit->record(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply)
                  : std::string();
        emit deliverEvent(Ev::AuditLogEvent, *kind, text);
    }
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

// Heard from the executive bus. Audited client-side actions stop here as
// audit events and never reach the service bus; everything else goes down.
void ServiceRouter::receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                   const std::string &request)
{
    if (const std::optional<common::Evcode> kind = auditKindOf(majorOpcode, AuditedOn::Request)) {
        const RequestAudit *audit = findAudit(requestAudits, majorOpcode);
        emit deliverEvent(Ev::AuditLogEvent, *kind,
                          audit ? audit->record(majorOpcode, minorOpcode, request) : std::string());
        return;
    }
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
