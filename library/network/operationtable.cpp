/*
 * Holds one constant table with a row per major opcode and answers questions about it by linear
 * search. Of the three look-ups findOperation alone reads the table; gatewayRoute and auditKind
 * call it and pick a single column, each with its own answer for a major that has no row. The
 * table is constexpr and is not written to, so the look-ups share no changing state and may run in
 * any order and on several threads at once. Adding an operation means adding a row, and its
 * columns decide what these look-ups report.
 */
#include "network/operationtable.h"

#include <algorithm>
#include <iterator>

namespace common {

namespace {

// Default-constructed and therefore empty: a row holding it has no audit event at all, as against
// an event with some number. It has to be constexpr itself, because the constexpr table below
// copies it into its rows.
constexpr std::optional<Evcode> NoAudit;

// Every named major, plus 5 and 55 which the gateway accepts although nothing
// sends them. Numbers that are missing name nothing in the client.
constexpr Operation Operations[] = {
    {Opcode::AuthenticateUser, Road::Bus, GatewayRoute::LogOn, Evcode::AuthenticateUser},
    {Opcode::TerminateUserSession, Road::Bus, GatewayRoute::Default, Evcode::TerminateUserSession},
    {5, Road::NeverSent, GatewayRoute::Default, NoAudit},
    {Opcode::DeleteDocumentKey, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::DeleteDocument, Road::Bus, GatewayRoute::Default, Evcode::DeleteDocument},
    {Opcode::DeleteDocumentWebpage, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::DeleteFolderKey, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::DeleteFolder, Road::Bus, GatewayRoute::Default, Evcode::DeleteFolder},
    {Opcode::DeleteMessageDocument, Road::Bus, GatewayRoute::Default, Evcode::DeleteMessageDocument},
    {Opcode::DeleteMessageFolder, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::DeleteMessage, Road::Bus, GatewayRoute::Default, Evcode::DeleteMessage},
    {Opcode::DeleteMessageUser, Road::Bus, GatewayRoute::Default, Evcode::DeleteMessageUser},
    {Opcode::DeleteUserGroup, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::DeleteUserGroupUser, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::InsertDictionary, Road::Direct, GatewayRoute::Default, NoAudit},
    // Note the crossings: a document key audits as -23, a document as -22,
    // a folder key as -25, a folder as -24.
    {Opcode::InsertDocumentKey, Road::Bus, GatewayRoute::Default, Evcode::InsertDocumentKey},
    {Opcode::InsertDocument, Road::Bus, GatewayRoute::Default, Evcode::InsertDocument},
    {Opcode::InsertDocumentWebpage, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::InsertFolderKey, Road::Bus, GatewayRoute::Default, Evcode::InsertFolderKey},
    {Opcode::InsertFolder, Road::Bus, GatewayRoute::Default, Evcode::InsertFolder},
    {Opcode::InsertMessageDocument, Road::Bus, GatewayRoute::Default, Evcode::InsertMessageDocument},
    {Opcode::InsertMessageFolder, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::InsertMessage, Road::Bus, GatewayRoute::Default, Evcode::InsertMessage},
    {Opcode::InsertMessageUser, Road::Bus, GatewayRoute::Default, Evcode::InsertMessageUser},
    {Opcode::InsertUserGroup, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::InsertUserGroupUser, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::ResetPassword, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::ResetUserEmailAddress, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::ResetUserName, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::SelectDictionary, Road::Direct, GatewayRoute::Default, NoAudit},
    {Opcode::SelectDocumentKey, Road::Both, GatewayRoute::Default, NoAudit},
    {Opcode::SelectDocument, Road::Both, GatewayRoute::Default, Evcode::SelectDocument},
    {Opcode::SelectDocumentWebpage, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::SelectFolderKey, Road::Both, GatewayRoute::Default, NoAudit},
    {Opcode::SelectFolder, Road::Both, GatewayRoute::Default, Evcode::SelectFolder},
    {Opcode::SelectGroupKey, Road::Both, GatewayRoute::Default, NoAudit},
    {Opcode::SelectGroup, Road::NeverSent, GatewayRoute::Default, NoAudit},
    {Opcode::SelectMessageDocument, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::SelectMessageFolder, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::SelectMessage, Road::Both, GatewayRoute::Default, Evcode::SelectMessage},
    {Opcode::SelectMessageUser, Road::Both, GatewayRoute::Default, NoAudit},
    {Opcode::SelectUserGroup, Road::Direct, GatewayRoute::Default, NoAudit},
    {Opcode::SelectUserGroupUser, Road::Direct, GatewayRoute::Default, NoAudit},
    {Opcode::SelectUser, Road::Both, GatewayRoute::Default, Evcode::SelectUser},
    {55, Road::NeverSent, GatewayRoute::Default, NoAudit},
    {Opcode::UpdateDocumentKey, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::UpdateDocument, Road::Bus, GatewayRoute::Default, Evcode::UpdateDocument},
    {Opcode::UpdateDocumentWebpage, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::UpdateFolderKey, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::UpdateFolder, Road::Bus, GatewayRoute::Default, Evcode::UpdateFolder},
    {Opcode::UpdateMessageFolder, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::UpdateMessage, Road::Bus, GatewayRoute::Stamp, Evcode::UpdateMessage},
    {Opcode::UpdateMessageUser, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::UpdateUserGroup, Road::Bus, GatewayRoute::Default, NoAudit},
    {Opcode::UpdateUserGroupUser, Road::NeverSent, GatewayRoute::Default, NoAudit},
    {Opcode::UpdateUser, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::VerifyDisableMultiFactorAuthentication, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::VerifyEnableMultiFactorAuthentication, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::VerifyMultiFactorAuthenticationAuthcode, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::VerifyPasswordReset, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::VerifyUserEmailAddressReset, Road::Direct, GatewayRoute::Ignore, NoAudit},
    {Opcode::VerifyUserNameReset, Road::Direct, GatewayRoute::Ignore, NoAudit},

    // The audited client-side actions: the service router turns each request
    // into its audit event and passes none of them on.
    {Opcode::LogEventCopyDocumentToClipboard, Road::ClientOnly, GatewayRoute::Ignore,
     Evcode::CopyDocumentToClipboard},
    {Opcode::LogEventCopyMessageToClipboard, Road::ClientOnly, GatewayRoute::Ignore,
     Evcode::CopyMessageToClipboard},
    {Opcode::LogEventExportDocumentToPdfFile, Road::ClientOnly, GatewayRoute::Ignore,
     Evcode::ExportDocumentToPdfFile},
    {Opcode::LogEventExportDocumentToTextFile, Road::ClientOnly, GatewayRoute::Ignore,
     Evcode::ExportDocumentToTextFile},
    {Opcode::LogEventExportMessageToPdfFile, Road::ClientOnly, GatewayRoute::Ignore,
     Evcode::ExportMessageToPdfFile},
    {Opcode::LogEventExportMessageToTextFile, Road::ClientOnly, GatewayRoute::Ignore,
     Evcode::ExportMessageToTextFile},
    {Opcode::LogEventPasteDocumentFromClipboard, Road::ClientOnly, GatewayRoute::Ignore,
     Evcode::PasteDocumentFromClipboard},
    {Opcode::LogEventPasteMessageFromClipboard, Road::ClientOnly, GatewayRoute::Ignore,
     Evcode::PasteMessageFromClipboard},
    {Opcode::LogEventPrintDocument, Road::ClientOnly, GatewayRoute::Ignore, Evcode::PrintDocument},
    {Opcode::LogEventPrintMessage, Road::ClientOnly, GatewayRoute::Ignore, Evcode::PrintMessage},

    // Requests that open windows or drive the clock and the editor options.
    {Opcode::NewDocumentBrowser, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
    {Opcode::NewDocumentKeys, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
    {Opcode::NewFolderKeys, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
    {Opcode::NewMessageBrowser, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
    {Opcode::NewUserGroupBrowser, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
    {Opcode::OpenMessageEditor, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
    {Opcode::OpenMessageReader, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
    {Opcode::StartClock, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
    {Opcode::StopClock, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
    {Opcode::DocumentEditorOptions, Road::ClientOnly, GatewayRoute::Ignore, NoAudit},
};

} // namespace

// Tells a major without a row (an empty result) from a row that merely has no audit kind or is
// ignored by the gateway. The two look-ups below fold those cases together, so a caller who needs
// the difference asks here.
std::optional<Operation> findOperation(const Opcode major)
{
    // The search stops at the first match, so a major must have one row only: a second row for the
    // same opcode would compile but would not be found. Apart from that the order of the rows does
    // not matter.
    const auto found = std::find_if(std::begin(Operations), std::end(Operations),
                                    [major](const Operation &row) { return row.major == major; });
    // The end iterator points past the last row and must not be dereferenced, so a miss is
    // answered before the row is read.
    if (found == std::end(Operations))
        return std::nullopt;
    // The row is copied into the optional, so a caller may keep or change the result without
    // touching the table.
    return *found;
}

// The route column goes with the road column, and new rows have to keep to it: a row on Road::Bus
// or Road::Both has a route other than Ignore, since an ignored request gets no reply, while the
// Road::ClientOnly rows are all Ignore. Direct rows occur with both Default and Ignore.
GatewayRoute gatewayRoute(const Opcode major)
{
    const std::optional<Operation> operation = findOperation(major);
    // A missing row reads as Ignore, so an unknown number is not handed to the default handler.
    // Major 5 has a row and gives Default, although nothing sends it; UpdateMessage gives Stamp.
    return operation ? operation->gateway : GatewayRoute::Ignore;
}

// Empty for two reasons that the result does not tell apart: the major has no row, or its row
// holds NoAudit. DeleteFolder gives Evcode::DeleteFolder, whereas DeleteFolderKey is found but
// gives nothing. No row on Road::Direct names an audit kind.
std::optional<Evcode> auditKind(const Opcode major)
{
    const std::optional<Operation> operation = findOperation(major);
    // The row is tested before its column is read, as reading through an empty optional is
    // undefined behaviour.
    return operation ? operation->auditKind : std::nullopt;
}

} // namespace common
