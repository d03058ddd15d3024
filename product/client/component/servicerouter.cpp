#include "product/client/component/servicerouter.h"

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

struct RequestAudit
{
    int majorOpcode;
    int minorEvcode;
    std::string (*record)(int, int, const std::string &);
};

struct ReplyAudit
{
    int majorOpcode;
    int minorEvcode;
    std::string (*record)(int, int, const std::string &, int, int, const std::string &);
};

// Client-side actions the server never sees.
const RequestAudit requestAudits[] = {
    {Op::LogEventCopyDocumentToClipboard, Ev::CopyDocumentToClipboard,
     requestRecord<CopyDocumentToClipboardLogEvent>},
    {Op::LogEventCopyMessageToClipboard, Ev::CopyMessageToClipboard,
     requestRecord<CopyMessageToClipboardLogEvent>},
    {Op::LogEventExportDocumentToPdfFile, Ev::ExportDocumentToPdfFile,
     requestRecord<ExportDocumentToPdfFileLogEvent>},
    {Op::LogEventExportDocumentToTextFile, Ev::ExportDocumentToTextFile,
     requestRecord<ExportDocumentToTextFileLogEvent>},
    {Op::LogEventExportMessageToPdfFile, Ev::ExportMessageToPdfFile,
     requestRecord<ExportMessageToPdfFileLogEvent>},
    {Op::LogEventExportMessageToTextFile, Ev::ExportMessageToTextFile,
     requestRecord<ExportMessageToTextFileLogEvent>},
    {Op::LogEventPasteDocumentFromClipboard, Ev::PasteDocumentFromClipboard,
     requestRecord<PasteDocumentFromClipboardLogEvent>},
    {Op::LogEventPasteMessageFromClipboard, Ev::PasteMessageFromClipboard,
     requestRecord<PasteMessageFromClipboardLogEvent>},
    {Op::LogEventPrintDocument, Ev::PrintDocument, requestRecord<PrintDocumentLogEvent>},
    {Op::LogEventPrintMessage, Ev::PrintMessage, requestRecord<PrintMessageLogEvent>},
};

// Server operations whose replies are audited, failures as well as successes.
const ReplyAudit replyAudits[] = {
    {Op::AuthenticateUser, Ev::AuthenticateUser, replyRecord<AuthenticateUserLogEvent>},
    {Op::TerminateUserSession, Ev::TerminateUserSession, replyRecord<TerminateUserSessionLogEvent>},
    {Op::DeleteDocument, Ev::DeleteDocument, replyRecord<DeleteDocumentLogEvent>},
    {Op::DeleteFolder, Ev::DeleteFolder, replyRecord<DeleteFolderLogEvent>},
    {Op::DeleteMessageDocument, Ev::DeleteMessageDocument, replyRecord<DeleteMessageDocumentLogEvent>},
    {Op::DeleteMessage, Ev::DeleteMessage, replyRecord<DeleteMessageLogEvent>},
    {Op::DeleteMessageUser, Ev::DeleteMessageUser, replyRecord<DeleteMessageUserLogEvent>},
    {Op::InsertDocumentKey, Ev::InsertDocumentKey, replyRecord<InsertDocumentKeyLogEvent>},
    {Op::InsertDocument, Ev::InsertDocument, replyRecord<InsertDocumentLogEvent>},
    {Op::InsertFolderKey, Ev::InsertFolderKey, replyRecord<InsertFolderKeyLogEvent>},
    {Op::InsertFolder, Ev::InsertFolder, replyRecord<InsertFolderLogEvent>},
    {Op::InsertMessageDocument, Ev::InsertMessageDocument, replyRecord<InsertMessageDocumentLogEvent>},
    {Op::InsertMessage, Ev::InsertMessage, replyRecord<InsertMessageLogEvent>},
    {Op::InsertMessageUser, Ev::InsertMessageUser, replyRecord<InsertMessageUserLogEvent>},
    {Op::SelectDocument, Ev::SelectDocument, replyRecord<SelectDocumentLogEvent>},
    {Op::SelectFolder, Ev::SelectFolder, replyRecord<SelectFolderLogEvent>},
    {Op::SelectMessage, Ev::SelectMessage, replyRecord<SelectMessageLogEvent>},
    {Op::SelectUser, Ev::SelectUser, replyRecord<SelectUserLogEvent>},
    {Op::UpdateDocument, Ev::UpdateDocument, replyRecord<UpdateDocumentLogEvent>},
    {Op::UpdateFolder, Ev::UpdateFolder, replyRecord<UpdateFolderLogEvent>},
    {Op::UpdateMessage, Ev::UpdateMessage, replyRecord<UpdateMessageLogEvent>},
};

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
    for (const ReplyAudit &audit : replyAudits) {
        if (audit.majorOpcode == majorOpcode) {
            const std::string text =
                audit.record(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
            emit deliverEvent(Ev::AuditLogEvent, audit.minorEvcode, text);
            break;
        }
    }
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

// Heard from the executive bus. Audited client-side actions stop here as
// audit events and never reach the service bus; everything else goes down.
void ServiceRouter::receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                   const std::string &request)
{
    for (const RequestAudit &audit : requestAudits) {
        if (audit.majorOpcode == majorOpcode) {
            const std::string text = audit.record(majorOpcode, minorOpcode, request);
            emit deliverEvent(Ev::AuditLogEvent, audit.minorEvcode, text);
            return;
        }
    }
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
