<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ReplyLogEvent</name>
    <message>
        <source>DatabaseExecuteStatementErMsg</source>
        <translation>database execute statement error</translation>
    </message>
    <message>
        <source>DatabasePrepareStatementErMsg</source>
        <translation>database prepare statement error</translation>
    </message>
    <message>
        <source>DatabaseRuntimeErMsg</source>
        <translation>Database runtime error message.</translation>
    </message>
    <message>
        <source>ProtoParseFromStringErMsg</source>
        <translation>proto parse from string error</translation>
    </message>
    <message>
        <source>ProtoSerializeToStringErMsg</source>
        <translation>proto serialize to string error</translation>
    </message>
    <message>
        <source>ServiceBadDocumentIdErMsg</source>
        <translation>service bad document id error</translation>
    </message>
    <message>
        <source>ServiceBadDocumentKeyIdErMsg</source>
        <translation>service bad document key id error</translation>
    </message>
    <message>
        <source>ServiceBadDocumentSysEndErMsg</source>
        <translation>service bad document sys end error</translation>
    </message>
    <message>
        <source>ServiceBadFolderIdErMsg</source>
        <translation>service bad folder id error</translation>
    </message>
    <message>
        <source>ServiceBadFolderKeyIdErMsg</source>
        <translation>service bad folder key id error</translation>
    </message>
    <message>
        <source>ServiceBadGroupIdErMsg</source>
        <translation>service bad group id error</translation>
    </message>
    <message>
        <source>ServiceBadGroupKeyIdErMsg</source>
        <translation>service bad group key id error</translation>
    </message>
    <message>
        <source>ServiceBadIdErMsg</source>
        <translation>service bad id error</translation>
    </message>
    <message>
        <source>ServiceBadMessageDocumentDocumentIdErMsg</source>
        <translation>service bad message document document id error</translation>
    </message>
    <message>
        <source>ServiceBadMessageDocumentMessageIdErMsg</source>
        <translation>service bad message document message id error</translation>
    </message>
    <message>
        <source>ServiceBadMessageFolderIdErMsg</source>
        <translation>service bad message folder id error</translation>
    </message>
    <message>
        <source>ServiceBadMessageFolderNameErMsg</source>
        <translation>service bad message folder name error</translation>
    </message>
    <message>
        <source>ServiceBadMessageFolderParentIdErMsg</source>
        <translation>service bad message folder parent id error</translation>
    </message>
    <message>
        <source>ServiceBadMessageFolderUserIdErMsg</source>
        <translation>service bad message folder user id error</translation>
    </message>
    <message>
        <source>ServiceBadMessageIdErMsg</source>
        <translation>service bad message id error</translation>
    </message>
    <message>
        <source>ServiceBadMessageSubjectErMsg</source>
        <translation>service bad message subject error</translation>
    </message>
    <message>
        <source>ServiceBadMessageTimeDifferentialErMsg</source>
        <translation>service bad message time differential error</translation>
    </message>
    <message>
        <source>ServiceBadMessageUserIdErMsg</source>
        <translation>service bad message user id error</translation>
    </message>
    <message>
        <source>ServiceBadMessageUserMessageIdErMsg</source>
        <translation>service bad message user message id error</translation>
    </message>
    <message>
        <source>ServiceBadMessageUserUserIdErMsg</source>
        <translation>service bad message user user id error</translation>
    </message>
    <message>
        <source>ServiceBadNameErMsg</source>
        <translation>service bad name error</translation>
    </message>
    <message>
        <source>ServiceBadPasswordErMsg</source>
        <translation>service bad password error</translation>
    </message>
    <message>
        <source>ServiceBadSequenceValueErMsg</source>
        <translation>service bad sequence value error</translation>
    </message>
    <message>
        <source>ServiceBadServerTimezoneErMsg</source>
        <translation>service bad server time zone error</translation>
    </message>
    <message>
        <source>ServiceBadSessionIdErMsg</source>
        <translation>service bad session id error</translation>
    </message>
    <message>
        <source>ServiceBadUserGroupGroupIdErMsg</source>
        <translation>service bad user group group id error</translation>
    </message>
    <message>
        <source>ServiceBadUserGroupIdErMsg</source>
        <translation>service bad user group id error</translation>
    </message>
    <message>
        <source>ServiceBadUserIdErMsg</source>
        <translation>service bad user id error</translation>
    </message>
    <message>
        <source>ServiceCannotAllocateMessageBlockErMsg</source>
        <translation>service cannot allocate message block error</translation>
    </message>
    <message>
        <source>ServiceDecryptionAuthenticationErMsg</source>
        <translation>service decryption authentication error</translation>
    </message>
    <message>
        <source>ServiceEncryptionAuthenticationErMsg</source>
        <translation>service encryption authentication error</translation>
    </message>
    <message>
        <source>ServiceInsertSessionRecordErMsg</source>
        <translation>service insert session record error</translation>
    </message>
    <message>
        <source>ServiceInvalidMajorProtocolErMsg</source>
        <translation>service invalid major protocol error</translation>
    </message>
    <message>
        <source>ServiceInvalidMinorProtocolErMsg</source>
        <translation>service invalid minor protocol error</translation>
    </message>
    <message>
        <source>ServiceNoDataFoundErMsg</source>
        <translation>service no data found error</translation>
    </message>
    <message>
        <source>ServiceNoUserFoundErMsg</source>
        <translation>service no user found error</translation>
    </message>
    <message>
        <source>ServiceVerifyMessageDatabaseErMsg</source>
        <translation>service verify message database error</translation>
    </message>
    <message>
        <source>UnknownErMsg</source>
        <translation>unknown error</translation>
    </message>
</context>
<context>
    <name>ReplyFailure</name>
    <message>
        <source>NoReplyText</source>
        <translation>The server could not be reached, or it did not answer. Whether the change was made is not known: refresh the window, or close and reopen it, to see what the server holds before you try again.</translation>
    </message>
    <message>
        <source>UnseenNoReplyText</source>
        <translation>The server could not be reached, or it did not answer. Whether the change was made is not known.</translation>
    </message>
    <message>
        <source>OpeningNoReplyText</source>
        <translation>The server could not be reached, or it did not answer, so the document could not be opened. Please try again.</translation>
    </message>
    <message>
        <source>OpeningErrorPairText</source>
        <translation>The document could not be opened: %1 (major error code %2, minor error code %3).</translation>
    </message>
    <message>
        <source>OpeningUnreadableReplyText</source>
        <translation>The document could not be opened: the server's reply could not be read. Please try again.</translation>
    </message>
    <message>
        <source>OpeningRefusedText</source>
        <translation>The document could not be opened: the server refused the request (SQLSTATE %1).</translation>
    </message>
    <message>
        <source>OpeningNotDoneText</source>
        <translation>The document could not be opened: the server sent no document to open.</translation>
    </message>
    <message>
        <source>ListingNoReplyText</source>
        <translation>The server could not be reached, or it did not answer, so the list could not be read. Please try again.</translation>
    </message>
    <message>
        <source>ErrorPairText</source>
        <translation>The server could not carry out the request: %1 (major error code %2, minor error code %3).</translation>
    </message>
    <message>
        <source>ListingErrorPairText</source>
        <translation>The list could not be read: %1 (major error code %2, minor error code %3).</translation>
    </message>
    <message>
        <source>UnreadableReplyText</source>
        <translation>The server's reply could not be read. The change may not have been made; please check and try again.</translation>
    </message>
    <message>
        <source>ListingUnreadableReplyText</source>
        <translation>The list could not be read: the server's reply could not be read. Please try again.</translation>
    </message>
    <message>
        <source>RefusedText</source>
        <translation>The server refused the request (SQLSTATE %1).</translation>
    </message>
    <message>
        <source>ListingRefusedText</source>
        <translation>The list could not be read: the server refused the request (SQLSTATE %1).</translation>
    </message>
    <message>
        <source>NotDoneText</source>
        <translation>The server did not carry out the change.</translation>
    </message>
    <message>
        <source>SaveNoReplyText</source>
        <translation>The document could not be saved: the server could not be reached, or it did not answer, so whether it holds your changes is not known. The window keeps them: save again.</translation>
    </message>
    <message>
        <source>SaveErrorPairText</source>
        <translation>The document could not be saved: %1 (major error code %2, minor error code %3). The window keeps your changes.</translation>
    </message>
    <message>
        <source>SaveUnreadableReplyText</source>
        <translation>The document may not have been saved: the server's reply could not be read. The window keeps your changes: save again.</translation>
    </message>
    <message>
        <source>SaveRefusedText</source>
        <translation>The document could not be saved: the server refused the request (SQLSTATE %1). The window keeps your changes.</translation>
    </message>
    <message>
        <source>SaveNotDoneText</source>
        <translation>The document could not be saved: the server did not carry out the change. The window keeps your changes.</translation>
    </message>
    <message>
        <source>SaveMessageNoReplyText</source>
        <translation>The message could not be saved: the server could not be reached, or it did not answer, so whether it holds your changes is not known. The window keeps the body as you left it: save again.</translation>
    </message>
    <message>
        <source>SaveMessageErrorPairText</source>
        <translation>The message could not be saved: %1 (major error code %2, minor error code %3). The window keeps the body as you left it.</translation>
    </message>
    <message>
        <source>SaveMessageUnreadableReplyText</source>
        <translation>The message may not have been saved: the server's reply could not be read. The window keeps the body as you left it: save again.</translation>
    </message>
    <message>
        <source>SaveMessageRefusedText</source>
        <translation>The message could not be saved: the server refused the request (SQLSTATE %1). The window keeps the body as you left it.</translation>
    </message>
    <message>
        <source>SaveMessageNotDoneText</source>
        <translation>The message could not be saved: the server did not carry out the change. The window keeps the body as you left it.</translation>
    </message>
    <message>
        <source>MarkReadNoReplyText</source>
        <translation>The message could not be marked as read: the server could not be reached, or it did not answer. Whether the mark was made is not known: refresh the window to see what the server holds.</translation>
    </message>
    <message>
        <source>MarkReadErrorPairText</source>
        <translation>The message could not be marked as read: %1 (major error code %2, minor error code %3).</translation>
    </message>
    <message>
        <source>MarkReadUnreadableReplyText</source>
        <translation>The message may not have been marked as read: the server's reply could not be read. Refresh the window to see what the server holds.</translation>
    </message>
    <message>
        <source>MarkReadRefusedText</source>
        <translation>The message could not be marked as read: the server refused the request (SQLSTATE %1).</translation>
    </message>
    <message>
        <source>MarkReadNotDoneText</source>
        <translation>The message could not be marked as read: the server did not carry out the change.</translation>
    </message>
    <message>
        <source>ReadBeforeSaveNoReplyText</source>
        <translation>Nothing was saved: the server could not be reached, or it did not answer, when the record was read before the save. Please try again.</translation>
    </message>
    <message>
        <source>ReadBeforeSaveErrorPairText</source>
        <translation>Nothing was saved, since the record could not be read before the save: %1 (major error code %2, minor error code %3).</translation>
    </message>
    <message>
        <source>ReadBeforeSaveUnreadableReplyText</source>
        <translation>Nothing was saved: the server's reply could not be read when the record was read before the save. Please try again.</translation>
    </message>
    <message>
        <source>ReadBeforeSaveRefusedText</source>
        <translation>Nothing was saved, since the record could not be read before the save: the server refused the request (SQLSTATE %1).</translation>
    </message>
    <message>
        <source>ReadBeforeSaveLeftToDoText</source>
        <translation>Nothing was saved.</translation>
    </message>
    <message>
        <source>MisfitReplyText</source>
        <translation>Whether the change was made is not known: %1 Refresh the window, or close and reopen it, to see what the server holds.</translation>
    </message>
    <message>
        <source>UnseenMisfitReplyText</source>
        <translation>Whether the change was made is not known: %1</translation>
    </message>
    <message>
        <source>ListingMisfitReplyText</source>
        <translation>The list could not be read: %1</translation>
    </message>
    <message>
        <source>OpeningMisfitReplyText</source>
        <translation>The document could not be opened: %1</translation>
    </message>
    <message>
        <source>SaveMisfitReplyText</source>
        <translation>The document may not have been saved: %1 The window keeps your changes.</translation>
    </message>
    <message>
        <source>SaveMessageMisfitReplyText</source>
        <translation>The message may not have been saved: %1 The window keeps the body as you left it.</translation>
    </message>
    <message>
        <source>MarkReadMisfitReplyText</source>
        <translation>The message may not have been marked as read: %1 Refresh the window to see what the server holds.</translation>
    </message>
    <message>
        <source>ReadBeforeSaveMisfitReplyText</source>
        <translation>Nothing was saved, since the record could not be read before the save: %1</translation>
    </message>
    <message>
        <source>OtherOperationReplyText</source>
        <translation>the server's reply answered another operation than the one asked for.</translation>
    </message>
    <message>
        <source>OtherKindReplyText</source>
        <translation>the server's reply held a record of another kind, or a record without what every stored record of its kind holds.</translation>
    </message>
    <message>
        <source>OtherRecordReplyText</source>
        <translation>the server's reply held a record other than the one asked for.</translation>
    </message>
    <message>
        <source>OutsideProtocolText</source>
        <translation>The server at %1, port %2 did not answer in this system's protocol: it is not a server of this system, so check the server name and port in Network Settings.</translation>
    </message>
    <message>
        <source>SessionEndedText</source>
        <translation>Your session has ended on the server, perhaps because the server was restarted. Please log on again from the console; your open windows keep what you have entered, so you can then try again.</translation>
    </message>
    <message>
        <source>NoDocumentAccessText</source>
        <translation>The server refused the request because you no longer have access to this document, or your access is not active now.</translation>
    </message>
    <message>
        <source>DocumentAccessMaybeText</source>
        <translation>The key you reach it through may have been deleted or switched off, it may be outside its active hours or days, or the document may have been moved out of its reach: trying again cannot help until its owner gives you access again.</translation>
    </message>
    <message>
        <source>NoFolderAccessText</source>
        <translation>The server refused the request because you no longer have access to this folder, or your access is not active now.</translation>
    </message>
    <message>
        <source>FolderAccessMaybeText</source>
        <translation>The key you reach it through may have been deleted or switched off, it may be outside its active hours or days, or the folder may have been moved out of its reach: trying again cannot help until its owner gives you access again.</translation>
    </message>
    <message>
        <source>NoMessageAccessText</source>
        <translation>The server refused the request because you no longer have access to this message, or your access is not active now.</translation>
    </message>
    <message>
        <source>MessageAccessMaybeText</source>
        <translation>Its sender may have withdrawn it or changed what you may do with it: trying again cannot help until you are given access again.</translation>
    </message>
    <message>
        <source>NoListAccessText</source>
        <translation>The list could not be read: the server refused the request because you no longer have access to what it shows, or your access is not active now.</translation>
    </message>
    <message>
        <source>NoAccessText</source>
        <translation>The server refused the request because you lack the right to make this change, or your access is not active now.</translation>
    </message>
    <message>
        <source>OtherAccessMaybeText</source>
        <translation>Its owner may have withdrawn your access: trying again cannot help until you are given access again.</translation>
    </message>
    <message>
        <source>KeySwitchedOffText</source>
        <translation>The key you opened it through is switched off: trying again cannot help until its owner switches it on.</translation>
    </message>
    <message>
        <source>KeyExpiredText</source>
        <translation>The key you opened it through has expired: trying again cannot help until its owner gives you access again.</translation>
    </message>
    <message>
        <source>KeyOutsideMonthsText</source>
        <translation>The key you opened it through is not active in this month: trying again cannot help before one of its active months.</translation>
    </message>
    <message>
        <source>KeyOutsideDaysText</source>
        <translation>The key you opened it through is not active on this day of the week: trying again cannot help before one of its active days.</translation>
    </message>
    <message>
        <source>KeyOutsideHoursText</source>
        <translation>The key you opened it through is outside its active hours now: trying again cannot help before its hours come round.</translation>
    </message>
    <message>
        <source>SaveLeftToDoText</source>
        <translation>The window keeps your changes: copy or export them where the key allows, so that they are not lost.</translation>
    </message>
    <message>
        <source>SaveMessageLeftToDoText</source>
        <translation>The window keeps the body as you left it: copy or export it where the message allows, so that it is not lost.</translation>
    </message>
    <message>
        <source>LogOnRequest</source>
        <translation>Logging on:</translation>
    </message>
    <message>
        <source>CodeCheckRequest</source>
        <translation>Checking the authentication code:</translation>
    </message>
    <message>
        <source>RestoreDocumentRequest</source>
        <translation>Restoring the document:</translation>
    </message>
    <message>
        <source>InsertDocumentRequest</source>
        <translation>Creating the document:</translation>
    </message>
    <message>
        <source>DeleteDocumentRequest</source>
        <translation>Deleting the document:</translation>
    </message>
    <message>
        <source>RenameDocumentRequest</source>
        <translation>Renaming the document:</translation>
    </message>
    <message>
        <source>MoveDocumentRequest</source>
        <translation>Moving the document:</translation>
    </message>
    <message>
        <source>RedescribeDocumentRequest</source>
        <translation>Changing the document's description:</translation>
    </message>
    <message>
        <source>InsertFolderRequest</source>
        <translation>Creating the folder:</translation>
    </message>
    <message>
        <source>DeleteFolderRequest</source>
        <translation>Deleting the folder:</translation>
    </message>
    <message>
        <source>RenameFolderRequest</source>
        <translation>Renaming the folder:</translation>
    </message>
    <message>
        <source>MoveFolderRequest</source>
        <translation>Moving the folder:</translation>
    </message>
    <message>
        <source>RedescribeFolderRequest</source>
        <translation>Changing the folder's description:</translation>
    </message>
    <message>
        <source>InsertWebpageRequest</source>
        <translation>Adding the web address:</translation>
    </message>
    <message>
        <source>UpdateWebpageRequest</source>
        <translation>Changing the web address:</translation>
    </message>
    <message>
        <source>DeleteWebpageRequest</source>
        <translation>Removing the web address:</translation>
    </message>
    <message>
        <source>InsertKeyRequest</source>
        <translation>Granting the key:</translation>
    </message>
    <message>
        <source>UpdateKeyRequest</source>
        <translation>Changing the key:</translation>
    </message>
    <message>
        <source>MarkKeyOpenedRequest</source>
        <translation>Marking the key as opened:</translation>
    </message>
    <message>
        <source>DeleteKeyRequest</source>
        <translation>Deleting the key:</translation>
    </message>
    <message>
        <source>InsertMessageRequest</source>
        <translation>Creating the message:</translation>
    </message>
    <message>
        <source>UpdateMessageRequest</source>
        <translation>Saving the message:</translation>
    </message>
    <message>
        <source>MoveMessageRequest</source>
        <translation>Moving the message:</translation>
    </message>
    <message>
        <source>UpdateMessageUserRequest</source>
        <translation>Changing your copy of the message:</translation>
    </message>
    <message>
        <source>DeleteMessageRequest</source>
        <translation>Deleting the message:</translation>
    </message>
    <message>
        <source>InsertMessageDocumentRequest</source>
        <translation>Attaching the document to the message:</translation>
    </message>
    <message>
        <source>InsertNamedMessageDocumentRequest</source>
        <translation>Attaching %1 to the message:</translation>
    </message>
    <message>
        <source>DeleteMessageDocumentRequest</source>
        <translation>Removing the attached document from the message:</translation>
    </message>
    <message>
        <source>InsertMessageUserRequest</source>
        <translation>Adding the addressee to the message:</translation>
    </message>
    <message>
        <source>DeleteMessageUserRequest</source>
        <translation>Removing an addressee's copy of the message:</translation>
    </message>
    <message>
        <source>InsertMessageFolderRequest</source>
        <translation>Creating the message folder:</translation>
    </message>
    <message>
        <source>UpdateMessageFolderRequest</source>
        <translation>Changing the message folder:</translation>
    </message>
    <message>
        <source>DeleteMessageFolderRequest</source>
        <translation>Deleting the message folder:</translation>
    </message>
    <message>
        <source>InsertUserGroupRequest</source>
        <translation>Creating the user group:</translation>
    </message>
    <message>
        <source>UpdateUserGroupRequest</source>
        <translation>Changing the user group:</translation>
    </message>
    <message>
        <source>DeleteUserGroupRequest</source>
        <translation>Deleting the user group:</translation>
    </message>
    <message>
        <source>InsertUserGroupUserRequest</source>
        <translation>Adding the user to the group:</translation>
    </message>
    <message>
        <source>DeleteUserGroupUserRequest</source>
        <translation>Removing the user from the group:</translation>
    </message>
    <message>
        <source>ResetUserEmailAddressRequest</source>
        <translation>Changing your e-mail address:</translation>
    </message>
    <message>
        <source>VerifyUserEmailAddressResetRequest</source>
        <translation>Mailing the code for your new e-mail address:</translation>
    </message>
    <message>
        <source>VerifyEnableMultiFactorRequest</source>
        <translation>Mailing the code that switches multi-factor authentication on:</translation>
    </message>
    <message>
        <source>VerifyDisableMultiFactorRequest</source>
        <translation>Mailing the code that switches multi-factor authentication off:</translation>
    </message>
    <message>
        <source>DemoEndedText</source>
        <translation>The demo server has ended, and the demo's data with it: no request can reach it any more. To go on, close this client and start a new demo.</translation>
    </message>
