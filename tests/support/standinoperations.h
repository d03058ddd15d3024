// The server operations the stand-in answers from its store, beyond the
// log-on and resets of StandInAccount: one handler per operation, registered
// on the StandInServer. A window that sends a new operation adds one line to
// the constructor and one answering function beside the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class StandInServer;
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
    // The document editor's save; a body over the limit is refused with
    // the SQLSTATE of a value too long for its column.
    static constexpr std::int32_t UpdateDocument = 57;
    static constexpr std::size_t DocumentBodyLimit = 1048576;
    static constexpr char StringDataRightTruncation[] = "22001";
    // The document editor's URL attachments.
    static constexpr std::int32_t DeleteDocumentWebpage = 8;
    static constexpr std::int32_t InsertDocumentWebpage = 23;
    static constexpr std::int32_t SelectDocumentWebpage = 42;
    static constexpr std::int32_t UpdateDocumentWebpage = 58;
    // The major error code of a statement the database refused.
    static constexpr std::int32_t DatabaseExecuteStatement = 4;

    // Registers every operation with `server`; both must outlive this.
    StandInOperations(StandInServer &server, StandInStore &store);
    // Takes the handlers off the server again, which may outlive this.
    ~StandInOperations();

    StandInOperations(const StandInOperations &) = delete;
    StandInOperations &operator=(const StandInOperations &) = delete;

private:
    template <typename Request, typename Reply, typename Fn>
    void serve(std::int32_t majorOpcode, Fn answer);

    StandInServer &m_server;
    StandInStore &m_store;
    std::vector<std::int32_t> m_served;
};
