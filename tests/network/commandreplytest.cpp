// The one judgement of a command reply: done only with the success pair, a
// body that parses, no SQLSTATE and a return code that says done.
#include "network/commandreply.h"

#include <gtest/gtest.h>

#include <string>

#include "network/codes.h"
#include "resetuseremailaddressreply3.pb.h"
#include "schema/sqlstate.h"
#include "updatemessagereply3.pb.h"

namespace {

using commandreply::Outcome;
using common::Ercode;

std::string updateReply(int returnCode, std::int32_t sqlc = 0, const std::string &sqls = std::string())
{
    vuka::data::UpdateMessageReply reply;
    reply.set_return_code(returnCode);
    if (sqlc != 0 || !sqls.empty()) {
        reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
        reply.mutable_sql_diag_rec()->set_sqls(sqls);
    }
    return reply.SerializeAsString();
}

// A length-delimited field that promises more bytes than follow: no reply
// message parses it, whatever its field numbers.
const std::string Unparsable("\x0a\x7f", 2);

TEST(CommandReplyTest, OnlyADoneChangeIsDone)
{
    struct Case
    {
        const char *name;
        int majorErcode;
        int minorErcode;
        std::string body;
        Outcome outcome;
        std::int32_t sqlstate;
    };
    const Case cases[] = {
        {"done", 0, 0, updateReply(1), Outcome::Done, 0},
        {"no reply", Ercode::ServiceNoReply, 1, std::string(), Outcome::NoReply, 0},
        {"failure kind", Ercode::DatabaseExecuteStatement, 2, std::string(), Outcome::ErrorPair, 0},
        // The failure form of a refusal: the record says why, as under (0, 0).
        {"failure kind with its state", Ercode::DatabaseExecuteStatement, 2,
         updateReply(0, sqlstate::ForeignKeyViolation), Outcome::Refused, sqlstate::ForeignKeyViolation},
        {"failure kind, minor 0, with its state", Ercode::DatabaseExecuteStatement, 0,
         updateReply(0, sqlstate::UniqueViolation), Outcome::Refused, sqlstate::UniqueViolation},
        {"failure kind with its state only as text", Ercode::DatabaseExecuteStatement, 0,
         updateReply(0, 0, "23505"), Outcome::Refused, sqlstate::UniqueViolation},
        {"other failure kind with its state", Ercode::DatabasePrepareStatement, 1,
         updateReply(0, sqlstate::UniqueViolation), Outcome::Refused, sqlstate::UniqueViolation},
        {"failure kind with a state beside a done code", Ercode::DatabaseExecuteStatement, 0,
         updateReply(1, sqlstate::UniqueViolation), Outcome::Refused, sqlstate::UniqueViolation},
        {"failure kind with an unreadable body", Ercode::DatabaseExecuteStatement, 0, Unparsable,
         Outcome::ErrorPair, 0},
        // A server that cannot read the request has no say on its record.
        {"session unknown with a state", Ercode::ServiceBadSessionId, 0,
         updateReply(0, sqlstate::UniqueViolation), Outcome::ErrorPair, 0},
        {"no reply with a state", Ercode::ServiceNoReply, 1, updateReply(0, sqlstate::UniqueViolation),
         Outcome::NoReply, 0},
        {"failure kind beside a done code", 4, 0, updateReply(1), Outcome::ErrorPair, 0},
        {"unreadable", 0, 0, Unparsable, Outcome::Unreadable, 0},
        {"state in sqlc", 0, 0, updateReply(0, sqlstate::ForeignKeyViolation), Outcome::Refused,
         sqlstate::ForeignKeyViolation},
        {"state only as text", 0, 0, updateReply(0, 0, "23505"), Outcome::Refused, sqlstate::UniqueViolation},
        {"state beside a done code", 0, 0, updateReply(1, sqlstate::UniqueViolation), Outcome::Refused,
         sqlstate::UniqueViolation},
        {"return code 0", 0, 0, updateReply(0), Outcome::NotDone, 0},
        {"empty body", 0, 0, std::string(), Outcome::NotDone, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vuka::data::UpdateMessageReply reply;
        const commandreply::Verdict verdict =
            commandreply::Judge(c.majorErcode, c.minorErcode, c.body, reply);
        EXPECT_EQ(verdict.outcome, c.outcome);
        EXPECT_EQ(verdict.done(), c.outcome == Outcome::Done);
        EXPECT_EQ(verdict.sqlstate, c.sqlstate);
        EXPECT_EQ(int(verdict.majorErcode), c.majorErcode);
        EXPECT_EQ(int(verdict.minorErcode), c.minorErcode);
        EXPECT_EQ(
            commandreply::Judge<vuka::data::UpdateMessageReply>(c.majorErcode, c.minorErcode, c.body).outcome,
            c.outcome);
        // A window that has words of its own for a state finds it whatever the pair.
        for (const std::int32_t state : {sqlstate::UniqueViolation, sqlstate::ForeignKeyViolation})
            EXPECT_EQ(verdict.refusedWith(state), c.outcome == Outcome::Refused && c.sqlstate == state);
    }
}

// A reply message without a return code, and an operation without a reply
// message, are done on the success pair alone.
TEST(CommandReplyTest, WithoutAReturnCodeThePairAndTheRecordDecide)
{
    EXPECT_TRUE(commandreply::Judge<vuka::data::ResetUserEmailAddressReply>(std::string()).done());
    vuka::data::ResetUserEmailAddressReply refused;
    refused.mutable_sql_diag_rec()->set_sqls("23505");
    EXPECT_TRUE(commandreply::Judge<vuka::data::ResetUserEmailAddressReply>(refused.SerializeAsString())
                    .refusedWith(sqlstate::UniqueViolation));
    EXPECT_TRUE(commandreply::Judge<void>(Unparsable).done());
    EXPECT_EQ(commandreply::Judge<void>(Ercode::ServiceNoReply, 1, std::string()).outcome, Outcome::NoReply);
    EXPECT_EQ(commandreply::Judge<void>(9, 2, std::string()).outcome, Outcome::ErrorPair);
}

// A reply the dispatcher refused is unreadable to every reader, with or
// without a reply message, and keeps what was wrong with it; a body that
// merely does not parse names nothing.
TEST(CommandReplyTest, ARefusedReplyIsUnreadableAndNamesWhatWasWrong)
{
    using commandreply::Misfit;
    const struct
    {
        const char *name;
        std::string body;
        Misfit misfit;
    } cases[] = {
        {"unparsable", Unparsable, Misfit::None},
        {"refused unparsed", commandreply::UnreadableBody(), Misfit::None},
        {"another operation", commandreply::UnreadableBody(Misfit::Operation), Misfit::Operation},
        {"a record of another kind", commandreply::UnreadableBody(Misfit::Kind), Misfit::Kind},
        {"another record", commandreply::UnreadableBody(Misfit::Record), Misfit::Record},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const commandreply::Verdict verdict = commandreply::Judge<vuka::data::UpdateMessageReply>(c.body);
        EXPECT_EQ(verdict.outcome, Outcome::Unreadable);
        EXPECT_EQ(verdict.misfit, c.misfit);
        EXPECT_EQ(commandreply::MisfitOf(c.body), c.misfit);
        if (c.body != Unparsable) {
            EXPECT_EQ(commandreply::Judge<void>(c.body).outcome, Outcome::Unreadable);
            EXPECT_EQ(commandreply::Judge<void>(c.body).misfit, c.misfit);
        }
    }
}

// The window's own verdict: no reply until one is heard, and only while it waits.
TEST(CommandReplyTest, AnAwaitedChangeHearsOnlyWhileItWaits)
{
    commandreply::Awaited own;
    own.hear(commandreply::Judge<void>(0, 0, std::string()));
    EXPECT_FALSE(own.awaiting());
    own.start();
    EXPECT_TRUE(own.awaiting());
    commandreply::Verdict verdict = own.finish();
    EXPECT_EQ(verdict.outcome, Outcome::NoReply);
    EXPECT_EQ(int(verdict.majorErcode), Ercode::ServiceNoReply);
    own.start();
    own.hear(commandreply::Judge<vuka::data::UpdateMessageReply>(updateReply(1)));
    EXPECT_TRUE(own.finish().done());
    EXPECT_FALSE(own.awaiting());
}

} // namespace