</context>
<context>
    <name>PasscodeDialog</name>
    <message>
        <source>PasscodeDialog</source>
        <translation>Set Passcode</translation>
    </message>
    <message>
        <source>P01BL</source>
        <translation>1</translation>
    </message>
    <message>
        <source>P02BL</source>
        <translation>2  ABC</translation>
    </message>
    <message>
        <source>P03BL</source>
        <translation>3  DEF</translation>
    </message>
    <message>
        <source>P04BL</source>
        <translation>4  GHI</translation>
    </message>
    <message>
        <source>P05BL</source>
        <translation>5  JKL</translation>
    </message>
    <message>
        <source>P06BL</source>
        <translation>6  MNO</translation>
    </message>
    <message>
        <source>P07BL</source>
        <translation>7 PQRS</translation>
    </message>
    <message>
        <source>P08BL</source>
        <translation>8  TUV</translation>
    </message>
    <message>
        <source>P09BL</source>
        <translation>9 WXYZ</translation>
    </message>
    <message>
        <source>P10BL</source>
        <translation>Enter </translation>
    </message>
    <message>
        <source>P11BL</source>
        <translation>0     </translation>
    </message>
    <message>
        <source>P12BL</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>ClientLogEvent</name>
    <message>
        <source>documentId</source>
        <translation>documentId</translation>
    </message>
    <message>
        <source>documentName</source>
        <translation>documentName</translation>
    </message>
    <message>
        <source>documentDescription</source>
        <translation>documentDescription</translation>
    </message>
    <message>
        <source>documentIdList</source>
        <translation>documentIdList</translation>
    </message>
    <message>
        <source>folderId</source>
        <translation>folderId</translation>
    </message>
    <message>
        <source>folderName</source>
        <translation>folderName</translation>
    </message>
    <message>
        <source>folderDescription</source>
        <translation>folderDescription</translation>
    </message>
    <message>
        <source>folderIdList</source>
        <translation>folderIdList</translation>
    </message>
    <message>
        <source>messageId</source>
        <translation>messageId</translation>
    </message>
    <message>
        <source>messageSubject</source>
        <translation>messageSubject</translation>
    </message>
    <message>
        <source>messageIdList</source>
        <translation>messageIdList</translation>
    </message>
    <message>
        <source>userId</source>
        <translation>userId</translation>
    </message>
    <message>
        <source>userLastName</source>
        <translation>userLastName</translation>
    </message>
    <message>
        <source>userFirstName</source>
        <translation>userFirstName</translation>
    </message>
    <message>
        <source>userMiddleName</source>
        <translation>userMiddleName</translation>
    </message>
    <message>
        <source>userIdList</source>
        <translation>userIdList</translation>
    </message>
</context>
<context>
    <name>AuthenticateUserLogEvent</name>
    <message>
        <source>Name</source>
        <translation>authenticate user</translation>
    </message>
</context>
<context>
    <name>CopyDocumentToClipboardLogEvent</name>
    <message>
        <source>Name</source>
        <translation>copy document to clipboard</translation>
    </message>
</context>
<context>
    <name>CopyMessageToClipboardLogEvent</name>
    <message>
        <source>Name</source>
        <translation>copy message to clipboard</translation>
    </message>
</context>
<context>
    <name>DeleteDocumentLogEvent</name>
    <message>
        <source>Name</source>
        <translation>delete document</translation>
    </message>
</context>
<context>
    <name>DeleteFolderLogEvent</name>
    <message>
        <source>Name</source>
        <translation>delete folder</translation>
    </message>
</context>
<context>
    <name>DeleteMessageDocumentLogEvent</name>
    <message>
        <source>Name</source>
        <translation>delete message document</translation>
    </message>
</context>
<context>
    <name>DeleteMessageLogEvent</name>
    <message>
        <source>Name</source>
        <translation>delete message</translation>
    </message>
</context>
<context>
    <name>DeleteMessageUserLogEvent</name>
    <message>
        <source>Name</source>
        <translation>delete message user</translation>
    </message>
</context>
<context>
    <name>ExportDocumentToPdfFileLogEvent</name>
    <message>
        <source>Name</source>
        <translation>export document to pdf file</translation>
    </message>
</context>
<context>
    <name>ExportDocumentToTextFileLogEvent</name>
    <message>
        <source>Name</source>
        <translation>export document to text file</translation>
    </message>
</context>
<context>
    <name>ExportMessageToPdfFileLogEvent</name>
    <message>
        <source>Name</source>
        <translation>export message to pdf file</translation>
    </message>
</context>
<context>
    <name>ExportMessageToTextFileLogEvent</name>
    <message>
        <source>Name</source>
        <translation>export message to text file</translation>
    </message>
</context>
<context>
    <name>InsertDocumentKeyLogEvent</name>
    <message>
        <source>Name</source>
        <translation>insert document key</translation>
    </message>
</context>
<context>
    <name>InsertDocumentLogEvent</name>
    <message>
        <source>Name</source>
        <translation>insert document</translation>
    </message>
</context>
<context>
    <name>InsertFolderKeyLogEvent</name>
    <message>
        <source>Name</source>
        <translation>insert folder key</translation>
    </message>
</context>
<context>
    <name>InsertFolderLogEvent</name>
    <message>
        <source>Name</source>
        <translation>insert folder</translation>
    </message>
</context>
<context>
    <name>InsertMessageDocumentLogEvent</name>
    <message>
        <source>Name</source>
        <translation>insert message document</translation>
    </message>
</context>
<context>
    <name>InsertMessageLogEvent</name>
    <message>
        <source>Name</source>
        <translation>insert message</translation>
    </message>
</context>
<context>
    <name>InsertMessageUserLogEvent</name>
    <message>
        <source>Name</source>
        <translation>insert message user</translation>
    </message>
</context>
<context>
    <name>PasteMessageFromClipboardLogEvent</name>
    <message>
        <source>Name</source>
        <translation>paste message from clipboard</translation>
    </message>
</context>
<context>
    <name>PrintDocumentLogEvent</name>
    <message>
        <source>Name</source>
        <translation>print document</translation>
    </message>
</context>
<context>
    <name>PrintMessageLogEvent</name>
    <message>
        <source>Name</source>
        <translation>print message</translation>
    </message>
</context>
<context>
    <name>SelectDocumentLogEvent</name>
    <message>
        <source>Name</source>
        <translation>select document</translation>
    </message>
</context>
<context>
    <name>SelectFolderLogEvent</name>
    <message>
        <source>Name</source>
        <translation>select folder</translation>
    </message>
</context>
<context>
    <name>SelectMessageLogEvent</name>
    <message>
        <source>Name</source>
        <translation>select message</translation>
    </message>
</context>
<context>
    <name>SelectUserLogEvent</name>
    <message>
        <source>Name</source>
        <translation>select user</translation>
    </message>
</context>
<context>
    <name>TerminateUserSessionLogEvent</name>
    <message>
        <source>Name</source>
        <translation>terminate user session</translation>
    </message>
</context>
<context>
    <name>UpdateDocumentLogEvent</name>
    <message>
        <source>Name</source>
        <translation>update document</translation>
    </message>
</context>
<context>
    <name>UpdateFolderLogEvent</name>
    <message>
        <source>Name</source>
        <translation>update folder</translation>
    </message>
</context>
<context>
    <name>UpdateMessageLogEvent</name>
    <message>
        <source>Name</source>
        <translation>update message</translation>
    </message>
</context>
<context>
    <name>Linguist</name>
    <message>
        <source>AboutVUKA</source>
        <translation>About Brindlex...</translation>
    </message>
    <message>
        <source>AccessDenied</source>
        <translation>Access denied.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>AddAll</source>
        <translation>Add All</translation>
    </message>
    <message>
        <source>AllOfTheFollowing</source>
        <translation>All of the following</translation>
    </message>
    <message>
        <source>AnyOfTheFollowing</source>
        <translation>Any of the following</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>ChangeAll</source>
        <translation>Change All</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>CloseStatusTip</source>
        <translation>Close this window.</translation>
    </message>
    <message>
        <source>ConditionKeyHasExpiredDate</source>
        <translation>Key has expired.</translation>
    </message>
    <message>
        <source>ConditionKeyNotActive</source>
        <translation>Key not active.</translation>
    </message>
    <message>
        <source>ConditionKeyNotActiveDay</source>
        <translation>Key not active today.</translation>
    </message>
    <message>
        <source>ConditionKeyNotActiveMonth</source>
        <translation>Key not active this month.</translation>
    </message>
    <message>
        <source>ConditionKeyNotActiveNow</source>
        <translation>Key not active now.</translation>
    </message>
    <message>
        <source>ConditionKeyViewPermissionDenied</source>
        <translation>Key view permission denied.</translation>
    </message>
    <message>
        <source>ConfirmNewPassword</source>
        <translation>Confirm the new password:</translation>
    </message>
    <message>
        <source>ConfirmNewUserName</source>
        <translation>Confirm the new user name:</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>CopyFromClipboard</source>
        <translation>Copy from clipboard</translation>
    </message>
    <message>
        <source>CopyToClipboard</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>CreationDate</source>
        <translation>Creation Date</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>December</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>DeleteStatusTip</source>
        <translation>Delete the currently selection.</translation>
    </message>
    <message>
        <source>DeleteToolTip</source>
        <translation>Delete Key&lt;p&gt;&lt;small&gt;Delete the current selection.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DoYouWantToSaveYourChanges</source>
        <translation>Do you want to save your changes</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>EnterNewPassword</source>
        <translation>Enter the new password:</translation>
    </message>
    <message>
        <source>EnterNewUserName</source>
        <translation>Enter the new user name:</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Expiration</source>
        <translation>Expiration</translation>
    </message>
    <message>
        <source>ExportToPdfFile</source>
        <translation>Export to PDF File...</translation>
    </message>
    <message>
        <source>ExportToTextFile</source>
        <translation>Export to Text File...</translation>
    </message>
    <message>
        <source>February</source>
        <translation>February</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>FilterContentsCopiedToClipboard</source>
        <translation>Copied to the Clipboard</translation>
    </message>
    <message>
        <source>FilterContentsExportedToPdfFile</source>
        <translation>Exported to a PDF File</translation>
    </message>
    <message>
        <source>FilterContentsExportedToTextFile</source>
        <translation>Exported to a Text File</translation>
    </message>
    <message>
        <source>FilterContentsLabel</source>
        <translation>Display messages that can be</translation>
    </message>
    <message>
        <source>FilterContentsPrinted</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>FindAll</source>
        <translation>Find All</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>GeneralTab</source>
        <translation>General</translation>
    </message>
    <message>
        <source>GreaterThan</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>GreaterThanOrEqual</source>
        <translation>Greater than or equal</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>HomeFolder</source>
        <translation>Home Folder</translation>
    </message>
    <message>
        <source>HomeGroups</source>
        <translation>Home Groups</translation>
    </message>
    <message>
        <source>HomePageChoice1Url</source>
        <translation>https://duckduckgo.com/</translation>
    </message>
    <message>
        <source>HomePageChoice2Url</source>
        <translation>https://www.google.com/</translation>
    </message>
    <message>
        <source>HomePageChoice3Url</source>
        <translation>https://www.bing.com/</translation>
    </message>
    <message>
        <source>HomePageChoice4Url</source>
        <translation>https://search.yahoo.com/</translation>
    </message>
    <message>
        <source>HomePageChoice5Url</source>
        <translation>https://www.startpage.com/</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>IgnoreAll</source>
        <translation>Ignore All</translation>
    </message>
    <message>
        <source>Include</source>
        <translation>Include</translation>
    </message>
    <message>
        <source>IncludeAll</source>
        <translation>Include All</translation>
    </message>
    <message>
        <source>IncorrectAuthcodeApplicationWillShutDown</source>
        <translation>An incorrect authentication code was entered for the final time; the application will shut down.</translation>
    </message>
    <message>
        <source>IncorrectAuthcodeTryAgain</source>
        <translation>An incorrect authentication code was entered; please try again.</translation>
    </message>
    <message>
        <source>IncorrectPassword</source>
        <translation>Incorrect password!</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>InvalidEmailAddress</source>
        <translation>Invalid Email Address</translation>
    </message>
    <message>
        <source>InvalidEmailAddressEntered</source>
        <translation>You have entered an invalid email address.</translation>
    </message>
    <message>
        <source>InvalidServerName</source>
        <translation>The server name is invalid.</translation>
    </message>
    <message>
        <source>InvalidServerPort</source>
        <translation>The server port is invalid.</translation>
    </message>
    <message>
        <source>January</source>
        <translation>January</translation>
    </message>
    <message>
        <source>July</source>
        <translation>July</translation>
    </message>
    <message>
        <source>June</source>
        <translation>June</translation>
    </message>
    <message>
        <source>LessThan</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>LessThanOrEqual</source>
        <translation>Less than or equal</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>Like</translation>
    </message>
    <message>
        <source>March</source>
        <translation>March</translation>
    </message>
    <message>
        <source>May</source>
        <translation>May</translation>
    </message>
    <message>
        <source>ModificationDate</source>
        <translation>Modification Date</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Months</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>NewPasswordDialogWindowTitle</source>
        <translation>New Password Dialog</translation>
    </message>
    <message>
        <source>NewUserNameDialogWindowTitle</source>
        <translation>New User Name Dialog</translation>
    </message>
    <message>
        <source>NotEqual</source>
        <translation>Not equal</translation>
    </message>
    <message>
        <source>NotLike</source>
        <translation>Not like</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>October</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>P01BL</source>
        <translation>1</translation>
    </message>
    <message>
        <source>P02BL</source>
        <translation>2  ABC</translation>
    </message>
    <message>
        <source>P03BL</source>
        <translation>3  DEF</translation>
    </message>
    <message>
        <source>P04BL</source>
        <translation>4  GHI</translation>
    </message>
    <message>
        <source>P05BL</source>
        <translation>5  JKL</translation>
    </message>
    <message>
        <source>P06BL</source>
        <translation>6  MNO</translation>
    </message>
    <message>
        <source>P07BL</source>
        <translation>7 PQRS</translation>
    </message>
    <message>
        <source>P08BL</source>
        <translation>8  TUV</translation>
    </message>
    <message>
        <source>P09BL</source>
        <translation>9 WXYZ</translation>
    </message>
    <message>
        <source>P10BL</source>
        <translation>Enter </translation>
    </message>
    <message>
        <source>P11BL</source>
        <translation>0     </translation>
    </message>
    <message>
        <source>P12BL</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>PasscodeDialog</source>
        <translation>Passcode Dialog</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>PermissionCopyDocumentContentsFromClipboard</source>
        <translation>Allow the contents of the document to be copied from the clipboard</translation>
    </message>
    <message>
        <source>PermissionCopyDocumentContentsToClipboard</source>
        <translation>Allow the contents of the document to be copied to the clipboard</translation>
    </message>
    <message>
        <source>PermissionExportDocumentContentsToPdfFile</source>
        <translation>Allow the contents of the document to be exported to a PDF file</translation>
    </message>
    <message>
        <source>PermissionExportDocumentContentsToTextFile</source>
        <translation>Allow the contents of the document to be exported to a text file</translation>
    </message>
    <message>
        <source>PermissionPrintDocumentContents</source>
        <translation>Allow the contents of the document to be printed</translation>
    </message>
    <message>
        <source>PermissionSearchDocumentContents</source>
        <translation>Allow the contents of the document to be searched</translation>
    </message>
    <message>
        <source>PermissionUpdateDocument</source>
        <translation>Allow the contents of the document to be updated</translation>
    </message>
    <message>
        <source>PermissionViewDocumentContents</source>
        <translation>Allow the contents of the document to be viewed</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>PrintPreview</source>
        <translation>Print Preview...</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Proceed</translation>
    </message>
    <message>
        <source>QDateFormat</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>QDateTimeFormat</source>
        <translation>yyyy-MM-dd HH:mm:ss</translation>
    </message>
    <message>
        <source>QuestionMark</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Redescribe</source>
        <translation>Redescribe</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>RemoveAll</source>
        <translation>Remove All</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>ReplyAll</source>
        <translation>Reply All</translation>
    </message>
    <message>
        <source>ResetPasswordConfirmationText</source>
        <translation>Please check your email for a Password Reset Confirmation.</translation>
    </message>
    <message>
        <source>ResetPasswordConfirmationWindowTitle</source>
        <translation>Reset Password Confirmation</translation>
    </message>
    <message>
        <source>ResetUserNameConfirmationText</source>
        <translation>Please check your email for a User Name Reset Confirmation.</translation>
    </message>
    <message>
        <source>ResetUserNameConfirmationWindowTitle</source>
        <translation>Reset User Name Confirmation</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Revert</translation>
    </message>
    <message>
        <source>RevertAll</source>
        <translation>Revert All</translation>
    </message>
    <message>
        <source>RevertAllStatusTip</source>
        <translation>Discard changes.</translation>
    </message>
    <message>
        <source>RevertStatusTip</source>
        <translation>Discard your changes.</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>SaveAll</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>SaveAllStatusTip</source>
        <translation>Save all changes.</translation>
    </message>
    <message>
        <source>SaveAllToolTip</source>
        <translation>Save all changes.</translation>
    </message>
    <message>
        <source>SaveStatusTip</source>
        <translation>Save your changes.</translation>
    </message>
    <message>
        <source>SaveToolTip</source>
        <translation>Save Changes&lt;p&gt;&lt;small&gt;Save your changes.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>SearchFor</source>
        <translation>Search for</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>SetActiveHours</source>
        <translation>Set Active Hours...</translation>
    </message>
    <message>
        <source>SetActiveHoursStatusTip</source>
        <translation>Set the hours of the days during which the key will be active.</translation>
    </message>
    <message>
        <source>SetActiveHoursToolTip</source>
        <translation>Set Active Hours&lt;p&gt;&lt;small&gt;Set the hours of the day during which the key will be active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SetExpirationDate</source>
        <translation>Set Expiration Date...</translation>
    </message>
    <message>
        <source>SetExpirationDateStatusTip</source>
        <translation>Set the expiration date for the key.</translation>
    </message>
    <message>
        <source>SetExpirationDateToolTip</source>
        <translation>Set Expiration Date&lt;p&gt;&lt;small&gt;Set the expiration date for the key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SetPasscode</source>
        <translation>Set Passcode...</translation>
    </message>
    <message>
        <source>SetPasscodeStatusTip</source>
        <translation>Set a passcode for the key.</translation>
    </message>
    <message>
        <source>SetPasscodeToolTip</source>
        <translation>Set Passcode&lt;p&gt;&lt;small&gt;Set a passcode for the key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SetSessionDuration</source>
        <translation>Set Session Duration...</translation>
    </message>
    <message>
        <source>SetSessionDurationStatusTip</source>
        <translation>Set a session duration for the key.</translation>
    </message>
    <message>
        <source>SetSessionDurationToolTip</source>
        <translation>Set Session Duration&lt;p&gt;&lt;small&gt;Set the session duration for the key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ShowPassword</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>StandardToolbar</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>UserGroups</source>
        <translation>My Groups</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>ViewDays</source>
        <translation>View Days</translation>
    </message>
    <message>
        <source>ViewDaysStatusTip</source>
        <translation>View the days of the week on which the keys are active.</translation>
    </message>
    <message>
        <source>ViewDaysToolTip</source>
        <translation>View Days&lt;p&gt;&lt;small&gt;View the days of the week on which the keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewMonths</source>
        <translation>View Months</translation>
    </message>
    <message>
        <source>ViewMonthsStatusTip</source>
        <translation>View the months of the year during which the keys are active.</translation>
    </message>
    <message>
        <source>ViewMonthsToolTip</source>
        <translation>View Months&lt;p&gt;&lt;small&gt;View the months of the year during which the keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewPermissions</source>
        <translation>View Permissions</translation>
    </message>
    <message>
        <source>ViewPermissionsStatusTip</source>
        <translation>View the permissions of the keys.</translation>
    </message>
    <message>
        <source>ViewPermissionsToolTip</source>
        <translation>View Permissions&lt;p&gt;&lt;small&gt;View the permissions of the keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>VukaCopyrightNotice</source>
        <translation>&lt;h3&gt;Brindlex Client 1.0.0&lt;/h3&gt;&lt;p&gt;Secure documents, keys and messages.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
