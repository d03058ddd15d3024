/*
 * Builds log events from a request, a reply and error codes, calls them, and checks the CEF line
 * they return and what reached the log. The audit word given to the fixture decides whether a line
 * is written and whether a failure also carries its text. Outcome counters outlive the single
 * event, so expected counts are read from events instead of being fixed numbers. Tests that
 * compare English wording load the texts first and skip without them; the others look at codes,
 * counts and outcomes. The last test ties a record's outcome to what the window would say about
 * the same reply.
 */
#include "gui/log/replylogevent.h"

#include <tuple>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "gui/log/authenticateuserlogevent.h"
#include "gui/log/insertdocumentkeylogevent.h"
#include "gui/log/terminateusersessionlogevent.h"
#include "gui/rules/replyfailure.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "logeventtestfixture.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "network/messagedispatcher.h"
#include "schema/sqlstate.h"

namespace {

// Bit 4 alone (1 << 4 = 16) asks for events of severity 4, the number that ends the CEF header in
// the byte-for-byte test.
constexpr quint32 Severity4 = 16;
// 16400 is 16384 + 16, so bit 14 is set on top of the severity bit. With it a failure gains its
// msg pair; the severity bit alone gives the reason without the text.
constexpr quint32 Severity4WithDetails = 16400;

// Serializes a grant of document 42 to user 7. The ids come back in the record as cn1 and cn2, the
// names as cs1 to cs3, so a changed value here must also be changed in the expected line of the
// first test.
std::string documentKeyGrant()
{
    vuka::data::InsertDocumentKeyRequest request;
    auto *key = request.mutable_document_key();
    key->mutable_document_key_document()->set_document_id(42);
    key->mutable_document_key_document()->set_document_name("Plan");
    key->mutable_document_key_user()->set_user_id(7);
    key->mutable_document_key_user()->set_user_last_name("Ng");
    key->mutable_document_key_user()->set_user_first_name("Kim");
    // Key material travels with the grant; none of it may reach a record.
    key->mutable_document_key_security_descriptor()->set_password("s3cret-passcode");
    key->mutable_document_key_user()->mutable_user_security_descriptor()->set_password(
        "hash-of-kims-password");
    return request.SerializeAsString();
}

// Names the application as the program does, for one test.
class ApplicationIdentity
{
public:
    // The current names are read in the initializer list, before the body replaces them; otherwise
    // the destructor would restore the test's own names.
    ApplicationIdentity()
        : m_organization(QCoreApplication::organizationName())
        , m_application(QCoreApplication::applicationName())
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Brindlex"));
        QCoreApplication::setApplicationName(QStringLiteral("BrindlexClient"));
    }
    // Qt keeps these names for the whole process, so later tests would see them if they were not
    // put back. As a destructor this also runs when a failed ASSERT leaves the test early.
    ~ApplicationIdentity()
    {
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setApplicationName(m_application);
    }

private:
    QString m_organization;
    QString m_application;
};

} // namespace

