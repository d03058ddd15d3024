// The integer codes that name every request, reply and event of the client
// and every error a reply can carry, shared by the buses, the transport and
// the windows. The values are part of the server protocol.
#pragma once

namespace common {

// A plain 32-bit code value that converts to and from int both ways, so that
// codes compare, switch and travel like integers while each kind keeps its own
// named values in its own scope (Opcode::SelectDocument, Ercode::NoEr).
class Code
{
public:
    constexpr Code(int value = 0) noexcept
        : m_value(value)
    {
    }
    constexpr operator int() const noexcept { return m_value; }

private:
    int m_value;
};

// Operation codes of requests and of the replies that answer them. Majors
// above 0 are server operations and travel in the message header; majors
// below 0 are requests that never leave the client. A negative minor is a
// purpose tag that the sender finds again on its reply.
class Opcode : public Code
{
public:
    using Code::Code;

    // Server operations.
    static constexpr int AuthenticateUser = 3;
    static constexpr int TerminateUserSession = 4;
    static constexpr int DeleteDocumentKey = 6;
    static constexpr int DeleteDocument = 7;
    static constexpr int DeleteDocumentWebpage = 8;
    static constexpr int DeleteFolderKey = 9;
    static constexpr int DeleteFolder = 10;
    static constexpr int DeleteMessageDocument = 13;
    static constexpr int DeleteMessageFolder = 14;
    static constexpr int DeleteMessage = 15;
    static constexpr int DeleteMessageUser = 16;
    static constexpr int DeleteUserGroup = 17;
    static constexpr int DeleteUserGroupUser = 18;
    static constexpr int InsertDictionary = 20;
    static constexpr int InsertDocumentKey = 21;
    static constexpr int InsertDocument = 22;
    static constexpr int InsertDocumentWebpage = 23;
    static constexpr int InsertFolderKey = 24;
    static constexpr int InsertFolder = 25;
    static constexpr int InsertMessageDocument = 28;
    static constexpr int InsertMessageFolder = 29;
    static constexpr int InsertMessage = 30;
    static constexpr int InsertMessageUser = 31;
    static constexpr int InsertUserGroup = 32;
    static constexpr int InsertUserGroupUser = 33;
    static constexpr int ResetPassword = 35;
    static constexpr int ResetUserEmailAddress = 36;
    static constexpr int ResetUserName = 37;
    static constexpr int SelectDictionary = 39;
    static constexpr int SelectDocumentKey = 40;
    static constexpr int SelectDocument = 41;
    static constexpr int SelectDocumentWebpage = 42;
    static constexpr int SelectFolderKey = 43;
    static constexpr int SelectFolder = 44;
    static constexpr int SelectGroupKey = 45;
    static constexpr int SelectGroup = 46;
    static constexpr int SelectMessageDocument = 48;
    static constexpr int SelectMessageFolder = 49;
    static constexpr int SelectMessage = 50;
    static constexpr int SelectMessageUser = 51;
    static constexpr int SelectUserGroup = 52;
    static constexpr int SelectUserGroupUser = 53;
    static constexpr int SelectUser = 54;
    static constexpr int UpdateDocumentKey = 56;
    static constexpr int UpdateDocument = 57;
    static constexpr int UpdateDocumentWebpage = 58;
    static constexpr int UpdateFolderKey = 59;
    static constexpr int UpdateFolder = 60;
    static constexpr int UpdateMessageFolder = 64;
    static constexpr int UpdateMessage = 65;
    static constexpr int UpdateMessageUser = 66;
    static constexpr int UpdateUserGroup = 67;
    static constexpr int UpdateUserGroupUser = 68;
    static constexpr int UpdateUser = 69;
    static constexpr int VerifyDisableMultiFactorAuthentication = 70;
    static constexpr int VerifyEnableMultiFactorAuthentication = 71;
    static constexpr int VerifyMultiFactorAuthenticationAuthcode = 72;
    static constexpr int VerifyPasswordReset = 73;
    static constexpr int VerifyUserEmailAddressReset = 74;
    static constexpr int VerifyUserNameReset = 75;

