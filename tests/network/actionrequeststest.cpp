// The requests of one user action: which verdicts end it, and that nothing
// goes on once one did.
#include "network/actionrequests.h"

#include <gtest/gtest.h>

#include "network/codes.h"
#include "schema/sqlstate.h"

namespace {

using commandreply::Outcome;
using commandreply::Verdict;
using common::Ercode;

// The server failed the exchange itself: no answer, a failure kind (a
// session it forgot among them) or a reply that cannot be read. A refusal
// of one record, a change it did not make or a statement the database
// would not run is an answer about that record only.
TEST(ActionRequestsTest, OnlyAFailureOfTheServerEndsTheAction)
{
    const struct
    {
        const char *name;
        Verdict verdict;
        bool ends;
    } cases[] = {
        {"done", {Outcome::Done, Ercode::NoEr, Ercode::NoEr, 0}, false},
        {"no reply", {Outcome::NoReply, Ercode::ServiceNoReply, 1, 0}, true},
        {"a failure kind", {Outcome::ErrorPair, Ercode::DatabaseConnection, 2, 0}, true},
        {"a request the server could not parse", {Outcome::ErrorPair, 9, 2, 0}, true},
        {"a statement the database would not run",
         {Outcome::ErrorPair, Ercode::DatabaseExecuteStatement, 2, 0},
         false},
        {"a session the server forgot", {Outcome::ErrorPair, Ercode::ServiceBadSessionId, 1, 0}, true},
        {"unreadable", {Outcome::Unreadable, Ercode::NoEr, Ercode::NoEr, 0}, true},
        {"refused", {Outcome::Refused, Ercode::NoEr, Ercode::NoEr, sqlstate::pack("23505")}, false},
        {"not done", {Outcome::NotDone, Ercode::NoEr, Ercode::NoEr, 0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(network::ActionRequests::FailsTheAction(c.verdict), c.ends);
        network::ActionRequests action;
        EXPECT_TRUE(action.goOn());
        EXPECT_EQ(action.take(c.verdict), !c.ends);
        EXPECT_EQ(action.goOn(), !c.ends);
        EXPECT_EQ(action.failure().has_value(), c.ends);
    }
}

// The first failure is the one told; a success heard later (a reply that
// still came in) does not start the action again.
TEST(ActionRequestsTest, TheFirstFailureStaysAndNothingGoesOnAfterIt)
{
    network::ActionRequests action;
    EXPECT_TRUE(action.take({Outcome::Refused, Ercode::NoEr, Ercode::NoEr, sqlstate::pack("42501")}));
    EXPECT_FALSE(action.take({Outcome::NoReply, Ercode::ServiceNoReply, 1, 0}));
    EXPECT_FALSE(action.take({Outcome::ErrorPair, Ercode::ServiceBadSessionId, 1, 0}));
    EXPECT_FALSE(action.take({Outcome::Done, Ercode::NoEr, Ercode::NoEr, 0}));
    EXPECT_FALSE(action.goOn());
    ASSERT_TRUE(action.failure());
    EXPECT_EQ(action.failure()->outcome, Outcome::NoReply);
}

// The action's deadline is in force while its requests go out, and gone
// with it.
TEST(ActionRequestsTest, HoldsOneDeadlineWhileItLives)
{
    EXPECT_FALSE(network::ActionDeadline::inForce());
    {
        const network::ActionRequests action;
        EXPECT_TRUE(network::ActionDeadline::inForce());
    }
    EXPECT_FALSE(network::ActionDeadline::inForce());
}

} // namespace