</context>
<context>
    <name>NetworkDialog</name>
    <message>
        <source>ServerName</source>
        <translation>Server name:</translation>
    </message>
    <message>
        <source>ServerPort</source>
        <translation>Server port:</translation>
    </message>
    <message>
        <source>DefaultTimeZone</source>
        <translation>Default time zone:</translation>
    </message>
</context>
<context>
    <name>NetworkSettingsDialog</name>
    <message>
        <source>NetworkSettingsDialogWindowTitle</source>
        <translation>Network Settings</translation>
    </message>
</context>
<context>
    <name>LogonDialog</name>
    <message>
        <source>LogonDialogWindowTitle</source>
        <translation>Log On</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>UserPassword</source>
        <translation>User password:</translation>
    </message>
    <message>
        <source>ForgotUserName</source>
        <translation>Forgot user name?</translation>
    </message>
    <message>
        <source>ForgotPassword</source>
        <translation>Forgot user password?</translation>
    </message>
    <message>
        <source>UserEmailAddressInputDialogTitle</source>
        <translation>Email Address Input</translation>
    </message>
    <message>
        <source>UserEmailAddressInputDialogLabel</source>
        <translation>Please enter the email address associated with your Brindlex account:</translation>
    </message>
    <message>
        <source>ResetPasswordQuestionTitle</source>
        <translation>Reset Password Confirmation</translation>
    </message>
    <message>
        <source>ResetPasswordQuestionText</source>
        <translation>Are you sure you want to reset your password?</translation>
    </message>
    <message>
        <source>ResetUserNameQuestionTitle</source>
        <translation>Reset User Name Confirmation</translation>
    </message>
    <message>
        <source>ResetUserNameQuestionText</source>
        <translation>Are you sure you want to reset your user name?</translation>
    </message>
    <message>
        <source>PasswordResetAuthorizationCodeDialogTitle</source>
        <translation>Password Reset Authorization Code</translation>
    </message>
    <message>
        <source>PasswordResetAuthorizationCodeDialogLabel</source>
        <translation>Please enter the Password Reset Authorization Code you received:</translation>
    </message>
    <message>
        <source>InvalidPasswordResetAuthorizationCode</source>
        <translation>Invalid Password Reset Authorization Code</translation>
    </message>
    <message>
        <source>UserNameResetAuthorizationCodeDialogTitle</source>
        <translation>User Name Reset Authorization Code</translation>
    </message>
    <message>
        <source>UserNameResetAuthorizationCodeDialogLabel</source>
        <translation>Please enter the User Name Reset Authorization Code you received:</translation>
    </message>
    <message>
        <source>InvalidUserNameResetAuthorizationCode</source>
        <translation>Invalid User Name Reset Authorization Code</translation>
    </message>
    <message>
        <source>SetUserNameErrUniqueViolation</source>
        <translation>The user name you entered is not unique; please specify a unique user name.</translation>
    </message>
    <message>
        <source>ResetPasswordFailed</source>
        <translation>Your password could not be reset. Please try again later.</translation>
    </message>
    <message>
        <source>ResetUserNameFailed</source>
        <translation>Your user name could not be reset. Please try again later.</translation>
    </message>
    <message>
        <source>ResetNoReply</source>
        <translation>No reply was received from the server; please check the server name and port in the options and try again.</translation>
    </message>
    <message>
        <source>ResetNotServed</source>
        <translation>The server did not send a reset authorization code: the email address may not belong to an account, or the server does not offer this reset.</translation>
    </message>
    <message>
        <source>ClientKeyPairNotLoaded</source>
        <translation>Nothing was sent to the server: the client key pair could not be loaded. %1.</translation>
    </message>
</context>
<context>
    <name>CreateGroupDialog</name>
    <message>
        <source>GroupName</source>
        <translation>Group name:</translation>
    </message>
    <message>
        <source>GroupDescription</source>
        <translation>Group description:</translation>
    </message>
    <message>
        <source>CreateGroupDialogWindowTitle</source>
        <translation>Create Group</translation>
    </message>
</context>
<context>
    <name>EditGroupDialog</name>
    <message>
        <source>EditGroupDialogWindowTitle</source>
        <translation>Edit Group</translation>
    </message>
</context>
<context>
    <name>DocumentRevisionDialog</name>
    <message>
        <source>WindowTitle</source>
        <translation>Document '%1' (revision %2)</translation>
    </message>
</context>
<context>
    <name>SelectDocumentsWidget</name>
    <message>
        <source>UnselectedDocuments</source>
        <translation>Unselected documents:</translation>
    </message>
    <message>
        <source>SelectedDocuments</source>
        <translation>Selected documents:</translation>
    </message>
</context>
<context>
    <name>SelectDocumentsDialog</name>
    <message>
        <source>SelectDocumentsDialogWindowTitle</source>
        <translation>Select Documents</translation>
    </message>
</context>
<context>
    <name>SelectUsersWidget</name>
    <message>
        <source>UnselectedUsers</source>
        <translation>Unselected users:</translation>
    </message>
    <message>
        <source>SelectedUsers</source>
        <translation>Selected users:</translation>
    </message>
</context>
<context>
    <name>SelectUsersDialog</name>
    <message>
        <source>SelectUsersDialogWindowTitle</source>
        <translation>Select Users</translation>
    </message>
</context>
<context>
    <name>SearchTableView</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>AddSearchCriteria</source>
        <translation>Add search criteria</translation>
    </message>
    <message>
        <source>DeleteSearchCriteria</source>
        <translation>Delete search criteria</translation>
    </message>
</context>
<context>
    <name>DocumentSearchEditor</name>
    <message>
        <source>DocumentName</source>
        <translation>Document name</translation>
    </message>
    <message>
        <source>DocumentContent</source>
        <translation>Document content</translation>
    </message>
    <message>
        <source>DocumentCreationDate</source>
        <translation>Document creation date</translation>
    </message>
    <message>
        <source>DocumentModificationDate</source>
        <translation>Document modification date</translation>
    </message>
</context>
<context>
    <name>MessageSearchEditor</name>
    <message>
        <source>MessageFrom</source>
        <translation>Message from</translation>
    </message>
    <message>
        <source>MessageSubject</source>
        <translation>Message subject</translation>
    </message>
    <message>
        <source>MessageContent</source>
        <translation>Message content</translation>
    </message>
    <message>
        <source>MessageCreationDate</source>
        <translation>Message creation date</translation>
    </message>
    <message>
        <source>MessageModificationDate</source>
        <translation>Message modification date</translation>
    </message>
</context>
<context>
    <name>MessageBrowserMainPaneTreeWidget</name>
    <message>
        <source>ToNamesNotRead</source>
        <translation>(names not read)</translation>
    </message>
</context>
<context>
    <name>MessageBrowserSidePaneTreeWidget</name>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>RootMessageFolder</source>
        <translation>Root Message Folder</translation>
    </message>
</context>
<context>
    <name>CreateMessageDialog</name>
    <message>
        <source>CreateMessageDialogWindowTitle</source>
        <translation>Create Message</translation>
    </message>
    <message>
        <source>GeneralTab</source>
        <translation>General</translation>
    </message>
    <message>
        <source>MessageContentPermissionsTab</source>
        <translation>Message Content Permissions</translation>
    </message>
    <message>
        <source>MessageUserPermissionsTab</source>
        <translation>Message User Permissions</translation>
    </message>
</context>
<context>
    <name>CreateMessageDialogGeneralTab</name>
    <message>
        <source>MessageSubject</source>
        <translation>Message subject:</translation>
    </message>
    <message>
        <source>MessageReadOnly</source>
        <translation>Message read-only</translation>
    </message>
</context>
<context>
    <name>CreateMessageDialogMessageContentPermissionsTab</name>
    <message>
        <source>PermissionViewMessageContents</source>
        <translation>Allow the contents of the message to be viewed</translation>
    </message>
    <message>
        <source>PermissionCopyMessageContentsToClipboard</source>
        <translation>Allow the contents of the message to be copied to the clipboard</translation>
    </message>
    <message>
        <source>PermissionExportMessageContentsToTextFile</source>
        <translation>Allow the contents of the document to be exported to a text file</translation>
    </message>
    <message>
        <source>PermissionExportMessageContentsToPdfFile</source>
        <translation>Allow the contents of the message to be exported to a PDF file</translation>
    </message>
    <message>
        <source>PermissionPrintMessageContents</source>
        <translation>Allow the contents of the message to be printed</translation>
    </message>
    <message>
        <source>PermissionSearchMessageContents</source>
        <translation>Allow the contents of the message to be searched</translation>
    </message>
</context>
<context>
    <name>CreateMessageDialogMessageUserPermissionsTab</name>
    <message>
        <source>PermissionReply</source>
        <translation>Allow reply</translation>
    </message>
    <message>
        <source>PermissionReplyAll</source>
        <translation>Allow reply to all</translation>
    </message>
    <message>
        <source>PermissionForward</source>
        <translation>Allow forward to others</translation>
    </message>
</context>
<context>
    <name>MessageBrowserOptionsDialog</name>
    <message>
        <source>MessageBrowserOptionsDialogWindowTitle</source>
        <translation>Message Browser Options</translation>
    </message>
</context>
<context>
    <name>MessageBrowserOptionsDialogGeneralTab</name>
    <message>
        <source>MessagesActivationModeShowAllMessages</source>
        <translation>Display all messages</translation>
    </message>
    <message>
        <source>MessagesActivationModeShowMessagesNotAssignedToFolders</source>
        <translation>Display all messages that have not been assigned to a folder</translation>
    </message>
    <message>
        <source>ActivationModeLabel</source>
        <translation>When Messages are selected in the side pane, do the following:</translation>
    </message>
    <message>
        <source>MessagesActivationMode</source>
        <translation>Messages selection mode</translation>
    </message>