    // Client-internal requests. -12 to -21 are the audited client-side
    // actions; each carries its log-event request message.
    static constexpr int LogEventCopyDocumentToClipboard = -12;
    static constexpr int LogEventCopyMessageToClipboard = -13;
    static constexpr int LogEventExportDocumentToPdfFile = -14;
    static constexpr int LogEventExportDocumentToTextFile = -15;
    static constexpr int LogEventExportMessageToPdfFile = -16;
    static constexpr int LogEventExportMessageToTextFile = -17;
    static constexpr int LogEventPasteDocumentFromClipboard = -18;
    static constexpr int LogEventPasteMessageFromClipboard = -19;
    static constexpr int LogEventPrintDocument = -20;
    static constexpr int LogEventPrintMessage = -21;
    static constexpr int NewDocumentBrowser = -26;
    static constexpr int NewDocumentKeys = -27;
    static constexpr int NewFolderKeys = -28;
    static constexpr int NewMessageBrowser = -29;
    static constexpr int NewUserGroupBrowser = -31;
    static constexpr int OpenMessageEditor = -41;
    static constexpr int OpenMessageReader = -43;
    static constexpr int StartClock = -53;
    static constexpr int StopClock = -54;
    static constexpr int DocumentEditorOptions = -57;

    // Minor opcodes: 1 for a plain request, the rest purpose tags (some also
    // serve as context-menu action codes).
    static constexpr int Default = 1;
    static constexpr int SaveAndClose = -1;
    static constexpr int CopyDocument = -3;
    static constexpr int SelectRevision = -4;
    static constexpr int BrowseDocumentKeys = -5;
    static constexpr int BrowseFolderKeys = -6;
    static constexpr int MoveDocument = -22;
    static constexpr int MoveFolder = -23;
    static constexpr int MoveMessage = -25;
    static constexpr int RefreshDocumentKeys = -27;
    static constexpr int RefreshFolderKeys = -28;
    static constexpr int OpenDocumentKey = -33;
    static constexpr int OpenDocumentKeyring = -34;
    static constexpr int OpenDocument = -35;
    static constexpr int OpenFolderKeys = -36;
    static constexpr int OpenFolderKeyring = -37;
    static constexpr int OpenFolder = -38;
    static constexpr int OpenGroupKey = -39;
    static constexpr int OpenUser = -44;
    static constexpr int RedescribeDocument = -45;
    static constexpr int RedescribeFolder = -46;
    static constexpr int RenameDocument = -48;
    static constexpr int RenameFolder = -49;
    static constexpr int RestoreDocument = -51;
    static constexpr int SelectRevisions = -52;
    // Tags from here down are handed out while the client runs, one per
    // request whose reply only its sender wants; none of them is named above.
    static constexpr int FirstAllocatedTag = -1001;
};

// Event codes. The minor of an audit event (AuditLogEvent) is the kind of
// audit record, one of the names after it.
class Evcode : public Code
{
public:
    using Code::Code;

    static constexpr int ApplicationStarted = -1;
    static constexpr int ClockTimeout = -3;
    static constexpr int AuditLogEvent = -32;
    static constexpr int DocumentEditorOptionsChanged = -47;

