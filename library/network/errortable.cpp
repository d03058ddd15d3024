/*
 * Answers two questions about a major error code from one constant table: which translation key
 * names it, and whether a failed log-on with it has its own message. Both go through the same
 * linear search, which hands back a copy of the matching row or an empty optional, and each then
 * picks its own fallback for a code without a row. The table is built at compile time and never
 * written, so lookups need no set-up, order or locking. Nothing is translated here; callers get
 * keys, not display text.
 */
#include "network/errortable.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace common {

namespace {

// These two names stand in the last column of the table, so that a row shows its log-on answer
// without a bare true or false.
constexpr bool LogOn = true;
constexpr bool NoLogOn = false;

// QT_TRANSLATE_NOOP yields its second argument unchanged and only marks it for Qt's extraction
// tool, which reads the source text; context and key therefore have to stay literals in each row.
// The two columns are independent: ServiceNoReply has no key but has a log-on message,
// DatabaseRuntime has a key but no log-on message, and ServiceBadPassword has both. Row order
// matters only if a major were listed twice, since the search stops at the first match.
constexpr ErrorKind ErrorKinds[] = {
    {Ercode::ServiceNoReply, nullptr, LogOn},
    {Ercode::NoEr, nullptr, NoLogOn},
    {Ercode::DatabaseConnection, nullptr, LogOn},
    {Ercode::DatabaseExecuteStatement, QT_TRANSLATE_NOOP("ReplyLogEvent", "DatabaseExecuteStatementErMsg"),
     LogOn},
    {Ercode::DatabaseInvalidArgument, nullptr, LogOn},
    {Ercode::DatabaseNullPointer, nullptr, LogOn},
    {Ercode::DatabasePrepareStatement, QT_TRANSLATE_NOOP("ReplyLogEvent", "DatabasePrepareStatementErMsg"),
     LogOn},
    {Ercode::DatabaseRuntime, QT_TRANSLATE_NOOP("ReplyLogEvent", "DatabaseRuntimeErMsg"), NoLogOn},
    {Ercode::ProtoParseFromString, QT_TRANSLATE_NOOP("ReplyLogEvent", "ProtoParseFromStringErMsg"), NoLogOn},
    {Ercode::ProtoSerializeToString, QT_TRANSLATE_NOOP("ReplyLogEvent", "ProtoSerializeToStringErMsg"),
     NoLogOn},
    {Ercode::ServiceBadDocumentId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadDocumentIdErMsg"), NoLogOn},
    {Ercode::ServiceBadDocumentKeyId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadDocumentKeyIdErMsg"),
     NoLogOn},
    {Ercode::ServiceBadDocumentSysEnd, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadDocumentSysEndErMsg"),
     NoLogOn},
    {Ercode::ServiceBadFolderId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadFolderIdErMsg"), NoLogOn},
    {Ercode::ServiceBadFolderKeyId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadFolderKeyIdErMsg"),
     NoLogOn},
    {Ercode::ServiceBadGroupId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadGroupIdErMsg"), NoLogOn},
    {Ercode::ServiceBadGroupKeyId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadGroupKeyIdErMsg"), NoLogOn},
    {Ercode::ServiceBadId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadIdErMsg"), NoLogOn},
    {Ercode::ServiceBadMessageDocumentDocumentId,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageDocumentDocumentIdErMsg"), NoLogOn},
    {Ercode::ServiceBadMessageDocumentMessageId,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageDocumentMessageIdErMsg"), NoLogOn},
    {Ercode::ServiceBadMessageFolderId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderIdErMsg"),
     NoLogOn},
    {Ercode::ServiceBadMessageFolderName,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderNameErMsg"), NoLogOn},
    {Ercode::ServiceBadMessageFolderParentId,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderParentIdErMsg"), NoLogOn},
    {Ercode::ServiceBadMessageFolderUserId,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderUserIdErMsg"), NoLogOn},
    {Ercode::ServiceBadMessageId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageIdErMsg"), NoLogOn},
    {Ercode::ServiceBadMessageSubject, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageSubjectErMsg"),
     NoLogOn},
    {Ercode::ServiceBadMessageTimeDifferential,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageTimeDifferentialErMsg"), NoLogOn},
    {Ercode::ServiceBadMessageUserId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageUserIdErMsg"),
     NoLogOn},
    {Ercode::ServiceBadMessageUserMessageId,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageUserMessageIdErMsg"), NoLogOn},
    {Ercode::ServiceBadMessageUserUserId,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageUserUserIdErMsg"), NoLogOn},
    {Ercode::ServiceBadName, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadNameErMsg"), NoLogOn},
    {Ercode::ServiceBadPassword, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadPasswordErMsg"), LogOn},
    {Ercode::ServiceBadSequenceValue, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadSequenceValueErMsg"),
     LogOn},
    {Ercode::ServiceBadServerTimezone, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadServerTimezoneErMsg"),
     NoLogOn},
    {Ercode::ServiceBadSessionId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadSessionIdErMsg"), NoLogOn},
    {Ercode::ServiceBadUserGroupGroupId,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadUserGroupGroupIdErMsg"), NoLogOn},
    {Ercode::ServiceBadUserGroupId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadUserGroupIdErMsg"),
     NoLogOn},
    {Ercode::ServiceBadUserId, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadUserIdErMsg"), NoLogOn},
    {Ercode::ServiceCannotAllocateMessageBlock,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceCannotAllocateMessageBlockErMsg"), NoLogOn},
    {Ercode::ServiceDecryptionAuthentication,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceDecryptionAuthenticationErMsg"), LogOn},
    {Ercode::ServiceEncryptionAuthentication,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceEncryptionAuthenticationErMsg"), LogOn},
    {Ercode::ServiceInsertSessionRecord,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceInsertSessionRecordErMsg"), LogOn},
    {Ercode::ServiceInvalidMajorProtocol,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceInvalidMajorProtocolErMsg"), LogOn},
    {Ercode::ServiceInvalidMinorProtocol,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceInvalidMinorProtocolErMsg"), LogOn},
    {Ercode::ServiceNoDataFound, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceNoDataFoundErMsg"), NoLogOn},
    {Ercode::ServiceNoUserFound, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceNoUserFoundErMsg"), LogOn},
    {Ercode::ServiceVerifyMessageDatabase,
     QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceVerifyMessageDatabaseErMsg"), NoLogOn},
};

} // namespace

// An empty result means that the major has no row, which differs from a row whose textKey is null;
// callers have to test for both before they use the key.
std::optional<ErrorKind> findErrorKind(const Ercode major)
{
    const auto found = std::find_if(std::begin(ErrorKinds), std::end(ErrorKinds),
                                    [major](const ErrorKind &row) { return row.major == major; });
    if (found == std::end(ErrorKinds))
        return std::nullopt;
    return *found;
}

// The result is never null. DatabaseRuntime gives "DatabaseRuntimeErMsg", while
// DatabaseConnection, whose row holds a null key, and a major without a row both give
// "UnknownErMsg".
const char *errorTextKey(const Ercode major)
{
    const std::optional<ErrorKind> kind = findErrorKind(major);
    // The optional is tested first because reading textKey from an empty one is undefined. The
    // pointer outlives the local copy of the row, as it refers to a string literal or to the
    // constant in the header.
    return kind && kind->textKey ? kind->textKey : UnknownErrorTextKey;
}

// A major without a row reads as false, so a newly added code gets the general failure text until
// a row here says LogOn. ServiceNoUserFound gives true, ServiceNoDataFound false.
bool hasLogOnMessage(const Ercode major)
{
    const std::optional<ErrorKind> kind = findErrorKind(major);
    return kind && kind->logOnMessage;
}

} // namespace common