</context>
<context>
    <name>PasteDocumentFromClipboardLogEvent</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>AbstractConsoleView</name>
    <message>
        <source>NoReplyConnectionRefused</source>
        <translation>Tried server %1, port %2: the connection was refused; nothing there takes connections on that port.</translation>
    </message>
    <message>
        <source>NoReplyConnectionTimedOut</source>
        <translation>Tried server %1, port %2: the connection timed out; nothing there answered.</translation>
    </message>
    <message>
        <source>NoReplyServerNameNotFound</source>
        <translation>Tried server %1, port %2: the server name was not found.</translation>
    </message>
    <message>
        <source>NoReplyConnectionFailed</source>
        <translation>Tried server %1, port %2: the connection could not be made.</translation>
    </message>
    <message>
        <source>NoReplyAfterConnecting</source>
        <translation>Tried server %1, port %2: the connection was made, but no reply came.</translation>
    </message>
    <message>
        <source>AnsweredOutsideProtocol</source>
        <translation>Tried server %1, port %2: the server there did not answer in this system's protocol.</translation>
    </message>
    <message>
        <source>AuthenticateUserOutsideProtocolEr</source>
        <translation>The server that answered is not a server of this system; please verify the following:&lt;ul&gt;&lt;li&gt;The correct Server Name is displayed in Network Settings&lt;/li&gt;&lt;li&gt;The correct Server Port number is displayed in Network Settings&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>AuthenticateUser</source>
        <translation>Authenticate User</translation>
    </message>
    <message>
        <source>AuthenticateUserDatabaseConnectionEr</source>
        <translation>Authenticate user database connection error.</translation>
    </message>
    <message>
        <source>AuthenticateUserDatabaseExecuteStatementEr</source>
        <translation>Cannot execute a database statement; please contact your Brindlex Administrator.</translation>
    </message>
    <message>
        <source>AuthenticateUserDatabaseInvalidArgumentEr</source>
        <translation>Authenticate user database invalid argument error.</translation>
    </message>
    <message>
        <source>AuthenticateUserDatabaseNullPointerEr</source>
        <translation>Authenticate user database null pointer error.</translation>
    </message>
    <message>
        <source>AuthenticateUserDatabasePrepareStatementEr</source>
        <translation>Cannot prepare a database statement; please contact your Brindlex Administrator.</translation>
    </message>
    <message>
        <source>AuthenticateUserDefaultEr</source>
        <translation>Authentication failed (with major error code %1 and minor error code %2); please contact your Brindlex Administrator.</translation>
    </message>
    <message>
        <source>AuthenticateUserNoEr</source>
        <translation>You have been successfully authenticated.</translation>
    </message>
    <message>
        <source>AuthenticateUserServiceBadPasswordEr</source>
        <translation>Incorrect password; please try again.</translation>
    </message>
    <message>
        <source>AuthenticateUserServiceBadSequenceValueEr</source>
        <translation>Bad sequence value: please contact your Brindlex Administrator.</translation>
    </message>
    <message>
        <source>AuthenticateUserServiceDecryptionAuthenticationEr</source>
        <translation>Decryption error: please contact your Brindlex Administrator.</translation>
    </message>
    <message>
        <source>AuthenticateUserServiceEncryptionAuthenticationEr</source>
        <translation>Encryption error: please contact your Brindlex Administrator.</translation>
    </message>
    <message>
        <source>AuthenticateUserServiceInsertSessionRecordEr</source>
        <translation>Cannot create a session; please contact your Brindlex Administrator.</translation>
    </message>
    <message>
        <source>AuthenticateUserServiceInvalidMajorProtocolEr</source>
        <translation>Please uninstall this version of the program and install the latest version (you can always download the latest version of this program from &lt;a href="https://brindlex.example/download"&gt;https://brindlex.example/download&lt;/a&gt;).</translation>
    </message>
    <message>
        <source>AuthenticateUserServiceInvalidMinorProtocolEr</source>
        <translation>Please uninstall this version of the program and install the latest version (you can always download the latest version of this program from &lt;a href="https://brindlex.example/download"&gt;https://brindlex.example/download&lt;/a&gt;).</translation>
    </message>
    <message>
        <source>AuthenticateUserServiceNoReplyEr</source>
        <translation>No reply was received from the server; please verify the following:&lt;ul&gt;&lt;li&gt;Your computer has network and Internet access&lt;/li&gt;&lt;li&gt;Your computer has the correct date and time settings&lt;/li&gt;&lt;li&gt;The correct Server Name is displayed in Network Settings&lt;/li&gt;&lt;li&gt;The correct Server Port number is displayed in Network Settings&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>AuthenticateUserServiceNoUserFoundEr</source>
        <translation>Incorrect user name; please try again.</translation>
    </message>
    <message>
        <source>Greeting</source>
        <translation>Log on to access your account.</translation>
    </message>
    <message>
        <source>LogOff</source>
        <translation>Log off...</translation>
    </message>
    <message>
        <source>LogOffStatusTip</source>
        <translation>Log off to end your session.</translation>
    </message>
    <message>
        <source>LogOffToolTip</source>
        <translation>Log Off&lt;p&gt;&lt;small&gt;Log off to end your session.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>LogOn</source>
        <translation>Log on...</translation>
    </message>
    <message>
        <source>LogOnStatusTip</source>
        <translation>Log on to access your account.</translation>
    </message>
    <message>
        <source>LogOnToolTip</source>
        <translation>Log On&lt;p&gt;&lt;small&gt;Log on to access your account.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NetworkSettings</source>
        <translation>Network settings...</translation>
    </message>
    <message>
        <source>NetworkSettingsStatusTip</source>
        <translation>Configure your network settings.</translation>
    </message>
    <message>
        <source>NetworkSettingsToolTip</source>
        <translation>Network Settings&lt;p&gt;&lt;small&gt;Configure your network settings.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SystemLog</source>
        <translation>System Log</translation>
    </message>
    <message>
        <source>SystemLogStalled</source>
        <translation>The system log has taken no record for some time. Brindlex goes on: your audit records wait and are written, in order, as soon as the system log takes records again; please contact your Brindlex Administrator.</translation>
    </message>
    <message>
        <source>ViewLog</source>
        <translation>View Log</translation>
    </message>
    <message>
        <source>ViewLogStatusTip</source>
        <translation>View the event log.</translation>
    </message>
    <message>
        <source>ViewLogToolTip</source>
        <translation>View Log&lt;p&gt;&lt;small&gt;View the event log.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ConsoleView</name>
    <message>
        <source>LogOnNoServerSet</source>
        <translation>No server is set, so the log-on was not sent. Tick Options in the log-on dialog, or open Network Settings, and enter the server's name and port.</translation>
    </message>
    <message>
        <source>AuthcodeCheckNoReply</source>
        <translation>The server could not be reached, or it did not answer, so the code could not be checked. This does not count as one of your tries: please enter the code again.</translation>
    </message>
    <message>
        <source>IncorrectAuthcodeLogOnEnded</source>
        <translation>An incorrect authentication code was entered for the final time, so you have not been logged on. Your open windows keep their unsaved changes: log on again to save them, or close the windows to let them go.</translation>
    </message>
    <message>
        <source>ConsoleViewWindowTitle</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>DictionaryWordsNotStored</source>
        <translation>These words could not be saved to your dictionary on the server and will not be available in your next session: %1</translation>
    </message>
    <message>
        <source>DocumentBrowser</source>
        <translation>Document Browser...</translation>
    </message>
    <message>
        <source>DocumentKeys</source>
        <translation>My Document Keyring...</translation>
    </message>
    <message>
        <source>FolderKeys</source>
        <translation>My Folder Keyring...</translation>
    </message>
    <message>
        <source>LogOffStopped</source>
        <translation>You are still logged on: %1 stays open with changes that are not saved, so the log-off stopped there. The windows closed before it stay closed.</translation>
    </message>
    <message>
        <source>LogOffConfirmation</source>
        <translation>Do you want to log off and exit the application?</translation>
    </message>
    <message>
        <source>MessageBrowser</source>
        <translation>Message Browser...</translation>
    </message>
    <message>
        <source>MultiFactorAuthenticationAuthorizationCodeDialogLabel</source>
        <translation>Please enter the Multi-Factor Authentication Code that was emailed to you:</translation>
    </message>
    <message>
        <source>MultiFactorAuthenticationAuthorizationCodeDialogTitle</source>
        <translation>Multi-Factor Authentication Code</translation>
    </message>
    <message>
        <source>NewDocumentBrowserStatusTip</source>
        <translation>Create a Document Browser to view and edit your folders and documents.</translation>
    </message>
    <message>
        <source>NewDocumentBrowserToolTip</source>
        <translation>Document Browser&lt;p&gt;&lt;small&gt;Create a Document Browser to view and edit your folders and documents.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewDocumentKeysStatusTip</source>
        <translation>Create a window to view document keys created for you by other users.</translation>
    </message>
    <message>
        <source>NewDocumentKeysToolTip</source>
        <translation>My Document Keyring&lt;p&gt;&lt;small&gt;Create a window to view document keys created for you by others.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewFolderKeysStatusTip</source>
        <translation>Create a window to view folder keys created for you by other users.</translation>
    </message>
    <message>
        <source>NewFolderKeysToolTip</source>
        <translation>My Folder Keyring&lt;p&gt;&lt;small&gt;Create a window to view folder keys created for you by others.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewMessageBrowserStatusTip</source>
        <translation>Create a Message Browser to view and edit your messages.</translation>
    </message>
    <message>
        <source>NewMessageBrowserToolTip</source>
        <translation>Message Browser&lt;p&gt;&lt;small&gt;Create a Message Browser to view and edit your messages.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewUserGroupBrowserStatusTip</source>
        <translation>Create a window to view and edit your user groups.</translation>
    </message>
    <message>
        <source>NewUserGroupBrowserToolTip</source>
        <translation>User Groups&lt;p&gt;&lt;small&gt;Create a window to view and edit your user groups.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>UserGroupBrowser</source>
        <translation>My User Groups...</translation>
    </message>
    <message>
        <source>UserNameNotFound</source>
        <translation>User name not found.</translation>
    </message>
    <message>
        <source>UserPasswordNotDecoded</source>
        <translation>User password incorrect.</translation>
    </message>
    <message>
        <source>UserSessionNotInserted</source>
        <translation>User session not created.</translation>
    </message>
    <message>
        <source>SessionEndedOnServer</source>
        <translation>Your session has ended on the server. Please log on again; your open windows keep their edits.</translation>
    </message>
    <message>
        <source>OpenWindowsBelongToEndedSession</source>
        <translation>The open windows belong to the user whose session ended on the server %1, port %2, and save there. Please log on again as that user to that server, or close the open windows to log on as another user or to another server.</translation>
    </message>
    <message>
        <source>PictureDirectories</source>
        <translation>Picture Directories...</translation>
    </message>
    <message>
        <source>PictureDirectoriesStatusTip</source>
        <translation>Edit the directories that are searched for pictures when displaying content.</translation>
    </message>
    <message>
        <source>RestoreDocument</source>
        <translation>Restore Document...</translation>
    </message>
    <message>
        <source>RestoreDocumentStatusTip</source>
        <translation>Restore a document you have deleted.</translation>
    </message>
    <message>
        <source>RestoreDocumentToolTip</source>
        <translation>Restore Document&lt;p&gt;&lt;small&gt;Restore a document you have deleted.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ResetPassword</source>
        <translation>Reset Password...</translation>
    </message>
    <message>
        <source>ResetPasswordStatusTip</source>
        <translation>Reset your password.</translation>
    </message>
    <message>
        <source>ResetPasswordToolTip</source>
        <translation>Reset Password&lt;p&gt;&lt;small&gt;Reset your password.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>CannotParseReply.</source>
        <translation>Cannot parse reply.</translation>
    </message>
</context>
<context>
    <name>AbstractTextEditorView</name>
    <message>
        <source>TextSimplifiedNotice</source>
        <translation>Simplified to open: structure nested too deeply is shown as its text. It is shown only, and never saved as the text.</translation>
    </message>
    <message>
        <source>TextRunsBrokenNotice</source>
        <translation>Simplified to open: a run of letters too long to lay out, with no place to end a line, is shown broken into lines. It is shown only, and never saved as the text.</translation>
    </message>
    <message>
        <source>TextLettersReplacedNotice</source>
        <translation>Simplified to open: the text changes script, writing direction or font at almost every letter, or has many letters that no installed font has among letters of other fonts, more than can be laid out; past that point, each such letter is shown as �. It is shown only, and never saved as the text.</translation>
    </message>
    <message>
        <source>TextTooLargeNotice</source>
        <translation>Not opened: the text is larger than the %1 bytes the client opens. It cannot be edited here.</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>Audiovisual</source>
        <translation>Audiovisual</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>Places</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>Social</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Toggle</translation>
    </message>
    <message>
        <source>18px</source>
        <translation>18px</translation>
    </message>
    <message>
        <source>24px</source>
        <translation>24px</translation>
    </message>
    <message>
        <source>36px</source>
        <translation>36px</translation>
    </message>
    <message>
        <source>48px</source>
        <translation>48px</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace...</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>Align Left</translation>
    </message>
    <message>
        <source>AlignCenter</source>
        <translation>Align Center</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>Align Right</translation>
    </message>
    <message>
        <source>AlignJustify</source>
        <translation>Align Justify</translation>
    </message>
    <message>
        <source>IncreaseIndent</source>
        <translation>Increase Indent</translation>
    </message>
    <message>
        <source>DecreaseIndent</source>
        <translation>Decrease Indent</translation>
    </message>
    <message>
        <source>TextListCircle</source>
        <translation>Bullet List Circles</translation>
    </message>
    <message>
        <source>TextListDisc</source>
        <translation>Bullet List Filled Circles</translation>
    </message>
    <message>
        <source>TextListSquare</source>
        <translation>Bullet List Filled Squares</translation>
    </message>
    <message>
        <source>TextListDecimal</source>
        <translation>Ordered List Decimal Values</translation>
    </message>
    <message>
        <source>TextListUpperAlpha</source>
        <translation>Ordered List Uppercase Latin Characters</translation>
    </message>
    <message>
        <source>TextListLowerAlpha</source>
        <translation>Ordered List Lowercase Latin Characters</translation>
    </message>
    <message>
        <source>TextListUpperRoman</source>
        <translation>Numbered List Uppercase Roman Numerals</translation>
    </message>
    <message>
        <source>TextListLowerRoman</source>
        <translation>Numbered List Lowercase Roman Numerals</translation>
    </message>
    <message>
        <source>InsertHorizontalRuler</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>InsertTable</source>
        <translation>Table...</translation>
    </message>
    <message>
        <source>InsertPicture</source>
        <translation>Picture...</translation>
    </message>
    <message>
        <source>NoTextList</source>
        <translation>No Text List</translation>
    </message>
    <message>
        <source>InsertRows</source>
        <translation>Insert Row</translation>
    </message>
    <message>
        <source>InsertColumns</source>
        <translation>Insert Column</translation>
    </message>
    <message>
        <source>SetColumnWidth</source>
        <translation>Set Column Width...</translation>
    </message>
    <message>
        <source>DeleteRows</source>
        <translation>Delete Row</translation>
    </message>
    <message>
        <source>DeleteColumns</source>
        <translation>Delete Column</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ExportToTextFile</source>
        <translation>Export to Text File...</translation>
    </message>
    <message>
        <source>ExportToPdfFile</source>
        <translation>Export to PDF File...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>PrintPreview</source>
        <translation>Print Preview...</translation>
    </message>
    <message>
        <source>CheckSpelling</source>
        <translation>Check Spelling...</translation>
    </message>
    <message>
        <source>SaveStatusTip</source>
        <translation>Save your changes.</translation>
    </message>
    <message>
        <source>ExportToTextFileStatusTip</source>
        <translation>Export the text in the editor to a file.</translation>
    </message>
    <message>
        <source>ExportToPdfFileStatusTip</source>
        <translation>Export the content of the editor to a PDF file.</translation>
    </message>
    <message>
        <source>PrintStatusTip</source>
        <translation>Print the content of the editor.</translation>
    </message>
    <message>
        <source>PrintPreviewStatusTip</source>
        <translation>Preview the content of the editor before printing it.</translation>
    </message>
    <message>
        <source>CloseStatusTip</source>
        <translation>Close this window.</translation>
    </message>
    <message>
        <source>UndoStatusTip</source>
        <translation>Undo the last change made to the content of the editor.</translation>
    </message>
    <message>
        <source>RedoStatusTip</source>
        <translation>Redo the last change made to the content of the editor.</translation>
    </message>
    <message>
        <source>CutStatusTip</source>
        <translation>Delete the current selection and copy it to the clipboard.</translation>
    </message>
    <message>
        <source>CopyStatusTip</source>
        <translation>Copy the current selection to the clipboard.</translation>
    </message>
    <message>
        <source>PasteStatusTip</source>
        <translation>Insert the content of the clipboard at the location of the text cursor.</translation>
    </message>
    <message>
        <source>SelectAllStatusTip</source>
        <translation>Select all content in the editor.</translation>
    </message>
    <message>
        <source>FindStatusTip</source>
        <translation>Find text in the editor.</translation>
    </message>
    <message>
        <source>ReplaceStatusTip</source>
        <translation>Find and replace text in the editor.</translation>
    </message>
    <message>
        <source>CheckSpellingStatusTip</source>
        <translation>Check the spelling of your text in the editor.</translation>
    </message>
    <message>
        <source>SaveToolTip</source>
        <translation>Save Changes&lt;p&gt;&lt;small&gt;Save your changes.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>PrintToolTip</source>
        <translation>Print Content&lt;p&gt;&lt;small&gt;Print the content of the editor.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>UndoToolTip</source>
        <translation>Undo&lt;p&gt;&lt;small&gt;Undo the last change made to the content of the editor.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RedoToolTip</source>
        <translation>Redo&lt;p&gt;&lt;small&gt;Redo the last change made to the content of the editor.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>CutToolTip</source>
        <translation>Cut&lt;p&gt;&lt;small&gt;Delete the current selection and copy it to the clipboard.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>CopyToolTip</source>
        <translation>Copy&lt;p&gt;&lt;small&gt;Copy the current selection to the clipboard.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>PasteToolTip</source>
        <translation>Paste&lt;p&gt;&lt;small&gt;Insert the content of the clipboard at the location of the text cursor.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatBoldToolTip</source>
        <translation>Format Bold&lt;p&gt;&lt;small&gt;Make the selected text bold.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatBoldStatusTip</source>
        <translation>Make the selected text bold.</translation>
    </message>
    <message>
        <source>FormatItalicToolTip</source>
        <translation>Format Italic&lt;p&gt;&lt;small&gt;Make the selected text talic.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatItalicStatusTip</source>
        <translation>Make the selected text italic.</translation>
    </message>
    <message>
        <source>FormatUnderlineToolTip</source>
        <translation>Underline&lt;p&gt;&lt;small&gt;Underline the selected text.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatUnderlineStatusTip</source>
        <translation>Underline the selected text.</translation>
    </message>
    <message>
        <source>FormatAlignLeftToolTip</source>
        <translation>Align Left&lt;p&gt;&lt;small&gt;Align the selected text with the left margin.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatAlignLeftStatusTip</source>
        <translation>Align the selected text with the left margin.</translation>
    </message>
    <message>
        <source>FormatAlignCenterToolTip</source>
        <translation>Align Center&lt;p&gt;&lt;small&gt;Center the selected text.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatAlignCenterStatusTip</source>
        <translation>Center the selected text.</translation>
    </message>
    <message>
        <source>FormatAlignRightToolTip</source>
        <translation>Align Right&lt;p&gt;&lt;small&gt;Align the selected text with the right margin.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatAlignRightStatusTip</source>
        <translation>Align the selected text with the right margin.</translation>
    </message>
    <message>
        <source>FormatAlignJustifyToolTip</source>
        <translation>Align Justify&lt;p&gt;&lt;small&gt;Distribute the selected text evenly between the margins.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatAlignJustifyStatusTip</source>
        <translation>Distribute the selected text evenly between the margins.</translation>
    </message>
    <message>
        <source>FontNameToolTip</source>
        <translation>Font Name&lt;p&gt;&lt;small&gt;Select text font.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FontSizeToolTip</source>
        <translation>Font Size&lt;p&gt;&lt;small&gt;Select text size.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FontColorToolTip</source>
        <translation>Font Color&lt;p&gt;&lt;small&gt;Select text color.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>FormattingToolbar</source>
        <translation>Formatting Toolbar</translation>
    </message>
    <message>
        <source>IconToolbar</source>
        <translation>Icon Toolbar</translation>
    </message>
    <message>
        <source>IconGroup</source>
        <translation>Icon Group</translation>
    </message>
    <message>
        <source>IconSize</source>
        <translation>Icon Size</translation>
    </message>
    <message>
        <source>IconSelection</source>
        <translation>Icon Selection</translation>
    </message>
</context>
<context>
    <name>AbstractTextReader</name>
    <message>
        <source>ExportToTextFile</source>
        <translation>Export to Text File</translation>
    </message>
    <message>
        <source>ExportToPdfFile</source>
        <translation>Export to PDF File</translation>
    </message>
    <message>
        <source>PrintDialog</source>
        <translation>Print Dialog</translation>
    </message>
    <message>
        <source>ExportFailed</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>ExportFileName</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>TextTooLargeToShow</source>
        <translation>This text is larger than the %1 bytes the client opens, and is not shown.</translation>
    </message>
    <message>
        <source>ChainCutShort</source>
        <translation>The %1 earlier messages of this chain are not shown: the chain is longer than the %2 bytes the client shows at once.</translation>
    </message>
    <message>
        <source>TextTooLongToPrint</source>
        <translation>This text would take about %1 pages, and the client prints or exports at most %2 pages of this size at once. Nothing was printed or written.</translation>
    </message>
    <message>
        <source>CellTooLongToPrint</source>
        <translation>A table in this text holds a paragraph too long for the printer to lay out. Nothing was printed or written.</translation>
    </message>
    <message>
        <source>CellOverTooManyPagesToPrint</source>
        <translation>A table in this text holds more paragraphs over more pages than the printer can draw in good time. Print a part of it. Nothing was printed or written.</translation>
    </message>
    <message>
        <source>TableCellsToPrint</source>
        <translation>This text holds more table cells than the printer can lay out in good time. Print a part of it. Nothing was printed or written.</translation>
    </message>
    <message>
        <source>LettersNoFontHasToPrint</source>
        <translation>This text holds more letters that no installed font has than the printer can lay out. Nothing was printed or written.</translation>
    </message>
    <message>
        <source>FontChangesToPrint</source>
        <translation>This text changes between fonts more often than the printer can lay out, at almost every word. Nothing was printed or written.</translation>
    </message>
    <message>
        <source>CostlyFontsToPrint</source>
        <translation>This text is set in fonts that take the printer too long to lay out at this length. Print a part of it, or set it in another font. Nothing was printed or written.</translation>
    </message>
    <message>
        <source>LineTooLongToPrint</source>
        <translation>This text holds a line too long for the printer to lay out. Nothing was printed or written.</translation>
    </message>
    <message>
        <source>MemoryShortToPrint</source>
        <translation>There is not enough memory to print or export this text, so it was not printed or written. Your text is as it was: close other windows or programs and try again.</translation>
    </message>
    <message>
        <source>NoPrinter</source>
        <translation>No printer was chosen, so nothing was printed. Set up a printer and try again.</translation>
    </message>
    <message>
        <source>PrintFailed</source>
        <translation>The printer %1 reported an error; the text may not have been printed.</translation>
    </message>
    <message>
        <source>PagesPastTheEnd</source>
        <translation>The text ends on page %3 on this paper, so pages %1 to %2 cannot be printed. Nothing was printed.</translation>
    </message>
    <message>
        <source>SimplifiedNotCopied</source>
        <translation>This text was simplified to be shown, so a part of it as shown is not the text as it was written. Nothing was copied.</translation>
    </message>
    <message>
        <source>SimplifiedNotPrinted</source>
        <translation>This text was simplified to be shown: it is printed or exported to a PDF file only as it was written, and that is past what the client can lay out. Nothing was printed or written.</translation>
    </message>
    <message>
        <source>SimplifiedNotWritten</source>
        <translation>A message in this text was simplified to be shown: the text is written to a file only as its messages were written, which this view does not hold. Nothing was written.</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>NotARegularFile</source>
        <translation>This name belongs to a folder, a pipe, a device or a socket; only a regular file can be written.</translation>
    </message>
    <message>
        <source>FileNotWhole</source>
        <translation>The file was not written to its end.</translation>
    </message>
    <message>
        <source>LinksLeadRoundInACircle</source>
        <translation>The links from this name lead round in a circle, or too far to follow; no file can be written there.</translation>
    </message>
    <message>
        <source>FolderTakesNoFile</source>
        <translation>The folder %1 takes no new file: %2.</translation>
    </message>
    <message>
        <source>WrittenInPart</source>
        <translation>%1. The file was being written over in place, and may now hold only part of the text.</translation>
    </message>
</context>
<context>
    <name>AbstractTextEditor</name>
    <message>
        <source>SetColumnWidthDialogTitle</source>
        <translation>Set Column Width</translation>
    </message>
</context>
<context>
    <name>TextEditor</name>
    <message>
        <source>SelectPicture</source>
        <translation>Select Picture</translation>
    </message>
    <message>
        <source>PictureFiles</source>
        <translation>Picture Files (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm *.svg *.BMP *.GIF *.JPG *.JPEG *.PNG *.PBM *.PGM *.PPM *.TIFF *.XBM *.XPM *.SVG)</translation>
    </message>
</context>
<context>
    <name>DocumentBrowserView</name>
    <message>
        <source>FolderTooLargeToList</source>
        <translation>The folder %1 could not be listed: what it holds comes to %2, more than this computer can hold at once.</translation>
    </message>
    <message>
        <source>DocumentBrowserWindowTitle</source>
        <translation>Document Browser</translation>
    </message>
    <message>
        <source>NewFolder</source>
        <translation>Folder...</translation>
    </message>
    <message>
        <source>NewDocument</source>
        <translation>Document...</translation>
    </message>
    <message>
        <source>OpenItem</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>CopyItem</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>PasteItem</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>DeleteItem</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>RenameItem</source>
        <translation>Rename...</translation>
    </message>
    <message>
        <source>RedescribeItem</source>
        <translation>Redescribe...</translation>
    </message>
    <message>
        <source>OpenItemKeyring</source>
        <translation>Open Keyring...</translation>
    </message>
    <message>
        <source>FolderDocumentSearchItem</source>
        <translation>Search...</translation>
    </message>
    <message>
        <source>NewFolderStatusTip</source>
        <translation>Create a new folder.</translation>
    </message>
    <message>
        <source>NewDocumentStatusTip</source>
        <translation>Create a new document.</translation>
    </message>
    <message>
        <source>OpenItemStatusTip</source>
        <translation>Open the selected item.</translation>
    </message>
    <message>
        <source>CloseStatusTip</source>
        <translation>Close this window.</translation>
    </message>
    <message>
        <source>CopyItemStatusTip</source>
        <translation>Copy the selected item to the clipboard.</translation>
    </message>
    <message>
        <source>PasteItemStatusTip</source>
        <translation>Paste an item from the clipboard.</translation>
    </message>
    <message>
        <source>DeleteItemStatusTip</source>
        <translation>Delete the selected item.</translation>
    </message>
    <message>
        <source>RenameItemStatusTip</source>
        <translation>Rename the selected item.</translation>
    </message>
    <message>
        <source>RedescribeItemStatusTip</source>
        <translation>Redescribe the selected item.</translation>
    </message>
    <message>
        <source>OpenItemKeyringStatusTip</source>
        <translation>Open the keyring of the selected item.</translation>
    </message>
    <message>
        <source>FolderDocumentSearchStatusTip</source>
        <translation>Search the folder for documents matching your criteria.</translation>
    </message>
    <message>
        <source>NewFolderToolTip</source>
        <translation>New Folder&lt;p&gt;&lt;small&gt;Create a new folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewDocumentToolTip</source>
        <translation>New Document&lt;p&gt;&lt;small&gt;Create a new document.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>CopyItemToolTip</source>
        <translation>Copy Item&lt;p&gt;&lt;small&gt;Copy the selected item to the clipboard.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>PasteItemToolTip</source>
        <translation>Paste Item&lt;p&gt;&lt;small&gt;Paste an item from the clipboard.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteItemToolTip</source>
        <translation>Delete Item&lt;p&gt;&lt;small&gt;Delete the selected item.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RenameItemToolTip</source>
        <translation>Rename Item&lt;p&gt;&lt;small&gt;Rename the selected item.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RedescribeItemToolTip</source>
        <translation>Redescribe Item&lt;p&gt;&lt;small&gt;Redescribe the selected item.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>OpenItemKeyringToolTip</source>
        <translation>Open Item Keyring&lt;p&gt;&lt;small&gt;Open the keyring of the selected item.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FolderDocumentSearchToolTip</source>
        <translation>Folder Document Search&lt;p&gt;&lt;small&gt;Search the folder for documents matching your criteria.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FolderNameIsEmptyWarning</source>
        <translation>Please enter a folder name.</translation>
    </message>
    <message>
        <source>DocumentNameIsEmptyWarning</source>
        <translation>Please enter a document name.</translation>
    </message>
    <message>
        <source>DeleteFolderWindowTitle</source>
        <translation>Delete Folder</translation>
    </message>
    <message>
        <source>DeleteFolderConfirmation</source>
        <translation>Are you sure you want to delete this folder?</translation>
    </message>
    <message>
        <source>DeleteDocumentWindowTitle</source>
        <translation>Delete Document</translation>
    </message>
    <message>
        <source>DeleteDocumentConfirmation</source>
        <translation>Are you sure you want to delete this document?</translation>
    </message>
    <message>
        <source>RenameFolderDialogWindowTitle</source>
        <translation>Rename Folder</translation>
    </message>
    <message>
        <source>NewFolderName:</source>
        <translation>New folder name:</translation>
    </message>
    <message>
        <source>RenameFolder</source>
        <translation>Rename Folder</translation>
    </message>
    <message>
        <source>RedescribeFolderDialogWindowTitle</source>
        <translation>Redescribe Folder</translation>
    </message>
    <message>
        <source>NewFolderDescription:</source>
        <translation>New folder description:</translation>
    </message>
    <message>
        <source>RedescribeFolder</source>
        <translation>Redescribe Folder</translation>
    </message>
    <message>
        <source>FolderDescriptionIsEmptyWarning</source>
        <translation>Folder description is empty!</translation>
    </message>
    <message>
        <source>RenameDocumentDialogWindowTitle</source>
        <translation>Rename Document</translation>
    </message>
    <message>
        <source>NewDocumentName:</source>
        <translation>New document name:</translation>
    </message>
    <message>
        <source>RenameDocument</source>
        <translation>Rename Document</translation>
    </message>
    <message>
        <source>RedescribeDocumentDialogWindowTitle</source>
        <translation>Redescribe Document</translation>
    </message>
    <message>
        <source>NewDocumentDescription:</source>
        <translation>New document description:</translation>
    </message>
    <message>
        <source>RedescribeDocument</source>
        <translation>Redescribte Document</translation>
    </message>
    <message>
        <source>DocumentDescriptionIsEmptyWarning</source>
        <translation>Document description is empty!</translation>
    </message>
    <message>
        <source>DocumentDoesNotExist</source>
        <translation>Document does not exist.</translation>
    </message>
    <message>
        <source>FolderAlreadyExists</source>
        <translation>A folder named '%1' already exists.</translation>
    </message>
    <message>
        <source>DocumentAlreadyExists</source>
        <translation>A document named '%1' already exists.</translation>
    </message>
    <message>
        <source>CannotDeleteNonEmptyFolder</source>
        <translation>You cannot delete a non-empty folder.</translation>
    </message>
</context>
<context>
    <name>MainPaneListWidget</name>
    <message>
        <source>OpenItemKeyring</source>
        <translation>Open Keyring...</translation>
    </message>
    <message>
        <source>KeyViewPermissionDenied</source>
        <translation>View Permission Denied</translation>
    </message>
    <message>
        <source>KeyInactive</source>
        <translation>Key Inactive</translation>
    </message>
</context>
<context>
    <name>CreateFolderDialog</name>
    <message>
        <source>CreateFolderDialogWindowTitle</source>
        <translation>Create Folder</translation>
    </message>
    <message>
        <source>FolderName:</source>
        <translation>Folder name:</translation>
    </message>
    <message>
        <source>FolderDescription:</source>
        <translation>Folder description:</translation>
    </message>
</context>
<context>
    <name>CreateDocumentDialog</name>
    <message>
        <source>CreateDocumentDialogWindowTitle</source>
        <translation>Create Document</translation>
    </message>
    <message>
        <source>DocumentName:</source>
        <translation>Document name:</translation>
    </message>
    <message>
        <source>DocumentDescription:</source>
        <translation>Document description:</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>FindWhat</source>
        <translation>Find what:</translation>
    </message>
    <message>
        <source>SearchForward</source>
        <translation>Search forward</translation>
    </message>
    <message>
        <source>SearchBackward</source>
        <translation>Search backward</translation>
    </message>
    <message>
        <source>CaseSensitive</source>
        <translation>Case sensitive</translation>
    </message>
    <message>
        <source>CaseInsensitive</source>
        <translation>Case insensitive</translation>
    </message>
    <message>
        <source>MatchOnlyCompleteWords</source>
        <translation>Match only complete words</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>FindDialogWindowTitle</source>
        <translation>Find Text</translation>
    </message>
</context>
<context>
    <name>ReplaceDialog</name>
    <message>
        <source>ReplaceWith</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace...</translation>
    </message>
    <message>
        <source>ReplaceAll</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>ReplaceDialogWindowTitle</source>
        <translation>Find and Replace Text</translation>
    </message>
</context>
<context>
    <name>InsertTableDialog</name>
    <message>
        <source>InsertTableDialogTitle</source>
        <translation>Insert Table</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>CellPadding</source>
        <translation>Cell padding:</translation>
    </message>
    <message>
        <source>CellSpacing</source>
        <translation>Cell spacing:</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>ColumnWidths</source>
        <translation>Column widths</translation>
    </message>
</context>
<context>
    <name>SpellCheckerDialog</name>
    <message>
        <source>SpellCheckerDialogWindowTitle</source>
        <translation>Spell Checker</translation>
    </message>
    <message>
        <source>AddToDictionary</source>
        <translation>Add to Dictionary</translation>
    </message>
    <message>
        <source>SpellCheckComplete</source>
        <translation>The spell check is complete.</translation>
    </message>
</context>
<context>
    <name>SelectDocumentKeyPermissionsWizardPage</name>
    <message>
        <source>SelectDocumentKeyPermissionsWizardPageTitle</source>
        <translation>Select Permissions</translation>
    </message>
    <message>
        <source>SelectDocumentKeyPermissionsWizardPageSubTitle</source>
        <translation>Please select the permissions that will be granted by this key.</translation>
    </message>
</context>
<context>
    <name>SelectFolderKeyPermissionsWizardPage</name>
    <message>
        <source>SelectFolderKeyPermissionsWizardPageTitle</source>
        <translation>Select Permissions</translation>
    </message>
    <message>
        <source>SelectFolderKeyPermissionsWizardPageSubTitle</source>
        <translation>Please select the permissions that will be granted by this key.</translation>
    </message>
    <message>
        <source>PermissionViewFolderContents</source>
        <translation>Allow the contents of the folder to be viewed</translation>
    </message>
    <message>
        <source>PermissionSearchFolderContents</source>
        <translation>Allow the contents of the folder to be searched</translation>
    </message>
</context>
<context>
    <name>SelectActiveStatusWizardPage</name>
    <message>
        <source>SelectActiveStatusWizardPageTitle</source>
        <translation>Select Active Status</translation>
    </message>
    <message>
        <source>SelectActiveStatusWizardPageSubTitle</source>
        <translation>Please enable or disable the active status of this key.</translation>
    </message>
    <message>
        <source>ActiveStatus</source>
        <translation>Enable active status</translation>
    </message>
</context>
<context>
    <name>SelectActiveMonthsWizardPage</name>
    <message>
        <source>SelectActiveMonthsWizardPageTitle</source>
        <translation>Select Active Months</translation>
    </message>
    <message>
        <source>SelectActiveMonthsWizardPageSubTitle</source>
        <translation>Please select the months of the year during which this key will be active.</translation>
    </message>
    <message>
        <source>ActiveMonths</source>
        <translation>Active months</translation>
    </message>
</context>
<context>
    <name>SelectActiveDaysWizardPage</name>
    <message>
        <source>SelectActiveDaysWizardPageTitle</source>
        <translation>Select Active Days</translation>
    </message>
    <message>
        <source>SelectActiveDaysWizardPageSubTitle</source>
        <translation>Please select the days on which this key will be active.</translation>
    </message>
    <message>
        <source>ActiveDays</source>
        <translation>Active days</translation>
    </message>
</context>
<context>
    <name>SelectActiveHoursWizardPage</name>
    <message>
        <source>SelectActiveHoursWizardPageTitle</source>
        <translation>Select Active Hours</translation>
    </message>
    <message>
        <source>SelectActiveHoursWizardPageSubTitle</source>
        <translation>Please select the hours of the day during which this key will be active.</translation>
    </message>
    <message>
        <source>UnrestrictedHours</source>
        <translation>Unrestricted hours</translation>
    </message>
    <message>
        <source>RestrictedHours</source>
        <translation>Restricted hours</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region:</translation>
    </message>
    <message>
        <source>TableFilterGroupBoxTitle</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>FilterTableByContinent</source>
        <translation>By continent</translation>
    </message>
    <message>
        <source>FilterTableByTimezone</source>
        <translation>By time zone</translation>
    </message>
    <message>
        <source>STZ</source>
        <translation>STZ</translation>
    </message>
    <message>
        <source>DTZ</source>
        <translation>DTZ</translation>
    </message>
    <message>
        <source>ActiveHours</source>
        <translation>Active Hours</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>DSTNotObserved</source>
        <translation>Daylight Saving Time not observed</translation>
    </message>
</context>
<context>
    <name>SelectSessionDurationWizardPage</name>
    <message>
        <source>SelectSessionDurationWizardPageTitle</source>
        <translation>Select Session Duration</translation>
    </message>
    <message>
        <source>SelectSessionDurationWizardPageSubTitle</source>
        <translation>Please select the session duration that will be associated with this key.</translation>
    </message>
    <message>
        <source>UnrestrictedDuration</source>
        <translation>Unrestricted duration</translation>
    </message>
    <message>
        <source>RestrictedDuration</source>
        <translation>Restricted duration</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Units:</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Hours</translation>
    </message>
</context>
<context>
    <name>SelectExpirationDateWizardPage</name>
    <message>
        <source>SelectExpirationDateWizardPageTitle</source>
        <translation>Select Expiration Date</translation>
    </message>
    <message>
        <source>SelectExpirationDateWizardPageSubTitle</source>
        <translation>Please select the expiration date of this key.</translation>
    </message>
    <message>
        <source>OneWeekExpirationDate</source>
        <translation>1 Week</translation>
    </message>
    <message>
        <source>TwoWeeksExpirationDate</source>
        <translation>2 Weeks</translation>
    </message>
    <message>
        <source>OneMonthExpirationDate</source>
        <translation>1 Month</translation>
    </message>
    <message>
        <source>ThreeMonthsExpirationDate</source>
        <translation>3 Months</translation>
    </message>
    <message>
        <source>SixMonthsExpirationDate</source>
        <translation>6 Months</translation>
    </message>
    <message>
        <source>NineMonthsExpirationDate</source>
        <translation>9 Months</translation>
    </message>
    <message>
        <source>OneYearExpirationDate</source>
        <translation>1 Year</translation>
    </message>
    <message>
        <source>TwoYearsExpirationDate</source>
        <translation>2 Years</translation>
    </message>
    <message>
        <source>ThreeYearsExpirationDate</source>
        <translation>3 Years</translation>
    </message>
    <message>
        <source>FourYearsExpirationDate</source>
        <translation>4 Years</translation>
    </message>
    <message>
        <source>FiveYearsExpirationDate</source>
        <translation>5 Years</translation>
    </message>
    <message>
        <source>TenYearsExpirationDate</source>
        <translation>10 Years</translation>
    </message>
    <message>
        <source>SelectExpirationDate</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>SelectPasscodeWizardPage</name>
    <message>
        <source>SelectPasscodeWizardPageTitle</source>
        <translation>Select Passcode</translation>
    </message>
    <message>
        <source>SelectPasscodeWizardPageSubTitle</source>
        <translation>Select the passcode that will be associated with this key.</translation>
    </message>
    <message>
        <source>NoPasscode</source>
        <translation>I do not want to associate a passcode with this key</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>I want to associate a passcode with this key</translation>
    </message>
    <message>
        <source>EnterPasscode</source>
        <translation>Please enter a passcode.</translation>
    </message>
    <message>
        <source>ValidatingPasscode</source>
        <translation>Validating the entered passcode...</translation>
    </message>
    <message>
        <source>ReenterPasscode</source>
        <translation>Please re-enter the passcode.</translation>
    </message>
    <message>
        <source>ValidatingReenteredPasscode</source>
        <translation>Validating the re-entered passcode...</translation>
    </message>
    <message>
        <source>PasscodeHasBeenEntered</source>
        <translation>A passcode has been successfully validated and associated with the key.</translation>
    </message>
    <message>
        <source>PasscodeCannotBeEmptyWarning</source>
        <translation>A passcode cannot be empty.</translation>
    </message>
    <message>
        <source>PasscodesDoNotMatchWarning</source>
        <translation>The passcodes you entered do not match.</translation>
    </message>
</context>
<context>
    <name>SelectRevisionWizardPage</name>
    <message>
        <source>SelectRevisionWizardPageTitle</source>
        <translation>Select Revision</translation>
    </message>
    <message>
        <source>SelectRevisionWizardPageSubTitle</source>
        <translation>This wizard will guide you through the selection of the revision to be associated with the document key.</translation>
    </message>
    <message>
        <source>CurrentRevision</source>
        <translation>Current Revision</translation>
    </message>
    <message>
        <source>PreviousRevision</source>
        <translation>Previous Revision</translation>
    </message>
</context>
<context>
    <name>SetActiveHoursWizard</name>
    <message>
        <source>SetActiveHoursWizardTitle</source>
        <translation>Set Active Hours Wizard</translation>
    </message>
</context>
<context>
    <name>SetExpirationDateWizard</name>
    <message>
        <source>SetExpirationDateWizardTitle</source>
        <translation>Set Expiration Date Wizard</translation>
    </message>
</context>
<context>
    <name>SetPasscodeWizard</name>
    <message>
        <source>SetPasscodeWizardTitle</source>
        <translation>Set Passcode Wizard</translation>
    </message>
</context>
<context>
    <name>SetRevisionWizard</name>
    <message>
        <source>SetRevisionWizardTitle</source>
        <translation>Set Revision Wizard</translation>
    </message>
</context>
<context>
    <name>SetSessionDurationWizard</name>
    <message>
        <source>SetSessionDurationWizardTitle</source>
        <translation>Set Session Duration Wizard</translation>
    </message>
</context>
<context>
    <name>SetActiveHoursIntroductionWizardPage</name>
    <message>
        <source>SetActiveHoursIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>SetActiveHoursIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through setting the active hours of a key.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>This wizard allows you to select the hours of the day during which %1 will have access to &apos;%2&apos; and its contents.</translation>
    </message>
</context>
<context>
    <name>SetExpirationDateIntroductionWizardPage</name>
    <message>
        <source>SetExpirationDateIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>SetExpirationDateIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through setting the expiration date of a key.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>This wizard allows you to set or modify the expiration date of the key that grants %1 access to &apos;%2&apos; and its contents.</translation>
    </message>
</context>
<context>
    <name>SetPasscodeIntroductionWizardPage</name>
    <message>
        <source>SetPasscodeIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>SetPasscodeIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through setting the passcode of a key.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>This wizard allows you to set or modify the passcode of the key that grants %1 access to &apos;%2&apos; and its contents.</translation>
    </message>
</context>
<context>
    <name>SetRevisionIntroductionWizardPage</name>
    <message>
        <source>SetRevisionIntroductionWizardPageTitle</source>
        <translation>Set Document Revision</translation>
    </message>
    <message>
        <source>SetRevisionIntroductionWizardPageSubTitle</source>
        <translation>This wizard will allow you to select the document revision to be associated with the document key.</translation>
    </message>
    <message>
        <source>SetRevisionIntroductionWizardPageText</source>
        <translation>This wizard will allow you to select which revision of the document (%1) you want to associate with the document key created for the user (%2). &lt;em&gt;This determines which revision of the document the user is allowed to view.&lt;/em&gt; You can select either the &lt;em&gt;current&lt;/em&gt; revision of the document or a &lt;em&gt;previous&lt;/em&gt; revision of the document.</translation>
    </message>
</context>
<context>
    <name>SetSessionDurationIntroductionWizardPage</name>
    <message>
        <source>SetSessionDurationIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>SetSessionDurationIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through setting the session duration of a key.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>This wizard allows you to set the session duration of the key that grants %1 access to &apos;%2&apos; and its contents.</translation>
    </message>
</context>
<context>
    <name>SetActiveHoursConfirmationWizardPage</name>
    <message>
        <source>SetActiveHoursConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>SetActiveHoursConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>RestrictedHours</source>
        <translation>The key that grants %2 access to &apos;%1&apos; will be active from %3 to %4.</translation>
    </message>
    <message>
        <source>NoRestrictedHours</source>
        <translation>The key that grants %2 access to &apos;%1&apos; will not have restricted hours.</translation>
    </message>
    <message>
        <source>EmptyRestrictedHours</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The key that grants %2 access to &apos;%1&apos; cannot be active from %3 to %4: the active hours must end after they begin.&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>SetExpirationDateConfirmationWizardPage</name>
    <message>
        <source>SetExpirationDateConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>SetExpirationDateConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>Translation0</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The expiration date of the key will be %1, today.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Translation1</source>
        <translation>The expiration date of the key will be %1, tommorrow.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationN</source>
        <translation>The expiration date of the key will be %1, in %2 days.&lt;br /&gt;</translation>
    </message>
</context>
<context>
    <name>SetPasscodeConfirmationWizardPage</name>
    <message>
        <source>SetPasscodeConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>SetPasscodeConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>NoPasscode</source>
        <translation>No passcode will be set for the key that grants %2 access to &apos;%1&apos; and its contents.</translation>
    </message>
    <message>
        <source>ValidPasscode</source>
        <translation>A valid passcode has been selected and will be set for the key that grants %2 access to &apos;%1&apos; and its contents.</translation>
    </message>
    <message>
        <source>InvalidPasscode</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;An invalid passcode has been selected for the key that grants %2 access to &apos;%1&apos; and its contents.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
</context>
<context>
    <name>SetRevisionConfirmationWizardPage</name>
    <message>
        <source>SetRevisionConfirmationWizardPageTitle</source>
        <translation>Set Revision</translation>
    </message>
    <message>
        <source>SetRevisionConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>CurrentRevision</source>
        <translation>You have selected the current (i.e. latest) revision of the document.</translation>
    </message>
    <message>
        <source>PreviousRevision</source>
        <translation>You have selected a previous (%1) revision of the document.</translation>
    </message>
</context>
<context>
    <name>SetSessionDurationConfirmationWizardPage</name>
    <message>
        <source>SetSessionDurationConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>SetSessionDurationConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>RestrictedDuration</source>
        <translation>The session duration of the key that grants %2 access to &apos;%1&apos; and its contents will be set to %3 %4.</translation>
    </message>
    <message>
        <source>NoRestrictedDuration</source>
        <translation>The session duration of the key that grants %2 access to &apos;%1&apos; and its contents will not be set.</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
</context>
<context>
    <name>KeyUserWizardPage</name>
    <message>
        <source>KeyHoldersLookUpFailed</source>
        <translation>The users who already hold a key could not be looked up. Users who already hold one may be offered.</translation>
    </message>
</context>
<context>
    <name>SelectDocumentKeyUserWizardPage</name>
    <message>
        <source>SelectDocumentKeyUserWizardPageTitle</source>
        <translation>Select User</translation>
    </message>
    <message>
        <source>SelectDocumentKeyUserWizardPageSubTitle</source>
        <translation>Please select the users for whom a copy of the document key is to be created.</translation>
    </message>
</context>
<context>
    <name>SelectFolderKeyUserWizardPage</name>
    <message>
        <source>SelectFolderKeyUserWizardPageTitle</source>
        <translation>Select User</translation>
    </message>
    <message>
        <source>SelectFolderKeyUserWizardPageSubTitle</source>
        <translation>Please select the users for whom a copy of the folder key is to be created.</translation>
    </message>
</context>
<context>
    <name>CreateDocumentKeyWizard</name>
    <message>
        <source>CreateDocumentKeyWizardTitle</source>
        <translation>Create Document Key Wizard</translation>
    </message>
</context>
<context>
    <name>CreateDocumentKeyIntroductionWizardPage</name>
    <message>
        <source>CreateDocumentKeyIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>CreateDocumentKeyIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through the creation of a document key.</translation>
    </message>
</context>
<context>
    <name>CreateDocumentKeyConfirmationWizardPage</name>
    <message>
        <source>CreateDocumentKeyConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>CreateDocumentKeyConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>TranslationA</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The document key does not have any permissions associated with it.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationB</source>
        <translation>The document key will have the following permissions associated with it: &lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationD</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The document key will not have an active status.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationE</source>
        <translation>The document key will have an active status.&lt;br /&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationF</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The document key will not be active during any months.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationG</source>
        <translation>The document key will be active during the following months:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationH</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The document key will not be active on any days.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationI</source>
        <translation>The document key will be active on the following days:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationJ</source>
        <translation>The document key will not be restricted to a time interval during the day.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationK</source>
        <translation>The document key will be active during the time interval from %1 to %2.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationN</source>
        <translation>The document key will not have a session duration associated with it.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationO</source>
        <translation>The document key will have a session duration of %1 %2.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationQ</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The document key&apos;s expiration date will be %1, today.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationR</source>
        <translation>The document key&apos;s expiration date will be %1, tommorrow.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationS</source>
        <translation>The document key&apos;s expiration date will be %1, in %2 days.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationT</source>
        <translation>The document key will not have a passcode.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationU</source>
        <translation>The document key has a passcode that has been entered and validated.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationV</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;No users have been selected.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationW</source>
        <translation>A document key with these selections will be created for each of the following users:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationX</source>
        <translation>The document key will access revision &lt;u&gt;%1&lt;/u&gt; of the document.&lt;br /&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>TranslationY</source>
        <translation>The document key will access the current revision of the document.&lt;br /&gt;&lt;br/&gt;</translation>
    </message>
</context>
<context>
    <name>CreateFolderKeyWizard</name>
    <message>
        <source>CreateFolderKeyWizardTitle</source>
        <translation>Create Folder Key Wizard</translation>
    </message>
</context>
<context>
    <name>CreateFolderKeyIntroductionWizardPage</name>
    <message>
        <source>CreateFolderKeyIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>CreateFolderKeyIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through the creation of a folder key.</translation>
    </message>
</context>
<context>
    <name>CreateFolderKeyConfirmationWizardPage</name>
    <message>
        <source>CreateFolderKeyConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>CreateFolderKeyConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>TranslationA</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The folder key does not have any permissions associated with it.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationB</source>
        <translation>The folder key will have the following permissions associated with it:&lt;ul&gt;%1&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>TranslationC</source>
        <translation>&lt;li&gt;Allow the contents of the folder to be viewed&lt;/li&gt;</translation>
    </message>
    <message>
        <source>TranslationX</source>
        <translation>&lt;li&gt;Allow the contents of the folder to be searched&lt;/li&gt;</translation>
    </message>
    <message>
        <source>TranslationD</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The folder key will not have an active status.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationE</source>
        <translation>The folder key will have an active status.&lt;br /&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationF</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The folder key will not be active during any months.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationG</source>
        <translation>The folder key will be active during the following months:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationH</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The folder key will not be active on any days.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationI</source>
        <translation>The folder key will be active on the following days:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationJ</source>
        <translation>The folder key will not be restricted to a time interval during the day.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationK</source>
        <translation>The folder key will be active during the time interval from %1 to %2.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationN</source>
        <translation>The folder key will not have a session duration associated with it.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationO</source>
        <translation>The folder key will have a session duration of %1 %2.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationQ</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;The folder key&apos;s expiration date will be %1, today.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationR</source>
        <translation>The folder key&apos;s expiration date will be %1, tommorrow.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationS</source>
        <translation>The folder key&apos;s expiration date will be %1, in %2 days.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationT</source>
        <translation>The folder key will not have a passcode.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationU</source>
        <translation>The folder key has a passcode that has been entered and validated.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationV</source>
        <translation>&lt;FONT COLOR=&quot;RED&quot;&gt;No users have been selected.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationW</source>
        <translation>A folder key with these selections will be created for each of the following users:&lt;ul&gt;</translation>
    </message>
</context>
<context>
    <name>AbstractSearchDialog</name>
    <message>
        <source>SearchFailedWarning</source>
        <translation>The search could not be completed. Please try again later.</translation>
    </message>
    <message>
        <source>SearchFailedInPlace</source>
        <translation>The search could not be completed.</translation>
    </message>
</context>
<context>
    <name>DocumentSearchDialog</name>
    <message>
        <source>DocumentName</source>
        <translation>Document Name</translation>
    </message>
</context>
<context>
    <name>FolderDocumentSearchDialog</name>
    <message>
        <source>SearchSubfolders</source>
        <translation>Search subfolders</translation>
    </message>
    <message>
        <source>WindowTitle</source>
        <translation>Search for Documents in &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>FolderKeyDocumentSearchDialog</name>
    <message>
        <source>SearchSubfolders</source>
        <translation>Search subfolders</translation>
    </message>
    <message>
        <source>WindowTitle</source>
        <translation>Search for Documents in &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>MessageSearchDialog</name>
    <message>
        <source>WindowTitle</source>
        <translation>Search for Messages</translation>
    </message>
    <message>
        <source>MessageFrom</source>
        <translation>Message From</translation>
    </message>
    <message>
        <source>MessageSubject</source>
        <translation>Message Subject</translation>
    </message>
    <message>
        <source>NoMessagesFound</source>
        <translation>No messages found.</translation>
    </message>
</context>
<context>
    <name>KeyringView</name>
    <message>
        <source>KeyGone</source>
        <translation>The key of %1 no longer exists on the server, so your changes to it were not saved.</translation>
    </message>
    <message>
        <source>KeyChangedSinceRead</source>
        <translation>The key of %1 was changed elsewhere since this window showed it, in conditions you changed too. Save your values over those? Your other changes are saved either way.</translation>
    </message>
</context>
<context>
    <name>DocumentKeyringView</name>
    <message>
        <source>New</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>NewStatusTip</source>
        <translation>Create a new key for a user.</translation>
    </message>
    <message>
        <source>NewToolTip</source>
        <translation>New Key&lt;p&gt;&lt;small&gt;Create a new key for a user.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SetRevision</source>
        <translation>Set Revision...</translation>
    </message>
    <message>
        <source>SetRevisionStatusTip</source>
        <translation>Set Revision.</translation>
    </message>
    <message>
        <source>SetRevisionToolTip</source>
        <translation>Set Revision&lt;p&gt;&lt;small&gt;Set the document revision associated with the document key (leave blank to associate the document key with the current revision of the document).&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteDocumentKeyConfirmationWindowTitle</source>
        <translation>Delete Document Key Confirmation</translation>
    </message>
    <message>
        <source>DeleteDocumentKeyConfirmation</source>
        <translation>Delete document key for %1?</translation>
    </message>
</context>
<context>
    <name>FolderKeyringView</name>
    <message>
        <source>New</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>NewStatusTip</source>
        <translation>Create a new key for a user.</translation>
    </message>
    <message>
        <source>NewToolTip</source>
        <translation>New Key&lt;p&gt;&lt;small&gt;Create a new key for a user.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteFolderKeyConfirmationWindowTitle</source>
        <translation>Delete Folder Key Confirmation</translation>
    </message>
    <message>
        <source>DeleteFolderKeyConfirmation</source>
        <translation>Delete folder key for %1?</translation>
    </message>
</context>
<context>
    <name>DocumentKeysView</name>
    <message>
        <source>DocumentKeysViewTitle</source>
        <translation>My Document Keyring</translation>
    </message>
    <message>
        <source>OpenDocument</source>
        <translation>Open Document...</translation>
    </message>
    <message>
        <source>OpenDocumentStatusTip</source>
        <translation>Open the document associated with the document key.</translation>
    </message>
    <message>
        <source>OpenDocumentToolTip</source>
        <translation>Open Document&lt;p&gt;&lt;small&gt;Open the document associated with the document key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RefreshStatusTip</source>
        <translation>Refresh the document keys.</translation>
    </message>
    <message>
        <source>RefreshToolTip</source>
        <translation>Refresh&lt;p&gt;&lt;small&gt;Refresh the document keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewMonthsStatusTip</source>
        <translation>View the months of the year during which the document keys are active.</translation>
    </message>
    <message>
        <source>ViewMonthsToolTip</source>
        <translation>View Months&lt;p&gt;&lt;small&gt;View the months of the year during which the document keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewDaysStatusTip</source>
        <translation>View the days of the week on which the document keys are active.</translation>
    </message>
    <message>
        <source>ViewDaysToolTip</source>
        <translation>View Days&lt;p&gt;&lt;small&gt;View the days of the week on which the document keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewPermissionsStatusTip</source>
        <translation>View the permissions of the document keys.</translation>
    </message>
    <message>
        <source>ViewPermissionsToolTip</source>
        <translation>View Permissions&lt;p&gt;&lt;small&gt;View the permissions of the document keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>FolderKeysView</name>
    <message>
        <source>FolderKeysViewTitle</source>
        <translation>My Folder Keyring</translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open Folder...</translation>
    </message>
    <message>
        <source>OpenFolderStatusTip</source>
        <translation>Open the folder associated with the folder key.</translation>
    </message>
    <message>
        <source>OpenFolderToolTip</source>
        <translation>Open Folder&lt;p&gt;&lt;small&gt;Open the folder associated with the folder key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewMonths</source>
        <translation>View Months</translation>
    </message>
    <message>
        <source>ViewDays</source>
        <translation>View Days</translation>
    </message>
    <message>
        <source>ViewPermissions</source>
        <translation>View Permissions</translation>
    </message>
    <message>
        <source>RefreshStatusTip</source>
        <translation>Refresh the folder keys.</translation>
    </message>
    <message>
        <source>RefreshToolTip</source>
        <translation>Refresh&lt;p&gt;&lt;small&gt;Refresh the folder keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewMonthsStatusTip</source>
        <translation>View the months of the year during which the folder keys are active.</translation>
    </message>
    <message>
        <source>ViewMonthsToolTip</source>
        <translation>View Months&lt;p&gt;&lt;small&gt;View the months of the year during which the folder keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewDaysStatusTip</source>
        <translation>View the days of the week on which the folder keys are active.</translation>
    </message>
    <message>
        <source>ViewDaysToolTip</source>
        <translation>View Days&lt;p&gt;&lt;small&gt;View the days of the week on which the folder keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewPermissionsStatusTip</source>
        <translation>View the permissions of the folder keys.</translation>
    </message>
    <message>
        <source>ViewPermissionsToolTip</source>
        <translation>View Permissions&lt;p&gt;&lt;small&gt;View the permissions of the folder keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>UserGroupBrowserView</name>
    <message>
        <source>UserGroupGone</source>
        <translation>The group %1 no longer exists on the server, so your changes were not saved.</translation>
    </message>
    <message>
        <source>UserGroupBrowserWindowTitle</source>
        <translation>My Groups</translation>
    </message>
    <message>
        <source>NewUserGroup</source>
        <translation>User Group...</translation>
    </message>
    <message>
        <source>NewUserGroupStatusTip</source>
        <translation>Create a new group</translation>
    </message>
    <message>
        <source>NewUserGroupToolTip</source>
        <translation>New Group&lt;p&gt;&lt;small&gt;Create a new group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewUser</source>
        <translation>User...</translation>
    </message>
    <message>
        <source>NewUserStatusTip</source>
        <translation>Add one or more users to the selected group</translation>
    </message>
    <message>
        <source>NewUserToolTip</source>
        <translation>Add User&lt;p&gt;&lt;small&gt;Add one or more users to the selected group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>EditUserGroup</source>
        <translation>User Group...</translation>
    </message>
    <message>
        <source>EditUserGroupStatusTip</source>
        <translation>Edit the properties of a group</translation>
    </message>
    <message>
        <source>EditUserGroupToolTip</source>
        <translation>Edit Group&lt;p&gt;&lt;small&gt;Edit the properties of the selected group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteUserGroup</source>
        <translation>Delete User Group...</translation>
    </message>
    <message>
        <source>DeleteUserGroupStatusTip</source>
        <translation>Delete the selected group</translation>
    </message>
    <message>
        <source>DeleteUserGroupToolTip</source>
        <translation>Delete Group&lt;p&gt;&lt;small&gt;Delete the selected group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteUser</source>
        <translation>Remove User...</translation>
    </message>
    <message>
        <source>DeleteUserStatusTip</source>
        <translation>Remove the selected user from the group</translation>
    </message>
    <message>
        <source>DeleteUserToolTip</source>
        <translation>Remove User&lt;p&gt;&lt;small&gt;Remove the selected user from the group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>UserGroupSidePaneTreeWidget</name>
    <message>
        <source>DeleteUserGroupWindowTitle</source>
        <translation>Delete User Group</translation>
    </message>
    <message>
        <source>DeleteUserGroupConfirmation</source>
        <translation>Are you sure you want to delete this user group?</translation>
    </message>
    <message>
        <source>NoUserGroupWarning</source>
        <translation>There are no user groups!</translation>
    </message>
    <message>
        <source>CreateUserGroupRequest</source>
        <translation>Please create a user group.</translation>
    </message>
    <message>
        <source>NoUserGroupSelectedWarning</source>
        <translation>No user group is selected!</translation>
    </message>
    <message>
        <source>SelectUserGroupRequest</source>
        <translation>Please select a user group.</translation>
    </message>
</context>
<context>
    <name>UserGroupMainPaneListWidget</name>
    <message>
        <source>DeleteGroupUserWindowTitle</source>
        <translation>Delete Group User</translation>
    </message>
    <message>
        <source>DeleteGroupUserConfirmation</source>
        <translation>Delete group user %1?</translation>
    </message>
</context>
<context>
    <name>MessageBrowserView</name>
    <message>
        <source>MessageBrowserWindowTitle</source>
        <translation>Message Browser</translation>
    </message>
    <message>
        <source>NewMessageFolder</source>
        <translation>Message Folder...</translation>
    </message>
    <message>
        <source>NewMessageFolderToolTip</source>
        <translation>New Message Folder&lt;p&gt;&lt;small&gt;Create a new message folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewMessage</source>
        <translation>Message...</translation>
    </message>
    <message>
        <source>NewMessageToolTip</source>
        <translation>New Message&lt;p&gt;&lt;small&gt;Create a new message.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>EditMessageFolder</source>
        <translation>Edit Message Folder...</translation>
    </message>
    <message>
        <source>EditMessageFolderToolTip</source>
        <translation>Edit Message Folder&lt;p&gt;&lt;small&gt;Edit the message folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>EditMessage</source>
        <translation>Edit Message...</translation>
    </message>
    <message>
        <source>EditMessageToolTip</source>
        <translation>Edit Message&lt;p&gt;&lt;small&gt;Edit the message.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteMessageFolder</source>
        <translation>Delete Message Folder...</translation>
    </message>
    <message>
        <source>DeleteMessageFolderToolTip</source>
        <translation>Delete Message Folder&lt;p&gt;&lt;small&gt;Delete the message folder and its contents.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteMessage</source>
        <translation>Delete Message...</translation>
    </message>
    <message>
        <source>DeleteMessageToolTip</source>
        <translation>Delete the message.</translation>
    </message>
    <message>
        <source>SearchMessages</source>
        <translation>Search Messages...</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>ViewRefreshStatusTip</source>
        <translation>Refresh the contents of the message browser.</translation>
    </message>
    <message>
        <source>ViewPermissionsStatusTip</source>
        <translation>View the permissions of the messages.</translation>
    </message>
    <message>
        <source>CloseStatusTip</source>
        <translation>Close this window.</translation>
    </message>
    <message>
        <source>NewMessageFolderInputDialog</source>
        <translation>New Message Folder</translation>
    </message>
    <message>
        <source>EditMessageFolderInputDialog</source>
        <translation>Edit Message Folder</translation>
    </message>
    <message>
        <source>MessageFolderName</source>
        <translation>Message folder name:</translation>
    </message>
    <message>
        <source>DeleteMessageFolderDialogTitle</source>
        <translation>Delete Message</translation>
    </message>
    <message>
        <source>DeleteMessageFolderDialogText</source>
        <translation>Are you sure you want to delete this folder?</translation>
    </message>
    <message>
        <source>DeleteMessageDialogTitle</source>
        <translation>Delete Message</translation>
    </message>
    <message>
        <source>DeleteMessageDialogText</source>
        <translation>Are you sure you want to delete this message?</translation>
    </message>
    <message>
        <source>SaveModifiedPermissionsConfirmationWindowTitle</source>
        <translation>Save Permissions</translation>
    </message>
    <message>
        <source>SaveModifiedPermissionsConfirmation</source>
        <translation>Save permissions?</translation>
    </message>
    <message>
        <source>CannotDeleteNonEmptyMessageFolder</source>
        <translation>You cannot delete a non-empty message folder.</translation>
    </message>
    <message>
        <source>CannotDeleteReferencedMessage</source>
        <translation>You cannot delete a referenced message.</translation>
    </message>
</context>
<context>
    <name>DocumentEditorOptionsDialog</name>
    <message>
        <source>DisplayCheckBox</source>
        <translation>Display by Default</translation>
    </message>
    <message>
        <source>LeftAreaRadioButton</source>
        <translation>Display in Left Area by Default</translation>
    </message>
    <message>
        <source>RightAreaRadioButton</source>
        <translation>Display in Right Area by Default</translation>
    </message>
    <message>
        <source>TopAreaRadioButton</source>
        <translation>Display in Top Area by Default</translation>
    </message>
    <message>
        <source>BottomAreaRadioButton</source>
        <translation>Display in Bottom Area by Default</translation>
    </message>
    <message>
        <source>BreakCheckBox</source>
        <translation>Add Tool Bar break</translation>
    </message>
    <message>
        <source>StandardToolBarGroupBoxTitle</source>
        <translation>Standard Tool Bar Options</translation>
    </message>
    <message>
        <source>FormattingToolBarGroupBoxTitle</source>
        <translation>Formatting Tool Bar Options</translation>
    </message>
    <message>
        <source>IconToolBarGroupBoxTitle</source>
        <translation>Icon Tool Bar Options</translation>
    </message>
    <message>
        <source>UrlAttachmentsDockWidgetGroupBoxTitle</source>
        <translation>URL Attachments Dock Widget Options</translation>
    </message>
    <message>
        <source>RevisionHistoryDockWidgetGroupBoxTitle</source>
        <translation>Revision History Dock Widget Options</translation>
    </message>
    <message>
        <source>DocumentEditorOptionsDialogWindowTitle</source>
        <translation>Document Editor Options</translation>
    </message>
</context>
<context>
    <name>DocumentEditorView</name>
    <message>
        <source>DocumentSavedElsewhere</source>
        <translation>%1 was saved elsewhere since this window showed it. Save your text over that version?</translation>
    </message>
    <message>
        <source>DocumentSavedOverElsewhere</source>
        <translation>Your text of %1 is saved. The version saved elsewhere stays among the document&apos;s revisions.</translation>
    </message>
    <message>
        <source>DocumentKeptElsewhereVersion</source>
        <translation>Nothing was saved: %1 keeps the version saved elsewhere. This window keeps your text, unsaved, for another try.</translation>
    </message>
    <message>
        <source>DocumentGone</source>
        <translation>%1 no longer exists on the server, so your text was not saved. This window keeps it.</translation>
    </message>
    <message>
        <source>ViewStandardToolBarStatusTip</source>
        <translation>View standard tool bar.</translation>
    </message>
    <message>
        <source>ViewFormattingToolBarStatusTip</source>
        <translation>View formatting tool bar.</translation>
    </message>
    <message>
        <source>ViewIconToolBarStatusTip</source>
        <translation>View icon tool bar.</translation>
    </message>
    <message>
        <source>ViewUrlAttachmentsDockWidgetStatusTip</source>
        <translation>View URL attachments to the document.</translation>
    </message>
    <message>
        <source>ViewRevisionHistoryDockWidgetStatusTip</source>
        <translation>View previous revisions of the document.</translation>
    </message>
    <message>
        <source>UrlAttachments</source>
        <translation>URL Attachments</translation>
    </message>
    <message>
        <source>for</source>
        <translation>for</translation>
    </message>
    <message>
        <source>RevisionHistory</source>
        <translation>Revision History</translation>
    </message>
    <message>
        <source>ApplyUpdatedOptions?</source>
        <translation>You have successfully updated the options. Do you want to apply the updated options immediately?</translation>
    </message>
    <message>
        <source>DocumentContainsExcessCharacters</source>
        <translation>The document contains %1 excess characters.&lt;br /&gt;Please delete at least %1 characters.</translation>
    </message>
    <message>
        <source>DoYouWantToSaveChangesYouMadeTo</source>
        <translation>Do you want to save changes you made to</translation>
    </message>
    <message>
        <source>QuestionMark</source>
        <translation>?</translation>
    </message>
    <message>
        <source>KeySessionEndedChangesKept</source>
        <translation>The key's session has ended, so the text can no longer be changed. The window stays open with your changes: save them again, or close the window and choose Discard to let them go. Opening the document again starts a new session where the key allows it.</translation>
    </message>
    <message>
        <source>KeySessionEndedTextTooLargeToSave</source>
        <translation>The key's session has ended, so the text can no longer be changed, and it is %1 characters over the limit, so it cannot be saved. Choose Discard to let your changes go. Opening the document again starts a new session where the key allows it.</translation>
    </message>
    <message>
        <source>KeySessionEndedTextTooLargeToSaveExport</source>
        <translation>The key's session has ended, so the text can no longer be changed, and it is %1 characters over the limit, so it cannot be saved. Choose Cancel to keep the window open and export the text, or Discard to let your changes go. Opening the document again starts a new session where the key allows it.</translation>
    </message>
    <message>
        <source>KeySessionEndedSaveOrDiscard</source>
        <translation>The key's session has ended, so the text can no longer be changed. Choose Save to store your changes, or Discard to let them go. Opening the document again starts a new session where the key allows it.</translation>
    </message>
    <message>
        <source>KeySessionEndedDiscardOnly</source>
        <translation>The key's session has ended, and the key does not let your changes be saved. Choose Discard to let them go. Opening the document again starts a new session where the key allows it.</translation>
    </message>
    <message>
        <source>KeySessionEndedKeptToSave</source>
        <translation>The key's session has ended, so the text can no longer be changed. Save your changes, or close the window and choose Discard to let them go. Opening the document again starts a new session where the key allows it.</translation>
    </message>
    <message>
        <source>KeySessionEndedKeptToExport</source>
        <translation>The key's session has ended, so the text can no longer be changed, and it is %1 characters over the limit, so it cannot be saved. Export the text, or close the window and choose Discard to let your changes go. Opening the document again starts a new session where the key allows it.</translation>
    </message>
    <message>
        <source>DeleteWebpageConfirmationWindowTitle</source>
        <translation>Delete Webpage Confirmation</translation>
    </message>
    <message>
        <source>DeleteWebpageConfirmation</source>
        <translation>Delete webpage (%1)?</translation>
    </message>
    <message>
        <source>revised</source>
        <translation>revised</translation>
    </message>
</context>
<context>
    <name>SessionDuration</name>
    <message>
        <source>SessionDurationEnded</source>
        <translation>Session Duration [ended]</translation>
    </message>
</context>
<context>
    <name>PictureDirectoriesDialog</name>
    <message>
        <source>PictureDirectoriesDialogTitle</source>
        <translation>Picture Directories</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>SelectPictureDirectory</source>
        <translation>Select Picture Directory</translation>
    </message>
    <message>
        <source>EditDirectoryDialogTitle</source>
        <translation>Edit Directory Name</translation>
    </message>
    <message>
        <source>EditDirectoryDialogLabel</source>
        <translation>Edit the name of the picture directory:</translation>
    </message>
    <message>
        <source>DirectoryDoesNotExistDialogTitle</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>DirectoryDoesNotExist</source>
        <translation>You have entered the name of a directory that does not currently exist.</translation>
    </message>
</context>
<context>
    <name>UserOptionsDialog</name>
    <message>
        <source>UserOptions</source>
        <translation>User Options</translation>
    </message>
    <message>
        <source>DocumentSharedNotifications</source>
        <translation>Notify me when a user shares a document with me</translation>
    </message>
    <message>
        <source>MessageReceivedNotifications</source>
        <translation>Notify me when a user shares a message with me</translation>
    </message>
    <message>
        <source>SetUserEmailAddress</source>
        <translation>Set...</translation>
    </message>
    <message>
        <source>NotificationsGroupBoxTitle</source>
        <translation>Email notifications</translation>
    </message>
    <message>
        <source>UserEmailAddressGroupBoxTitle</source>
        <translation>Email address for notifications and multi-factor authentication</translation>
    </message>
    <message>
        <source>MultiFactorAuthenticationGroupBoxTitle</source>
        <translation>Multi-factor authentication status and settings for your account</translation>
    </message>
    <message>
        <source>MultiFactorAuthenticationIsEnabledForYourAccount</source>
        <translation>Multi-factor authentication is enabled for your account</translation>
    </message>
    <message>
        <source>MultiFactorAuthenticationIsDisabledForYourAccount</source>
        <translation>Multi-factor authentication is disabled for your account</translation>
    </message>
    <message>
        <source>DisableMultiFactorAuthenticationForYourAccount</source>
        <translation>Disable multi-factor authentication for your account...</translation>
    </message>
    <message>
        <source>EnableMultiFactorAuthenticationForYourAccount</source>
        <translation>Enable multi-factor authentication for your account...</translation>
    </message>
    <message>
        <source>NewUserEmailAddressDialogWindowTitle</source>
        <translation>New Email Address</translation>
    </message>
    <message>
        <source>EnterNewUserEmailAddress</source>
        <translation>Please enter the new email address:</translation>
    </message>
    <message>
        <source>ConfirmNewUserEmailAddress</source>
        <translation>Please confirm the new email address:</translation>
    </message>
    <message>
        <source>UserEmailAddressResetAuthorizationCodeDialogTitle</source>
        <translation>Email Address Reset Authorization Code</translation>
    </message>
    <message>
        <source>UserEmailAddressResetAuthorizationCodeDialogLabel</source>
        <translation>Please enter the code you received on your &lt;em&gt; new &lt;/em&gt; email address:</translation>
    </message>
    <message>
        <source>InvalidUserEmailAddressResetAuthorizationCode</source>
        <translation>An invalid Email Address Reset Authorization Code has been entered.</translation>
    </message>
    <message>
        <source>SetUserEmailAddressErrUniqueViolation</source>
        <translation>The email address you entered is associated with another user.</translation>
    </message>
    <message>
        <source>EnableMultiFactorAuthenticationTitle</source>
        <translation>Enable Multi-Factor Authentication</translation>
    </message>
    <message>
        <source>ConfirmEnableMultiFactorAuthenticationText</source>
        <translation>&lt;p&gt;&lt;b&gt;Enabling Multi-Factor Authentication&lt;/b&gt;&lt;/p&gt;
&lt;p&gt;When you enable multi-factor authentication, please be aware of the following:&lt;/p&gt;
&lt;ul&gt;
&lt;li&gt;You will need an authorization code every time you sign in to your account.&lt;/li&gt;
&lt;li&gt;Authorization codes will be sent to the email address associated with your account.&lt;/li&gt;
&lt;li&gt;If you lose access to your email address, you will not be able to access your account.&lt;/li&gt;
&lt;li&gt;If you &lt;i&gt;do&lt;/i&gt; lose access to your email address, contact the Brindlex System Administrator.&lt;/li&gt;
&lt;/ul&gt;
&lt;p&gt;Click &lt;b&gt;Proceed&lt;/b&gt; to continue or &lt;b&gt;Cancel&lt;/b&gt; to quit.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>EnableMultiFactorAuthenticationAuthorizationCodeDialogTitle</source>
        <translation>Enable Multi-Factor Authentication Authorization Code</translation>
    </message>
    <message>
        <source>EnableMultiFactorAuthenticationAuthorizationCodeDialogLabel</source>
        <translation>Please enter the Enable Multi-Factor Authentication Authorization Code that was sent to your email address:</translation>
    </message>
    <message>
        <source>InvalidEnableMultiFactorAuthenticationAuthorizationCode</source>
        <translation>An invalid Enable Multi-Factor Authentication Authorization Code has been entered.</translation>
    </message>
    <message>
        <source>DisableMultiFactorAuthenticationTitle</source>
        <translation>Disable Multi-Factor Authentication Authorization Code</translation>
    </message>
    <message>
        <source>ConfirmDisableMultiFactorAuthenticationText</source>
        <translation>&lt;p&gt;&lt;b&gt;Disabling Multi-Factor Authentication&lt;/b&gt;&lt;/p&gt;
&lt;p&gt;When you disable multi-factor authentication, please be aware of the following:&lt;/p&gt;
&lt;ul&gt;
&lt;li&gt;An authorization code will not be required when you sign in to your account.&lt;/li&gt;
&lt;li&gt;Your account will no longer be protected by multi-factor authentication.&lt;/li&gt;
&lt;/ul&gt;
&lt;p&gt;Click &lt;b&gt;Proceed&lt;/b&gt; to continue or &lt;b&gt;Cancel&lt;/b&gt; to quit.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DisableMultiFactorAuthenticationAuthorizationCodeDialogTitle</source>
        <translation>Disable Multi-Factor Authentication Authorization Code</translation>
    </message>
    <message>
        <source>DisableMultiFactorAuthenticationAuthorizationCodeDialogLabel</source>
        <translation>Please enter the Disable Multi-Factor Authentication Authorization Code that was sent to your email address:</translation>
    </message>
    <message>
        <source>InvalidDisableMultiFactorAuthenticationAuthorizationCode</source>
        <translation>An invalid Disable Multi-Factor Authentication Authorization Code has been entered.</translation>
    </message>
    <message>
        <source>UserOptionsHaveBeenSet</source>
        <translation>Your user options have been set.</translation>
    </message>
    <message>
        <source>UserOptionsHaveNotBeenSet</source>
        <translation>Your user options cannot be set at this time.</translation>
    </message>
    <message>
        <source>AccountNotReturned</source>
        <translation>The server did not return your account, so your options could not be read. Please try again.</translation>
    </message>
</context>
<context>
    <name>ResetPasswordWizard</name>
    <message>
        <source>ResetPasswordWizardTitle</source>
        <translation>Reset Password Wizard</translation>
    </message>
</context>
<context>
    <name>ResetPasswordIntroductionWizardPage</name>
    <message>
        <source>ResetPasswordIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>ResetPasswordIntroductionWizardPageSubTitle</source>
        <translation>This wizard will allow you to reset your password.</translation>
    </message>
</context>
<context>
    <name>ResetPasswordAuthenticateWizardPage</name>
    <message>
        <source>ResetPasswordAuthenticateWizardPageTitle</source>
        <translation>Reset Password Authentication</translation>
    </message>
    <message>
        <source>ResetPasswordAuthenticateWizardPageSubTitle</source>
        <translation>Please enter your user name and current password in order to be authenticated.</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>CurrentPassword</source>
        <translation>Current password:</translation>
    </message>
    <message>
        <source>UserNameEmptyWarning</source>
        <translation>Your user name must be entered.</translation>
    </message>
    <message>
        <source>CurrentPasswordEmptyWarning</source>
        <translation>Your current password must be entered.</translation>
    </message>
    <message>
        <source>InvalidUserNameWarning</source>
        <translation>An invalid user name has been entered.</translation>
    </message>
    <message>
        <source>InvalidPasswordWarning</source>
        <translation>An invalid password has been entered.</translation>
    </message>
</context>
<context>
    <name>ResetPasswordReinitializeWizardPage</name>
    <message>
        <source>ResetPasswordReinitializeWizardPageTitle</source>
        <translation>Reset Password Settings</translation>
    </message>
    <message>
        <source>ResetPasswordReinitializeWizardPageSubTitle</source>
        <translation>Please enter and confirm your new password.</translation>
    </message>
    <message>
        <source>PasswordRequirements</source>
        <translation>Password requirements</translation>
    </message>
    <message>
        <source>EnterNewPassword</source>
        <translation>Enter the new password:</translation>
    </message>
    <message>
        <source>ConfirmNewPassword</source>
        <translation>Confirm the new password:</translation>
    </message>
    <message>
        <source>PasswordLengthRequirement</source>
        <translation>The new password must have a length of at least 6 characters</translation>
    </message>
    <message>
        <source>PasswordLowercaseRequirement</source>
        <translation>The new password must contain at least 1 lowercase character</translation>
    </message>
    <message>
        <source>PasswordLowercaseRequirementOptional</source>
        <translation>Password must contain at least 1 lowercase character (optional)</translation>
    </message>
    <message>
        <source>PasswordUppercaseRequirement</source>
        <translation>The new password must contain at least 1 uppercase character</translation>
    </message>
    <message>
        <source>PasswordUppercaseRequirementOptional</source>
        <translation>Password must contain at least 1 uppercase character (optional)</translation>
    </message>
    <message>
        <source>PasswordNumberRequirement</source>
        <translation>The new password must contain at least 1 digit</translation>
    </message>
    <message>
        <source>PasswordNumberRequirementOptional</source>
        <translation>Password must contain at least 1 digit (optional)</translation>
    </message>
    <message>
        <source>PasswordSymbolRequirement</source>
        <translation>!  #  $  %  &amp;  (  )  *  +  ,  -  .  /  :  ;  &lt;  =  &gt;  ?  @  [  \  ]  ^  _  `  {  |  }  ~</translation>
    </message>
    <message>
        <source>PasswordSymbolRequirementOptional</source>
        <translation>Password must contain at least 1 symbol (optional)</translation>
    </message>
    <message>
        <source>EnterNewPasswordEmptyWarning</source>
        <translation>A new password has not been specified.</translation>
    </message>
    <message>
        <source>NewPasswordFailsLengthRequirementWarning</source>
        <translation>A new password must have a length of at least 6 characters.</translation>
    </message>
    <message>
        <source>NewPasswordFailsOptionalRequirementsWarning</source>
        <translation>A new password must satisfy at least 3 of the optional requirements.</translation>
    </message>
    <message>
        <source>NewPasswordCannotEqualCurrentPasswordWarning</source>
        <translation>Your new password must be different from your current password.</translation>
    </message>
    <message>
        <source>ConfirmNewPasswordEmptyWarning</source>
        <translation>You must confirm your new password.</translation>
    </message>
    <message>
        <source>NewPasswordNotConfirmedWarning</source>
        <translation>The text entered in the confirmation field is not equal to the new password.</translation>
    </message>
    <message>
        <source>NewPasswordNotStoredWarning</source>
        <translation>The server did not confirm your new password, so this client keeps your current password.</translation>
    </message>
</context>
<context>
    <name>ResetPasswordConfirmationWizardPage</name>
    <message>
        <source>ResetPasswordConfirmationWizardPageTitle</source>
        <translation>Reset Password Confirmation</translation>
    </message>
    <message>
        <source>ResetPasswordConfirmationWizardPageSubTitle</source>
        <translation>You have successfully reset your password.</translation>
    </message>
    <message>
        <source>PasswordHasThisLength</source>
        <translation>The length of your new password is %1 characters.</translation>
    </message>
    <message>
        <source>PasswordSatisfiesTheseRequirements</source>
        <translation>In addition, your new password satisfies these requirements:</translation>
    </message>
    <message>
        <source>PasswordLowercaseRequirement</source>
        <translation>Password must contain at least 1 lowercase character</translation>
    </message>
    <message>
        <source>PasswordUppercaseRequirement</source>
        <translation>Password must contain at least 1 uppercase character</translation>
    </message>
    <message>
        <source>PasswordNumberRequirement</source>
        <translation>Password must contain at least 1 digit</translation>
    </message>
    <message>
        <source>PasswordSymbolRequirement</source>
        <translation>Password must contain at least 1 symbol</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentWizard</name>
    <message>
        <source>RestoreDocumentWizardTitle</source>
        <translation>Restore Document Wizard</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentIntroductionWizardPage</name>
    <message>
        <source>RestoreDocumentIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>RestoreDocumentIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through restoring a document you have deleted.</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentSelectDocumentWizardPage</name>
    <message>
        <source>RestoreDocumentSelectDocumentWizardPageTitle</source>
        <translation>Restore Document</translation>
    </message>
    <message>
        <source>RestoreDocumentSelectDocumentWizardPageSubTitle</source>
        <translation>Select the document to be restored.</translation>
    </message>
    <message>
        <source>TableWidgetHeader1</source>
        <translation>Document Name</translation>
    </message>
    <message>
        <source>TableWidgetHeader2</source>
        <translation>Date Deleted</translation>
    </message>
    <message>
        <source>OriginalFolder</source>
        <translation>Automatically restore the document in the folder that contained it</translation>
    </message>
    <message>
        <source>SelectedFolder</source>
        <translation>Manually select the folder in which the document is to be restored</translation>
    </message>
    <message>
        <source>SearchGroupBox</source>
        <translation>Document search criteria</translation>
    </message>
    <message>
        <source>SearchGroupLabel</source>
        <translation>Document was deleted between</translation>
    </message>
    <message>
        <source>SearchGroupConjunctionLabel</source>
        <translation>and</translation>
    </message>
    <message>
        <source>DocumentGroupBox</source>
        <translation>Document and revision to restore</translation>
    </message>
    <message>
        <source>DocumentFolderGroupBox</source>
        <translation>Folder to restore the selected document in</translation>
    </message>
    <message>
        <source>FolderDoesNotExist</source>
        <translation>Folder does not exist.</translation>
    </message>
    <message>
        <source>FolderIsParentOfDocumentWithNameOfDocumentToBeRestored</source>
        <translation>The selected folder already contains a document with the same name as the name of the document to be restored.</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentSelectFolderWizardPage</name>
    <message>
        <source>RestoreDocumentSelectFolderWizardPageTitle</source>
        <translation>Restore Document</translation>
    </message>
    <message>
        <source>RestoreDocumentSelectFolderWizardPageSubTitle</source>
        <translation>Select the folder that will contain the restored document.</translation>
    </message>
    <message>
        <source>FolderIsParentOfDocumentWithNameOfDocumentToBeRestored</source>
        <translation>The selected folder already contains a document with the same name as the name of the document to be restored.</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentConfirmationWizardPage</name>
    <message>
        <source>RestoreDocumentConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>RestoreDocumentConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>ConfirmationText</source>
        <translation>Click Finish to restore '%1' (revision %2) in the '%3' folder.</translation>
    </message>
</context>
<context>
    <name>UrlDockWidget</name>
    <message>
        <source>EditUrlDescription</source>
        <translation>Edit URL Description</translation>
    </message>
    <message>
        <source>UrlDescription</source>
        <translation>URL Description:</translation>
    </message>
</context>
<context>
    <name>AddUrlDialog</name>
    <message>
        <source>AddUrlDialogWindowTitle</source>
        <translation>Add URL</translation>
    </message>
    <message>
        <source>Url:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>UrlDescription:</source>
        <translation>URL description:</translation>
    </message>
</context>
<context>
    <name>MessageEditorView</name>
    <message>
        <source>MessageSavedElsewhere</source>
        <translation>The message %1 was saved elsewhere since this window showed it. Save your text over that text? A message keeps no earlier text: the other one would be lost.</translation>
    </message>
    <message>
        <source>MessageSavedOverElsewhere</source>
        <translation>Your text of the message %1 is saved. The text saved elsewhere is no longer stored.</translation>
    </message>
    <message>
        <source>MessageKeptElsewhereText</source>
        <translation>Nothing was saved: the message %1 keeps the text saved elsewhere. This window keeps your text, unsaved, for another try.</translation>
    </message>
    <message>
        <source>Attach</source>
        <translation>Attach</translation>
    </message>
    <message>
        <source>AttachDocument</source>
        <translation>Document...</translation>
    </message>
    <message>
        <source>VerifyDocumentKeys</source>
        <translation>Verify Document Keys...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To...</translation>
    </message>
    <message>
        <source>Cc</source>
        <translation>Cc...</translation>
    </message>
    <message>
        <source>Bcc</source>
        <translation>Bcc...</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Subject...</translation>
    </message>
    <message>
        <source>AddresseeToolbar</source>
        <translation>Addresse Toolbar</translation>
    </message>
    <message>
        <source>AddDocument</source>
        <translation>Add Document&lt;p&gt;&lt;small&gt;Attach document to message.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RemoveDocument</source>
        <translation>Remove Document&lt;p&gt;&lt;small&gt;Remove document attachment.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>VerifyDocuments</source>
        <translation>Verify Documents&lt;p&gt;&lt;small&gt;Verify documents have document keys for message recipients.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>MessageContainsExcessCharacters</source>
        <translation>Message contains excess characters.</translation>
    </message>
    <message>
        <source>EditMessageInputDialog</source>
        <translation>Edit Message Input Dialog</translation>
    </message>
    <message>
        <source>MessageSubject:</source>
        <translation>Message Subject:</translation>
    </message>
    <message>
        <source>DeleteMessageDialogTitle</source>
        <translation>Delete Message</translation>
    </message>
    <message>
        <source>DeleteMessageDialogText</source>
        <translation>Are you sure you want to delete this message?</translation>
    </message>
    <message>
        <source>DoYouWantToSaveChangesYouMadeTo</source>
        <translation>Do you want to save changes you made to</translation>
    </message>
    <message>
        <source>QuestionMark</source>
        <translation>?</translation>
    </message>
    <message>
        <source>DeleteMessageWarning</source>
        <translation>This message is part of a message chain and cannot be deleted at this time.</translation>
    </message>
    <message>
        <source>CreateDocumentKeysForMessageUsersConfirmationWindowTitle</source>
        <translation>Create Document Keys</translation>
    </message>
    <message>
        <source>CreateDocumentKeysForMessageUsersConfirmation</source>
        <translation>One or more users to whom this message is addressed lack document keys for the attached document specified below.&lt;br&gt;&lt;br&gt;Do you want to create document keys for these users that will allow them to access the following attached document:</translation>
    </message>
    <message>
        <source>AllDocumentKeysVerifiedWindowTitle</source>
        <translation>Verify Document Keys</translation>
    </message>
    <message>
        <source>AllDocumentKeysVerified</source>
        <translation>All document keys have been verified.</translation>
    </message>
</context>
<context>
    <name>MessageReaderView</name>
    <message>
        <source>ExportToTextFile</source>
        <translation>Export to Text File...</translation>
    </message>
    <message>
        <source>ExportToPdfFile</source>
        <translation>Export to PDF File...</translation>
    </message>
    <message>
        <source>ReplyTo</source>
        <translation>Reply...</translation>
    </message>
    <message>
        <source>ReplyToAll</source>
        <translation>Reply to All...</translation>
    </message>
    <message>
        <source>ForwardTo</source>
        <translation>Forward...</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <source>AddresseeToolbar</source>
        <translation>Addresse Toolbar</translation>
    </message>
    <message>
        <source>HandleSelectDocumentKeyFailureText</source>
        <translation>Access denied: %1</translation>
    </message>
    <message>
        <source>HandleSelectDocumentKeyFailureInformativeText</source>
        <translation>You do not have a document key for this document ('%1'). In order for you to have access to this document, the owner of '%1' must create a document key for you.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>SettingsFileSetAside</source>
        <translation>The settings file %1 could not be read: %2. It was set aside, unchanged, as %3, and the client starts with default settings.</translation>
    </message>
    <message>
        <source>SettingsFileLeftAsItIs</source>
        <translation>The settings file %1 could not be read: %2. It is left as it is, and the client starts with default settings, which are kept only until it closes.</translation>
    </message>
    <message>
        <source>SettingsNotSaved</source>
        <translation>Settings cannot be saved to %1: %2. The client starts with the settings it could read, and changes to them are kept only until it closes.</translation>
    </message>
    <message>
        <source>SettingsNotWritten</source>
        <translation>Settings could not be saved to %1: %2. The file is left as it was, and the changes to the settings since it was last saved are kept only until the client closes.</translation>
    </message>
    <message>
        <source>SettingsFileTooLarge</source>
        <translation>it is larger than %1, more than any settings file holds</translation>
    </message>
    <message>
        <source>SettingsFileNotSettings</source>
        <translation>what it holds is not settings as the client writes them</translation>
    </message>
    <message>
        <source>SettingsFileIsAFolder</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>SettingsFileNotAFile</source>
        <translation>it is not an ordinary file</translation>
    </message>
    <message>
        <source>SettingsFileUnreadable</source>
        <translation>it cannot be opened (%1)</translation>
    </message>
    <message>
        <source>SettingsFileReadOnly</source>
        <translation>the file or its folder is read-only</translation>
    </message>
    <message>
        <source>SettingsFolderNotWritable</source>
        <translation>its folder cannot be made or written to</translation>
    </message>
    <message>
        <source>SettingsFileWriteFailed</source>
        <translation>the new settings could not be written to its disk, which may be full</translation>
    </message>
</context>
<context>
    <name>MessageRequests</name>
    <message>
        <source>MessageGone</source>
        <translation>The message %1 no longer exists on the server, so your changes were not saved.</translation>
    </message>
</context>
</TS>