TEST_F(LogEventTest, DocumentKeyGrantIsWrittenByteForByte)
{
    // The header holds the event name in English, so the line can only be compared with these
    // texts loaded. GTEST_SKIP returns from the test at once.
    if (!loadEnglishTexts())
        GTEST_SKIP() << "the English texts are not linked into this program";
    // Must live until the event has been called, since both names appear in the header of the
    // expected line.
    ApplicationIdentity identity;
    setAudits(Severity4WithDetails);
    MessageDispatcher::setSessionId(9001);

    vuka::data::InsertDocumentKeyReply granted;
    granted.set_return_code(1);
    InsertDocumentKeyLogEvent event(common::Opcode::InsertDocumentKey, 1, documentKeyGrant(), 0, 0,
                                    granted.SerializeAsString());
    const std::string line = event();

    // The pairs are sorted by key, and cnt follows cn2Label because digits sort before letters.
    // externalId is the session id set above. The count is taken from the event, as earlier tests
    // in the same process may already have raised it.
    const std::string expected = "CEF:0|Brindlex|BrindlexClient|1.0.0|25|insert document key|4|"
                                 "cn1=42 cn1Label=documentId cn2=7 cn2Label=userId cnt=" +
                                 std::to_string(event.getSuccessOutcomeCnt()) +
                                 " cs1=Plan cs1Label=documentName cs2=Ng cs2Label=userLastName"
                                 " cs3=Kim cs3Label=userFirstName dpt=4433 dst=192.0.2.10 externalId=9001"
                                 " outcome=success shost=audit-host spid=4242 suser=alice";
    EXPECT_EQ(line, expected);
    // An ASSERT, because back() on an empty log would be undefined. The size also shows that one
    // call writes one record.
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged().back().text, expected);
    // The priority is not part of the text, so the comparison above would not notice a change in
    // it.
    EXPECT_EQ(logged().back().priority, LM_NOTICE);
    // The exact comparison already rules the passwords out. These two searches still catch them if
    // the expected line is later adjusted to new output.
    EXPECT_EQ(line.find("s3cret"), std::string::npos);
    EXPECT_EQ(line.find("hash-of"), std::string::npos);
}

