#include "support/client/serverfailures.h"

#include <string>

#include "selectmessagereply3.pb.h"
#include "support/standinoperations.h"
#include "support/standinserver.h"
#include "updatemessagereply3.pb.h"

namespace {

// A length-delimited field that promises more bytes than follow: no reply
// message parses it, whatever its field numbers.
const std::string Unparsable("\x0a\x7f", 2);

// A foreign-key violation as the reply of that operation carries it: at field
// 1000, and for the message selects at 1010, where the other replies hold
// their rows.
std::string referencedReply(std::int32_t majorOpcode)
{
    vuka::data::UpdateMessageReply command;
    vuka::data::SelectMessageReply select;
    for (vuka::data::SQLDiagRec *record : {command.mutable_sql_diag_rec(), select.mutable_sql_diag_rec()}) {
        record->set_sqlc(0x030050C2);
        record->set_sqls("23503");
    }
    const bool messageSelect = majorOpcode == StandInOperations::SelectMessage ||
                               majorOpcode == StandInOperations::SelectMessageFolder;
    return command.SerializeAsString() + (messageSelect ? select.SerializeAsString() : std::string());
}

} // namespace

const std::vector<ServerFailure> &ServerFailures()
{
    static const std::vector<ServerFailure> failures = {
        {"no reply", "could not be reached",
         [](StandInServer &server, std::int32_t major) { server.hangUpNext(major); }, false},
        {"failure kind", "database execute statement error (major error code 4, minor error code 2)",
         [](StandInServer &server, std::int32_t major) {
             server.answerNext(major, {StandInOperations::DatabaseExecuteStatement, 2, std::string()});
         },
         false},
        {"unreadable reply", "reply could not be read",
         [](StandInServer &server, std::int32_t major) {
             server.answerNext(major, {0, 0, Unparsable});
         },
         false},
        {"SQLSTATE", "refused the request (SQLSTATE 23503)",
         [](StandInServer &server, std::int32_t major) {
             server.answerNext(major, {0, 0, referencedReply(major)});
         },
         false},
        {"return code 0", "did not carry out the change",
         [](StandInServer &server, std::int32_t major) {
             server.answerNext(major, {0, 0, std::string()});
         },
         true},
    };
    return failures;
}
