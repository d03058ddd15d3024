#include "support/client/serverfailures.h"

#include <gtest/gtest.h>

#include <string>

#include "selectmessagereply3.pb.h"
#include "support/standinoperations.h"
#include "support/standinserver.h"
#include "updatemessagereply3.pb.h"

namespace {

// A length-delimited field that promises more bytes than follow: no reply
// message parses it, whatever its field numbers.
const std::string Unparsable("\x0a\x7f", 2);

// A foreign-key violation as the reply of the operation carries it: at field
// 1010 in the message and message-folder listings, at 1000 in every other
// reply, where 1010 may hold the rows.
std::string referencedReply(std::int32_t majorOpcode)
{
    const auto refuse = [](vuka::data::SQLDiagRec &record) {
        record.set_sqlc(0x030050C2);
        record.set_sqls("23503");
    };
    // The receiver parses bytes by field number, not by message type, so one reply type can stand
    // for the others that keep the record at the same number.
    if (majorOpcode == StandInOperations::SelectMessage ||
        majorOpcode == StandInOperations::SelectMessageFolder) {
        vuka::data::SelectMessageReply select;
        refuse(*select.mutable_sql_diag_rec());
        return select.SerializeAsString();
    }
    vuka::data::UpdateMessageReply command;
    refuse(*command.mutable_sql_diag_rec());
    return command.SerializeAsString();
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
             // The two zero codes report success, so the failure shows only when the body is
             // parsed.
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
             // An empty body parses as a message with no field set, so its return code reads as 0
             // without any error.
             server.answerNext(major, {0, 0, std::string()});
         },
         true},
        {"session forgotten", "session has ended on the server",
         [](StandInServer &server, std::int32_t major) { server.forgetSessionNext(major); }, false},
    };
    return failures;
}

// Runs `give`, which must make exactly one box appear, and returns what that box showed. With no
// box or several it records a test failure and returns nullopt, so the caller must check the
// result before using it.
std::optional<ModalDialogHelper::Seen> TheBoxThatTells(const std::function<void()> &give)
{
    ModalDialogHelper helper;
    // Arranged before give() runs, because a modal box can hold that call up until it is closed.
    helper.pressButton(QDialogButtonBox::Ok);
    give();
    if (!helper.waitUntilDone() || helper.seen().size() != 1) {
        ADD_FAILURE() << helper.seen().size() << " boxes told the failure, not one";
        return std::nullopt;
    }
    return helper.seen().front();
}

// The ended session counts as well, here and in the two functions below, because that failure is
// told in the same words whatever the request was for.
bool ToldAsListing(const QString &text)
{
    return text.contains(QStringLiteral("list could not be read")) ||
           text.contains(QStringLiteral("session has ended"));
}

bool ToldAsReadBeforeSave(const QString &text)
{
    return text.contains(QStringLiteral("Nothing was saved")) ||
           text.contains(QStringLiteral("session has ended"));
}

bool ToldAsOpening(const QString &text)
{
    return text.contains(QStringLiteral("document could not be opened")) ||
           text.contains(QStringLiteral("session has ended"));
}

// Leaves out "return code 0", since an empty reply to a listing is simply a list without rows;
// five of the six failures remain. The list is built on the first call, and the reference stays
// valid afterwards.
const std::vector<ServerFailure> &ListingFailures()
{
    static const std::vector<ServerFailure> failures = [] {
        std::vector<ServerFailure> listing;
        for (const ServerFailure &failure : ServerFailures())
            if (!failure.needsReturnCode)
                listing.push_back(failure);
        return listing;
    }();
    return failures;
}
