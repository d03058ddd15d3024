// The server operations the stand-in answers from its store, beyond the
// log-on and resets of StandInAccount: one handler per operation, registered
// on the StandInServer behind the rights of StandInRights. A window that
// sends a new operation adds one line to the constructor, one answering
// function beside the others and its rows to the rights table; a new update,
// or a new minor code of one, its row to StandInUpdates, which says what it
// changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/standinrights.h"
#include "support/standinserver.h"

class StandInStore;

class StandInOperations
{
public:
    // The operations, by major opcode.
    static constexpr std::int32_t TerminateUserSession = 4;
    static constexpr std::int32_t InsertDictionary = 20;
    static constexpr std::int32_t SelectDictionary = 39;
    // The document browser's listings and the key openers' requests.
    static constexpr std::int32_t SelectDocumentKey = 40;
    static constexpr std::int32_t SelectDocument = 41;
    static constexpr std::int32_t SelectFolderKey = 43;
    static constexpr std::int32_t SelectFolder = 44;
    static constexpr std::int32_t SelectGroupKey = 45;
    static constexpr std::int32_t UpdateDocumentKey = 56;
    static constexpr std::int32_t SelectUser = 54;
    // The message chain and addressee look-ups of the message views.
    static constexpr std::int32_t SelectMessage = 50;
    static constexpr std::int32_t SelectMessageUser = 51;
    static constexpr std::int32_t VerifyMultiFactorAuthenticationAuthcode = 72;
    // The keyring windows' key commands.
    static constexpr std::int32_t DeleteDocumentKey = 6;
    static constexpr std::int32_t DeleteFolderKey = 9;
    static constexpr std::int32_t InsertDocumentKey = 21;
    static constexpr std::int32_t InsertFolderKey = 24;
    static constexpr std::int32_t UpdateFolderKey = 59;
    // The document browser's folder and document commands.
    static constexpr std::int32_t DeleteDocument = 7;
    static constexpr std::int32_t DeleteFolder = 10;
    static constexpr std::int32_t InsertDocument = 22;
    static constexpr std::int32_t InsertFolder = 25;
    static constexpr std::int32_t UpdateDocument = 57;
    static constexpr std::int32_t UpdateFolder = 60;
    // The user groups of the My Groups window and their members.
    static constexpr std::int32_t DeleteUserGroup = 17;
    static constexpr std::int32_t DeleteUserGroupUser = 18;
    static constexpr std::int32_t InsertUserGroup = 32;
    static constexpr std::int32_t InsertUserGroupUser = 33;
    static constexpr std::int32_t SelectUserGroup = 52;
    static constexpr std::int32_t SelectUserGroupUser = 53;
    static constexpr std::int32_t UpdateUserGroup = 67;
    // The message browser's folders, messages and addressee rows, and the
    // attachments of the message editor.
    static constexpr std::int32_t DeleteMessageDocument = 13;
    static constexpr std::int32_t DeleteMessageFolder = 14;
    static constexpr std::int32_t DeleteMessage = 15;
    static constexpr std::int32_t DeleteMessageUser = 16;
    static constexpr std::int32_t InsertMessageDocument = 28;
    static constexpr std::int32_t InsertMessageFolder = 29;
    static constexpr std::int32_t InsertMessage = 30;
    static constexpr std::int32_t InsertMessageUser = 31;
    static constexpr std::int32_t SelectMessageDocument = 48;
    static constexpr std::int32_t SelectMessageFolder = 49;
    static constexpr std::int32_t UpdateMessageFolder = 64;
    static constexpr std::int32_t UpdateMessage = 65;
    static constexpr std::int32_t UpdateMessageUser = 66;
    // A document body over the limit is refused with the SQLSTATE of a value
    // too long for its column.
    static constexpr std::size_t DocumentBodyLimit = 1048576;
    static constexpr char StringDataRightTruncation[] = "22001";
    // The account tools of the console: user options, the password change
    // and the document restore.
    static constexpr std::int32_t ResetUserEmailAddress = 36;
    static constexpr std::int32_t UpdateUser = 69;
    static constexpr std::int32_t VerifyDisableMultiFactorAuthentication = 70;
    static constexpr std::int32_t VerifyEnableMultiFactorAuthentication = 71;
    static constexpr std::int32_t VerifyUserEmailAddressReset = 74;
    // The codes the stand-in "mails" for these changes.
    static constexpr char UserEmailAddressResetCode[] = "em3x9d";
    static constexpr char EnableMultiFactorAuthenticationCode[] = "mf5e2n";
    static constexpr char DisableMultiFactorAuthenticationCode[] = "mf8d1k";
    // The document editor's URL attachments.
    static constexpr std::int32_t DeleteDocumentWebpage = 8;
    static constexpr std::int32_t InsertDocumentWebpage = 23;
    static constexpr std::int32_t SelectDocumentWebpage = 42;
    static constexpr std::int32_t UpdateDocumentWebpage = 58;
    // The error pair of a statement the database refused.
    static constexpr std::int32_t DatabaseExecuteStatement = 4;
    static constexpr std::int32_t RefusedStatement = 2;

    // Registers every operation with `server`; both must outlive this.
    StandInOperations(StandInServer &server, StandInStore &store);
    // Takes the handlers off the server again, which may outlive this.
    ~StandInOperations();

    // The operations it answers, by major opcode, in the order registered.
    const std::vector<std::int32_t> &served() const { return m_served; }

    StandInOperations(const StandInOperations &) = delete;
    StandInOperations &operator=(const StandInOperations &) = delete;

private:
    void serveKeyringCommands();

    template <typename Request, typename Reply, typename Fn>
    void serve(std::int32_t majorOpcode, Fn answer);
    // An operation without a reply message is refused with the error pair alone.
    void serveRaw(std::int32_t majorOpcode, StandInServer::Handler handler,
                  StandInServer::Reply refused = {DatabaseExecuteStatement, RefusedStatement, std::string()});
    void serveUserGroups();
    void serveMessages();

    StandInServer &m_server;
    StandInStore &m_store;
    StandInRights m_rights;
    std::vector<std::int32_t> m_served;
};