    // Audit log kinds.
    static constexpr int AuthenticateUser = -2;
    static constexpr int CopyDocumentToClipboard = -6;
    static constexpr int CopyMessageToClipboard = -7;
    static constexpr int DeleteDocument = -8;
    static constexpr int DeleteFolder = -11;
    static constexpr int DeleteMessageDocument = -14;
    static constexpr int DeleteMessage = -15;
    static constexpr int DeleteMessageUser = -16;
    static constexpr int ExportDocumentToPdfFile = -18;
    static constexpr int ExportDocumentToTextFile = -19;
    static constexpr int ExportMessageToPdfFile = -20;
    static constexpr int ExportMessageToTextFile = -21;
    static constexpr int InsertDocument = -22;
    static constexpr int InsertDocumentKey = -23;
    static constexpr int InsertFolder = -24;
    static constexpr int InsertFolderKey = -25;
    static constexpr int InsertMessageDocument = -28;
    static constexpr int InsertMessage = -29;
    static constexpr int InsertMessageUser = -30;
    static constexpr int PasteDocumentFromClipboard = -33;
    static constexpr int PasteMessageFromClipboard = -34;
    static constexpr int PrintDocument = -35;
    static constexpr int PrintMessage = -36;
    static constexpr int SelectDocument = -37;
    static constexpr int SelectFolder = -39;
    static constexpr int SelectMessage = -43;
    static constexpr int SelectUser = -44;
    static constexpr int TerminateUserSession = -45;
    static constexpr int UpdateDocument = -48;
    static constexpr int UpdateFolder = -52;
    static constexpr int UpdateMessage = -60;
};

// Error codes of replies. (0, 0) is the only success; the major names the
// failure kind, the minor only qualifies it.
class Ercode : public Code
{
public:
    using Code::Code;

    // Made by the client, with minor 1, when a request got no usable reply.
    static constexpr int ServiceNoReply = -1;
    static constexpr int NoEr = 0;
    static constexpr int DatabaseConnection = 3;
    static constexpr int DatabaseExecuteStatement = 4;
    static constexpr int DatabaseInvalidArgument = 5;
    static constexpr int DatabaseNullPointer = 6;
    static constexpr int DatabasePrepareStatement = 7;
    static constexpr int DatabaseRuntime = 8;
    static constexpr int ProtoParseFromString = 9;
    static constexpr int ProtoSerializeToString = 10;
    static constexpr int ServiceBadDocumentId = 15;
    static constexpr int ServiceBadDocumentKeyId = 19;
    static constexpr int ServiceBadDocumentSysEnd = 22;
    static constexpr int ServiceBadFolderId = 26;
    static constexpr int ServiceBadFolderKeyId = 30;
    static constexpr int ServiceBadGroupId = 35;
    static constexpr int ServiceBadGroupKeyId = 39;
    static constexpr int ServiceBadId = 44;
    static constexpr int ServiceBadMessageDocumentDocumentId = 46;
    static constexpr int ServiceBadMessageDocumentMessageId = 47;
    static constexpr int ServiceBadMessageFolderId = 50;
    static constexpr int ServiceBadMessageFolderName = 51;
    static constexpr int ServiceBadMessageFolderParentId = 52;
    static constexpr int ServiceBadMessageFolderUserId = 53;
    static constexpr int ServiceBadMessageId = 54;
    static constexpr int ServiceBadMessageSubject = 55;
    static constexpr int ServiceBadMessageTimeDifferential = 56;
    static constexpr int ServiceBadMessageUserId = 58;
    static constexpr int ServiceBadMessageUserMessageId = 59;
    static constexpr int ServiceBadMessageUserUserId = 60;
    static constexpr int ServiceBadName = 62;
    static constexpr int ServiceBadPassword = 63;
    static constexpr int ServiceBadSequenceValue = 64;
    static constexpr int ServiceBadServerTimezone = 65;
    static constexpr int ServiceBadSessionId = 66;
    static constexpr int ServiceBadUserGroupGroupId = 73;
    static constexpr int ServiceBadUserGroupId = 74;
    static constexpr int ServiceBadUserId = 75;
    static constexpr int ServiceCannotAllocateMessageBlock = 80;
    static constexpr int ServiceDecryptionAuthentication = 81;
    static constexpr int ServiceEncryptionAuthentication = 82;
    static constexpr int ServiceInsertSessionRecord = 83;
    static constexpr int ServiceInvalidMajorProtocol = 85;
    static constexpr int ServiceInvalidMinorProtocol = 86;
    static constexpr int ServiceNoDataFound = 90;
    static constexpr int ServiceNoUserFound = 92;
    static constexpr int ServiceVerifyMessageDatabase = 94;
};

// What the transport operations (connect, send, receive) return on failure.
inline constexpr int Error = -1;

} // namespace common
