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

// A foreign-key violation as every reply carries it: at field 1000 in the
// command replies, at 1010 in the select replies. Each kind skips the other's
// field as unknown.
std::string referencedReply()
{
    vuka::data::UpdateMessageReply command;
    vuka::data::SelectMessageReply select;
    for (vuka::data::SQLDiagRec *record : {command.mutable_sql_diag_rec(), select.mutable_sql_diag_rec()}) {
        record->set_sqlc(0x030050C2);
        record->set_sqls("23503");
    }
    return command.SerializeAsString() + select.SerializeAsString();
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
             server.answerNext(major, {0, 0, referencedReply()});
         },
         false},
        {"return code 0", "did not carry out the change",
         [](StandInServer &server, std::int32_t major) {
             server.answerNext(major, {0, 0, std::string()});
         },
         true},
        {"session forgotten", "session has ended on the server",
         [](StandInServer &server, std::int32_t major) { server.forgetSessionNext(major); }, false},
    };
    return failures;
}
