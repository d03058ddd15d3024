// The words a window shows when its own request came to nothing.
#include "gui/replyfailure.h"

#include <gtest/gtest.h>

#include "network/codes.h"
#include "schema/sqlstate.h"
#include "support/englishtexts.h"

namespace {

using commandreply::Outcome;
using commandreply::Verdict;

TEST(ReplyFailureTest, EachOutcomeIsToldInItsOwnWords)
{
    if (!EnglishTextsInstalled())
        GTEST_SKIP() << "no English texts";
    struct Case
    {
        Verdict verdict;
        const char *text;
    };
    const Case cases[] = {
        {{Outcome::NoReply, common::Ercode::ServiceNoReply, 1, 0},
         "The server could not be reached, or it did not answer. Nothing has been changed; please try "
         "again."},
        {{Outcome::ErrorPair, common::Ercode::DatabaseExecuteStatement, 2, 0},
         "The server could not carry out the request: database execute statement error (major error code 4, "
         "minor error code 2)."},
        // A kind without a text of its own is named by the table's general text.
        {{Outcome::ErrorPair, 5, 1, 0},
         "The server could not carry out the request: unknown error (major error code 5, minor error code "
         "1)."},
        {{Outcome::Unreadable, 0, 0, 0},
         "The server's reply could not be read. The change may not have been made; please check and try "
         "again."},
        {{Outcome::Refused, 0, 0, sqlstate::ForeignKeyViolation},
         "The server refused the request (SQLSTATE 23503)."},
        {{Outcome::NotDone, 0, 0, 0}, "The server did not carry out the change."},
        {{Outcome::Done, 0, 0, 0}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(replyfailure::Text(c.verdict).toStdString(), c.text);
    }
}

} // namespace
