#include "network/errortable.h"

#include <algorithm>
#include <iterator>

namespace common {

namespace {

constexpr bool LogOn = true;
constexpr bool NoLogOn = false;

constexpr ErrorKind ErrorKinds[] = {
    {Ercode::ServiceNoReply, nullptr, LogOn},
    {Ercode::NoEr, nullptr, NoLogOn},
    {Ercode::DatabaseConnection, nullptr, LogOn},
    {Ercode::DatabaseExecuteStatement, "DatabaseExecuteStatementErMsg", LogOn},
    {Ercode::DatabaseInvalidArgument, nullptr, LogOn},
    {Ercode::DatabaseNullPointer, nullptr, LogOn},
    {Ercode::DatabasePrepareStatement, "DatabasePrepareStatementErMsg", LogOn},
    {Ercode::DatabaseRuntime, "DatabaseRuntimeErMsg", NoLogOn},
    {Ercode::ProtoParseFromString, "ProtoParseFromStringErMsg", NoLogOn},
    {Ercode::ProtoSerializeToString, "ProtoSerializeToStringErMsg", NoLogOn},
    {Ercode::ServiceBadDocumentId, "ServiceBadDocumentIdErMsg", NoLogOn},
    {Ercode::ServiceBadDocumentKeyId, "ServiceBadDocumentKeyIdErMsg", NoLogOn},
    {Ercode::ServiceBadDocumentSysEnd, "ServiceBadDocumentSysEndErMsg", NoLogOn},
    {Ercode::ServiceBadFolderId, "ServiceBadFolderIdErMsg", NoLogOn},
    {Ercode::ServiceBadFolderKeyId, "ServiceBadFolderKeyIdErMsg", NoLogOn},
    {Ercode::ServiceBadGroupId, "ServiceBadGroupIdErMsg", NoLogOn},
    {Ercode::ServiceBadGroupKeyId, "ServiceBadGroupKeyIdErMsg", NoLogOn},
    {Ercode::ServiceBadId, "ServiceBadIdErMsg", NoLogOn},
    {Ercode::ServiceBadMessageDocumentDocumentId, "ServiceBadMessageDocumentDocumentIdErMsg", NoLogOn},
    {Ercode::ServiceBadMessageDocumentMessageId, "ServiceBadMessageDocumentMessageIdErMsg", NoLogOn},
    {Ercode::ServiceBadMessageFolderId, "ServiceBadMessageFolderIdErMsg", NoLogOn},
    {Ercode::ServiceBadMessageFolderName, "ServiceBadMessageFolderNameErMsg", NoLogOn},
    {Ercode::ServiceBadMessageFolderParentId, "ServiceBadMessageFolderParentIdErMsg", NoLogOn},
    {Ercode::ServiceBadMessageFolderUserId, "ServiceBadMessageFolderUserIdErMsg", NoLogOn},
    {Ercode::ServiceBadMessageId, "ServiceBadMessageIdErMsg", NoLogOn},
    {Ercode::ServiceBadMessageSubject, "ServiceBadMessageSubjectErMsg", NoLogOn},
    {Ercode::ServiceBadMessageTimeDifferential, "ServiceBadMessageTimeDifferentialErMsg", NoLogOn},
    {Ercode::ServiceBadMessageUserId, "ServiceBadMessageUserIdErMsg", NoLogOn},
    {Ercode::ServiceBadMessageUserMessageId, "ServiceBadMessageUserMessageIdErMsg", NoLogOn},
    {Ercode::ServiceBadMessageUserUserId, "ServiceBadMessageUserUserIdErMsg", NoLogOn},
    {Ercode::ServiceBadName, "ServiceBadNameErMsg", NoLogOn},
    {Ercode::ServiceBadPassword, "ServiceBadPasswordErMsg", LogOn},
    {Ercode::ServiceBadSequenceValue, "ServiceBadSequenceValueErMsg", LogOn},
    {Ercode::ServiceBadServerTimezone, "ServiceBadServerTimezoneErMsg", NoLogOn},
    {Ercode::ServiceBadSessionId, "ServiceBadSessionIdErMsg", NoLogOn},
    {Ercode::ServiceBadUserGroupGroupId, "ServiceBadUserGroupGroupIdErMsg", NoLogOn},
    {Ercode::ServiceBadUserGroupId, "ServiceBadUserGroupIdErMsg", NoLogOn},
    {Ercode::ServiceBadUserId, "ServiceBadUserIdErMsg", NoLogOn},
    {Ercode::ServiceCannotAllocateMessageBlock, "ServiceCannotAllocateMessageBlockErMsg", NoLogOn},
    {Ercode::ServiceDecryptionAuthentication, "ServiceDecryptionAuthenticationErMsg", LogOn},
    {Ercode::ServiceEncryptionAuthentication, "ServiceEncryptionAuthenticationErMsg", LogOn},
    {Ercode::ServiceInsertSessionRecord, "ServiceInsertSessionRecordErMsg", LogOn},
    {Ercode::ServiceInvalidMajorProtocol, "ServiceInvalidMajorProtocolErMsg", LogOn},
    {Ercode::ServiceInvalidMinorProtocol, "ServiceInvalidMinorProtocolErMsg", LogOn},
    {Ercode::ServiceNoDataFound, "ServiceNoDataFoundErMsg", NoLogOn},
    {Ercode::ServiceNoUserFound, "ServiceNoUserFoundErMsg", LogOn},
    {Ercode::ServiceVerifyMessageDatabase, "ServiceVerifyMessageDatabaseErMsg", NoLogOn},
};

} // namespace

std::optional<ErrorKind> findErrorKind(const Ercode major)
{
    const auto found = std::find_if(std::begin(ErrorKinds), std::end(ErrorKinds),
                                    [major](const ErrorKind &row) { return row.major == major; });
    if (found == std::end(ErrorKinds))
        return std::nullopt;
    return *found;
}

const char *errorTextKey(const Ercode major)
{
    const std::optional<ErrorKind> kind = findErrorKind(major);
    return kind && kind->textKey ? kind->textKey : UnknownErrorTextKey;
}

bool hasLogOnMessage(const Ercode major)
{
    const std::optional<ErrorKind> kind = findErrorKind(major);
    return kind && kind->logOnMessage;
}

} // namespace common