TEST_F(LogEventTest, FailureCarriesReasonAndWithDetailsItsText)
{
    if (!loadEnglishTexts())
        GTEST_SKIP() << "the English texts are not linked into this program";
    // The first two rows differ only in the audit word: both must give the reason, but only the
    // one with the detail bit gives the text. Codes without a text of their own, such as
    // ServiceNoReply, still get a msg, the general "unknown error".
    const struct
    {
        int majorErcode;
        quint32 audits;
        const char *msg; // nullptr: no msg pair
    } cases[] = {
        {common::Ercode::ServiceBadPassword, Severity4WithDetails, "service bad password error"},
        {common::Ercode::ServiceBadPassword, Severity4, nullptr},
        {common::Ercode::DatabaseConnection, Severity4WithDetails, "unknown error"},
        {common::Ercode::ServiceNoReply, Severity4WithDetails, "unknown error"},
        {common::Ercode::DatabaseRuntime, Severity4WithDetails, "Database runtime error message."},
        {common::Ercode::ServiceBadServerTimezone, Severity4WithDetails,
         "service bad server time zone error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.majorErcode << " audits " << c.audits);
        setAudits(c.audits);
        // 777 serves as a marker for the minor code: the loop at the end searches each value for
        // it.
        TerminateUserSessionLogEvent event(common::Opcode::TerminateUserSession, 1, "", c.majorErcode, 777,
                                           "");
        const auto fields = pairs(event());
        EXPECT_EQ(fields.at("outcome"), "failure");
        EXPECT_EQ(fields.at("reason"), std::to_string(c.majorErcode));
        if (c.msg != nullptr) {
            EXPECT_EQ(fields.at("msg"), c.msg);
        } else {
            EXPECT_EQ(fields.count("msg"), 0u);
        }
        // The minor error code is kept, never written.
        for (const auto &[key, value] : fields)
            EXPECT_EQ(value.find("777"), std::string::npos) << key;
    }
}

TEST_F(LogEventTest, SuccessCarriesNoReasonOrMessage)
{
    // The detail bit is on, so a missing msg below follows from the success and not from the audit
    // word.
    setAudits(Severity4WithDetails);
    TerminateUserSessionLogEvent event(common::Opcode::TerminateUserSession, 1, "", 0, 0, "");
    const auto fields = pairs(event());
    EXPECT_EQ(fields.at("outcome"), "success");
    EXPECT_EQ(fields.count("reason"), 0u);
    EXPECT_EQ(fields.count("msg"), 0u);
}

TEST_F(LogEventTest, ErrorTextsOfEveryKnownCode)
{
    if (!loadEnglishTexts())
        GTEST_SKIP() << "the English texts are not linked into this program";
    using common::Ercode;
    // Pairs each code with its exact wording. The last rows cover codes that fall back to "unknown
    // error": named ones without a text, and the plain numbers 1 and 12345. A code that gains a
    // text must move out of that group.
    const struct
    {
        int code;
        const char *text;
    } cases[] = {
        {Ercode::DatabaseExecuteStatement, "database execute statement error"},
        {Ercode::DatabasePrepareStatement, "database prepare statement error"},
        {Ercode::DatabaseRuntime, "Database runtime error message."},
        {Ercode::ProtoParseFromString, "proto parse from string error"},
        {Ercode::ProtoSerializeToString, "proto serialize to string error"},
        {Ercode::ServiceBadDocumentId, "service bad document id error"},
        {Ercode::ServiceBadDocumentKeyId, "service bad document key id error"},
        {Ercode::ServiceBadDocumentSysEnd, "service bad document sys end error"},
        {Ercode::ServiceBadFolderId, "service bad folder id error"},
        {Ercode::ServiceBadFolderKeyId, "service bad folder key id error"},
        {Ercode::ServiceBadGroupId, "service bad group id error"},
        {Ercode::ServiceBadGroupKeyId, "service bad group key id error"},
        {Ercode::ServiceBadId, "service bad id error"},
        {Ercode::ServiceBadMessageDocumentDocumentId, "service bad message document document id error"},
        {Ercode::ServiceBadMessageDocumentMessageId, "service bad message document message id error"},
        {Ercode::ServiceBadMessageFolderId, "service bad message folder id error"},
        {Ercode::ServiceBadMessageFolderName, "service bad message folder name error"},
        {Ercode::ServiceBadMessageFolderParentId, "service bad message folder parent id error"},
        {Ercode::ServiceBadMessageFolderUserId, "service bad message folder user id error"},
        {Ercode::ServiceBadMessageId, "service bad message id error"},
        {Ercode::ServiceBadMessageSubject, "service bad message subject error"},
        {Ercode::ServiceBadMessageTimeDifferential, "service bad message time differential error"},
        {Ercode::ServiceBadMessageUserId, "service bad message user id error"},
        {Ercode::ServiceBadMessageUserMessageId, "service bad message user message id error"},
        {Ercode::ServiceBadMessageUserUserId, "service bad message user user id error"},
        {Ercode::ServiceBadName, "service bad name error"},
        {Ercode::ServiceBadPassword, "service bad password error"},
        {Ercode::ServiceBadSequenceValue, "service bad sequence value error"},
        {Ercode::ServiceBadServerTimezone, "service bad server time zone error"},
        {Ercode::ServiceBadSessionId, "service bad session id error"},
        {Ercode::ServiceBadUserGroupGroupId, "service bad user group group id error"},
        {Ercode::ServiceBadUserGroupId, "service bad user group id error"},
        {Ercode::ServiceBadUserId, "service bad user id error"},
        {Ercode::ServiceCannotAllocateMessageBlock, "service cannot allocate message block error"},
        {Ercode::ServiceDecryptionAuthentication, "service decryption authentication error"},
        {Ercode::ServiceEncryptionAuthentication, "service encryption authentication error"},
        {Ercode::ServiceInsertSessionRecord, "service insert session record error"},
        {Ercode::ServiceInvalidMajorProtocol, "service invalid major protocol error"},
        {Ercode::ServiceInvalidMinorProtocol, "service invalid minor protocol error"},
        {Ercode::ServiceNoDataFound, "service no data found error"},
        {Ercode::ServiceNoUserFound, "service no user found error"},
        {Ercode::ServiceVerifyMessageDatabase, "service verify message database error"},
        {Ercode::ServiceNoReply, "unknown error"},
        {Ercode::DatabaseConnection, "unknown error"},
        {Ercode::DatabaseInvalidArgument, "unknown error"},
        {Ercode::DatabaseNullPointer, "unknown error"},
        {1, "unknown error"},
        {12345, "unknown error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Called without an event, so neither the audit word nor a reply plays a part in the
        // wording.
        EXPECT_EQ(ReplyLogEvent::errorMessage(c.code), c.text);
    }
}

TEST_F(LogEventTest, SuccessesAndFailuresAreCountedApart)
{
    setAudits(Severity4);
    // Builds and writes one event, then returns both counters and the cnt it wrote. The event is
    // gone when the lambda returns, so a count that goes on rising must be kept outside it.
    auto build = [](int majorErcode) {
        TerminateUserSessionLogEvent event(common::Opcode::TerminateUserSession, 1, "", majorErcode, 1, "");
        const auto fields = pairs(event());
        return std::make_tuple(event.getSuccessOutcomeCnt(), event.getFailureOutcomeCnt(), fields.at("cnt"));
    };
    // Sets the starting point. If this success is number 5, the next two write 6 and 7, the
    // failure leaves the successes at 7, and the last success writes 8.
    const auto [successes, failures, firstCnt] = build(0);
    EXPECT_EQ(firstCnt, std::to_string(successes));
    EXPECT_EQ(std::get<2>(build(0)), std::to_string(successes + 1));
    EXPECT_EQ(std::get<2>(build(0)), std::to_string(successes + 2));
    // A failure after three successes starts from its own series.
    const auto afterFailure = build(common::Ercode::ServiceBadSessionId);
    // The failure writes the failure counter as its cnt, one above the value read at the start.
    EXPECT_EQ(std::get<2>(afterFailure), std::to_string(failures + 1));
    EXPECT_EQ(std::get<0>(afterFailure), successes + 2);
    EXPECT_EQ(std::get<2>(build(0)), std::to_string(successes + 3));
}

TEST_F(LogEventTest, UnauditedReplyStillCountsAndWritesNothing)
{
    // Sets each bit except bit 4 (0xFFFFFFEF), which shows that no other bit, the detail bit
    // included, can stand in for the event's own severity.
    setAudits(0xFFFFFFFFu & ~Severity4);
    TerminateUserSessionLogEvent first(common::Opcode::TerminateUserSession, 1, "", 0, 0, "");
    EXPECT_EQ(first(), "");
    TerminateUserSessionLogEvent second(common::Opcode::TerminateUserSession, 1, "", 0, 0, "");
    EXPECT_EQ(second.getSuccessOutcomeCnt(), first.getSuccessOutcomeCnt());
    // extension() gives the pairs even though the event is not audited. The seven bars take the
    // place of the CEF header, which pairs() would otherwise find in front of them.
    EXPECT_EQ(pairs("|||||||" + second.extension()).at("cnt"), std::to_string(second.getSuccessOutcomeCnt()));
    EXPECT_TRUE(logged().empty());
}

TEST_F(LogEventTest, RefusedLogOnLeavesATraceWhileNobodyIsLoggedOn)
{
    // A refused log-on stores no user, so no audit word can ask for it.
    AuthenticateUserLogEvent refused(common::Opcode::AuthenticateUser, 1, "",
                                     common::Ercode::ServiceBadPassword, 1, "");
    // No audit word has been set in this test, yet the line is written; the success below gives an
    // empty string under the same conditions.
    const std::string line = refused();
    const auto fields = pairs(line);
    EXPECT_EQ(headerFields(line).at(4), "1");
    EXPECT_EQ(fields.at("outcome"), "failure");
    // The number is spelled out so that renumbering ServiceBadPassword, which would change the
    // meaning of stored records, fails here.
    EXPECT_EQ(fields.at("reason"), "63");
    EXPECT_EQ(fields.count("msg"), 0u);
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged().back().text, line);

    // A log-on that succeeded is written under the new user's own word.
    AuthenticateUserLogEvent unaudited(common::Opcode::AuthenticateUser, 1, "", 0, 0, "");
    EXPECT_EQ(unaudited(), "");
    setAudits(Severity4);
    AuthenticateUserLogEvent audited(common::Opcode::AuthenticateUser, 1, "", 0, 0, "");
    EXPECT_EQ(pairs(audited()).at("outcome"), "success");
}

// A change is a success in its record only where its window tells nothing:
// the record's outcome is the window's, under every reply; a reply that
// could not be read is written as no reply at all, since for neither does
// the window know whether the change was made.
TEST_F(LogEventTest, AChangeIsRecordedWithTheOutcomeItsWindowTells)
{
    if (!loadEnglishTexts())
        GTEST_SKIP() << "the English texts are not linked into this program";
    // Serializes a reply. A null state leaves the diagnostic record unset; any other state is
    // stored both packed and as text, which makes the reply a refusal whatever its return code.
    const auto body = [](int returnCode, const char *state) {
        vuka::data::InsertDocumentKeyReply reply;
        reply.set_return_code(returnCode);
        if (state != nullptr) {
            reply.mutable_sql_diag_rec()->set_sqlc(sqlstate::pack(state));
            reply.mutable_sql_diag_rec()->set_sqls(state);
        }
        return reply.SerializeAsString();
    };
    // The rows fix which cause wins. A major error code comes first: with code 4 and SQLSTATE
    // 23503 together, the reason is 4. Under codes 0 and 0 the SQLSTATE decides, even beside
    // return code 1, and only then the return code. An empty reply parses with its return code at
    // 0, so it ends like an explicit 0.
    const struct
    {
        const char *what;
        int majorErcode;
        int minorErcode;
        std::string reply;
        const char *reason; // nullptr: a success, with no reason
        const char *msg;
    } cases[] = {
        {"done", 0, 0, body(1, nullptr), nullptr, nullptr},
        {"failure kind", common::Ercode::DatabaseExecuteStatement, 2, "", "4",
         "database execute statement error"},
        {"refused under the success pair", 0, 0, body(1, "23503"), "23503",
         "The server refused the request (SQLSTATE 23503)."},
        {"refused under a failure kind", common::Ercode::DatabaseExecuteStatement, 2, body(0, "23503"), "4",
         "database execute statement error"},
        {"return code 0", 0, 0, body(0, nullptr), "0", "The server did not carry out the change."},
        {"empty reply", 0, 0, "", "0", "The server did not carry out the change."},
        {"session forgotten", common::Ercode::ServiceBadSessionId, 1, "", "66",
         "service bad session id error"},
        {"no reply", common::Ercode::ServiceNoReply, 1, "", "-1", "unknown error"},
        {"unreadable reply", 0, 0, std::string("\x0a\x7f", 2), "-1", "unknown error"},
    };
    setAudits(Severity4WithDetails);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const commandreply::Verdict verdict =
            commandreply::Judge<vuka::data::InsertDocumentKeyReply>(c.majorErcode, c.minorErcode, c.reply);
        // An empty text means that the window has nothing to report, which is its form of success.
        // The verdict comes from the same three values that the event receives below, so the two
        // can be compared.
        const bool told = !replyfailure::Text(verdict, replyfailure::Request::Change).isEmpty();
        InsertDocumentKeyLogEvent event(common::Opcode::InsertDocumentKey, 1, documentKeyGrant(),
                                        c.majorErcode, c.minorErcode, c.reply);
        const auto fields = pairs(event());
        EXPECT_EQ(fields.at("outcome"), told ? "failure" : "success");
        // Checks the window against the table as well; otherwise window and record could both be
        // wrong in the same way and still agree.
        EXPECT_EQ(told, c.reason != nullptr);
        if (c.reason == nullptr) {
            EXPECT_EQ(fields.count("reason"), 0u);
            EXPECT_EQ(fields.count("msg"), 0u);
            // Success rows hold null for reason and msg, so they must not reach the string
            // comparisons below.
            continue;
        }
        EXPECT_EQ(fields.at("reason"), c.reason);
        EXPECT_EQ(fields.at("msg"), c.msg);
    }
}
