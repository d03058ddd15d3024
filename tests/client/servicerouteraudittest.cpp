// The service router's audit hook: client-side actions stop at the router as
// audit events; the 21 audited server replies raise their audit event on the
// executive bus just before the reply; every other message passes unchanged.
// Against the stand-in, every audited change is recorded with the outcome its
// window tells, whatever the server answered.
#include "product/client/component/servicerouter.h"

#include <QCoreApplication>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/lib/registry.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "gui/componentjoin.h"
#include "gui/connector.h"
#include "gui/rules/replyfailure.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "network/commandreply.h"
#include "network/operationtable.h"
#include "product/client/component/executiveconnector.h"
#include "product/client/component/servercomponent.h"
#include "product/client/component/serviceconnector.h"
#include "support/acelogrecorder.h"
#include "support/client/busrecorder.h"
#include "support/client/clienttest.h"
#include "support/client/standintest.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "user3.pb.h"

namespace {

// The router stands between a real service connector and a real executive connector, with a
// recorder at either end. Tests emit the connectors' own signals and compare what comes out on the
// other side, so no server or window is needed.
class ServiceRouterAuditTest : public ClientTest
{
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        bus::joinBetween(&m_router, &m_service, &m_executive);
        // Requests the router passes down; events and replies it passes up.
        bus::joinAbove(&m_belowRouter, &m_service);
        bus::joinBelow(&m_aboveRouter, &m_executive);
        // All 32 bits are set, so the user's settings suppress no record unless a test calls
        // setAudits again.
        setAudits(0xFFFFFFFFu);
        // A record names the product's version, as start-up sets it.
        m_version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    }

    // The version belongs to the process-wide application object, so the saved value is put back
    // for tests that run later in the same process.
    void TearDown() override
    {
        QCoreApplication::setApplicationVersion(m_version);
        ClientTest::TearDown();
    }

    // Replaces the registry's user as a whole with Jane Doe, id 42, and the given audit mask.
    // Nothing of the former user survives, unlike in the send method further down, which changes
    // the mask of the user already there.
    static void setAudits(quint32 audits)
    {
        vuka::data::User user;
        user.set_user_id(42);
        user.set_user_first_name("Jane");
        user.set_user_last_name("Doe");
        user.mutable_user_security_descriptor()->set_audits(audits);
        Registry::instance().setUser(user);
    }

    ServiceConnector m_service;
    ServiceRouter m_router;
    ExecutiveConnector m_executive;
    // Hears requests that got past the router. An empty recorder therefore means that the request
    // was stopped.
    BusRecorder m_belowRouter;
    // Hears what the router passes or raises towards the windows, in order, so the index of a
    // message tells what came first.
    BusRecorder m_aboveRouter;
    QString m_version;
};

// Whether, and under which kind, a request or a reply is audited is the
// operation table's; the router must follow it for every major.
TEST_F(ServiceRouterAuditTest, ClientActionsStopAtTheRouterAsAuditEvents)
{
    int audited = 0;
    for (int major = -100; major <= 100; ++major) {
        // Empty for a number that is no operation. The sweep keeps those with an audit kind on the
        // client-only road, and the test of the replies takes the audited ones on the other roads.
        const std::optional<common::Operation> operation = common::findOperation(major);
        if (!operation || !operation->auditKind || operation->road != common::Road::ClientOnly)
            continue;
        SCOPED_TRACE(major);
        ++audited;
        m_aboveRouter.clear();
        // Created anew for each major and before the signal, so a failed check in the log belongs
        // to this major.
        AceLogRecorder log;
        emit m_executive.deliverRequest(major, 1, std::string());
        // This recorder is not cleared in the loop, so it has to stay empty over the whole sweep.
        EXPECT_TRUE(m_belowRouter.empty());
        ASSERT_EQ(1u, m_aboveRouter.size());
        EXPECT_EQ("event", m_aboveRouter[0].kind);
        EXPECT_EQ(-32, m_aboveRouter[0].majorOpcode);
        // An audit event has major -32, and its minor is the audit kind from the table, not the
        // minor of the request that caused it.
        EXPECT_EQ(int(*operation->auditKind), m_aboveRouter[0].minorOpcode);
        EXPECT_FALSE(log.contains("check failed")) << log.all();
    }
    // Guards against a sweep that matches nothing and passes unchecked. Adding or removing an
    // audited client-only operation in the table means changing this number.
    EXPECT_EQ(10, audited);
}

TEST_F(ServiceRouterAuditTest, OtherRequestsPassDownUnchanged)
{
    for (int major : {-26, -11, -22, 3, 41, 57}) {
        SCOPED_TRACE(major);
        m_belowRouter.clear();
        // The minor -35 and the body are there to be compared afterwards: the router must alter
        // neither.
        emit m_executive.deliverRequest(major, -35, "body");
        ASSERT_EQ(1u, m_belowRouter.size());
        EXPECT_EQ(major, m_belowRouter[0].majorOpcode);
        EXPECT_EQ(-35, m_belowRouter[0].minorOpcode);
        EXPECT_EQ("body", m_belowRouter[0].request);
        EXPECT_TRUE(m_aboveRouter.empty());
    }
}

TEST_F(ServiceRouterAuditTest, AuditedRepliesRaiseTheirEventFirstWhateverTheErrorPair)
{
    int audited = 0;
    for (int major = -100; major <= 100; ++major) {
        const std::optional<common::Operation> operation = common::findOperation(major);
        if (!operation || !operation->auditKind || operation->road == common::Road::ClientOnly)
            continue;
        ++audited;
        // Runs each major once as a success, (0, 0), and once as a failure, (63, 2). The event has
        // to come up in both cases.
        for (int majorErcode : {0, 63}) {
            SCOPED_TRACE(std::to_string(major) + " with error " + std::to_string(majorErcode));
            m_aboveRouter.clear();
            AceLogRecorder log;
            emit m_service.deliverReply(major, -35, std::string(), majorErcode, majorErcode ? 2 : 0, "reply");
            // Exactly two messages, checked by position: the event at 0 and the reply at 1. A
            // router that passed the reply on first would fail here even though both messages came
            // up.
            ASSERT_EQ(2u, m_aboveRouter.size());
            EXPECT_EQ("event", m_aboveRouter[0].kind);
            EXPECT_EQ(-32, m_aboveRouter[0].majorOpcode);
            EXPECT_EQ(int(*operation->auditKind), m_aboveRouter[0].minorOpcode);
            EXPECT_EQ("reply", m_aboveRouter[1].kind);
            EXPECT_EQ(major, m_aboveRouter[1].majorOpcode);
            EXPECT_EQ(-35, m_aboveRouter[1].minorOpcode);
            EXPECT_EQ("reply", m_aboveRouter[1].reply);
            EXPECT_FALSE(log.contains("check failed")) << log.all();
        }
    }
    // Counted once per major, not per error pair, so 21 majors stand for 42 replies sent.
    EXPECT_EQ(21, audited);
}

TEST_F(ServiceRouterAuditTest, OtherRepliesAndEventsPassUpWithoutAnAuditEvent)
{
    // With every audit bit set, a single message can only mean that the router raised no event for
    // these majors, not that the user's settings held one back.
    for (int major : {43, 40, 20, 39, 72, -26, -53}) {
        SCOPED_TRACE(major);
        m_aboveRouter.clear();
        emit m_service.deliverReply(major, 1, std::string(), 0, 0, "reply");
        ASSERT_EQ(1u, m_aboveRouter.size());
        EXPECT_EQ("reply", m_aboveRouter[0].kind);
    }
    m_aboveRouter.clear();
    emit m_service.deliverEvent(-3, 1, std::string());
    ASSERT_EQ(1u, m_aboveRouter.size());
    EXPECT_EQ("event", m_aboveRouter[0].kind);
    EXPECT_EQ(-3, m_aboveRouter[0].majorOpcode);
}

// The record follows the user's audit settings (a log-on is always recorded);
// the event goes up either way.
TEST_F(ServiceRouterAuditTest, AuditEventCarriesTheRecordOnlyWhenTheUserAuditsIt)
{
    emit m_service.deliverReply(3, 1, std::string(), 63, 2, std::string());
    ASSERT_EQ(2u, m_aboveRouter.size());
    // A find result of 0 means that the record begins with the CEF header, not merely that it
    // contains it.
    EXPECT_EQ(0u, m_aboveRouter[0].reply.find("CEF:0")) << m_aboveRouter[0].reply;
    // The pair (63, 2) went in with the reply, and the record must give it as a failure.
    EXPECT_NE(std::string::npos, m_aboveRouter[0].reply.find("outcome=failure")) << m_aboveRouter[0].reply;

    setAudits(0);
    m_aboveRouter.clear();
    emit m_service.deliverReply(44, 1, std::string(), 0, 0, std::string());
    emit m_executive.deliverRequest(-20, 1, std::string());
    // Three messages: the event and the reply for 44, then the event for the client action -20,
    // which has no reply to pass on. That is why the second event is read at index 2.
    ASSERT_EQ(3u, m_aboveRouter.size());
    EXPECT_EQ(-39, m_aboveRouter[0].minorOpcode);
    // The event still comes up with its kind, but its record is empty because the mask is 0.
    EXPECT_EQ("", m_aboveRouter[0].reply);
    EXPECT_EQ(-35, m_aboveRouter[2].minorOpcode);
    EXPECT_EQ("", m_aboveRouter[2].reply);
}

namespace vd = vuka::data;
using Op = common::Opcode;

// An audited change as a window sends it: its request, the reply of a server
// that carried it out, and the judgement every window makes of its reply.
struct AuditedChange
{
    const char *what;
    int major;
    std::string request;
    std::string done;
    // A plain function pointer, so rows with different reply types fit into one vector. Each row
    // points to the Judge made for its own reply type.
    commandreply::Verdict (*judge)(common::Ercode, common::Ercode, const std::string &);
};

// The request type cannot be deduced from a lambda passed as std::function, so callers name it. In
// return the lambdas can take auto &r and get their type from here. The fill is called without a
// test for empty, so it must hold a function.
template <typename Request>
std::string body(const std::function<void(Request &)> &fill)
{
    Request request;
    fill(request);
    return request.SerializeAsString();
}

// Return code 1 is set before the fill runs, so a fill can add an id or overwrite the code.
// Without a fill the reply is the bare return code.
template <typename Reply>
std::string carriedOut(const std::function<void(Reply &)> &fill = nullptr)
{
    Reply reply;
    reply.set_return_code(1);
    if (fill)
        fill(reply);
    return reply.SerializeAsString();
}

template <typename Request, typename Reply>
AuditedChange change(const char *what, int major, const std::function<void(Request &)> &fill,
                     const std::function<void(Reply &)> &done = nullptr)
{
    // Both bodies are serialized here, when the row is built, so a row holds finished bytes and no
    // protobuf objects.
    return {what, major, body<Request>(fill), carriedOut<Reply>(done), commandreply::Judge<Reply>};
}

// Shared by the two key inserts, whose requests name the user who is given the key.
void fillUser(vd::User &user)
{
    user.set_user_id(StandInDemoData::JaneId);
    user.set_user_last_name("Doe");
    user.set_user_first_name("Jane");
}

// Every audited insert, update and delete.
const std::vector<AuditedChange> &AuditedChanges()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The 15 rows are 5 deletes, 7 inserts and 3 updates; the other audited replies among
    // the 21 counted above are not changes of this sort.
    static const std::vector<AuditedChange> changes = {
        change<vd::DeleteDocumentRequest, vd::DeleteDocumentReply>("delete document", Op::DeleteDocument,
                                                                   [](auto &r) {
                                                                       r.set_document_id(8);
                                                                       r.set_document_name("Plan");
                                                                   }),
        change<vd::DeleteFolderRequest, vd::DeleteFolderReply>("delete folder", Op::DeleteFolder,
                                                               [](auto &r) {
                                                                   r.set_folder_id(9);
                                                                   r.set_folder_name("Archive");
                                                               }),
        change<vd::DeleteMessageDocumentRequest, vd::DeleteMessageDocumentReply>(
            "delete message document", Op::DeleteMessageDocument,
            [](auto &r) {
                // A link between a message and a document is named by its two ids and has no id or
                // name of its own.
                r.set_message_document_message_id(3);
                r.set_message_document_document_id(8);
            }),
        change<vd::DeleteMessageRequest, vd::DeleteMessageReply>("delete message", Op::DeleteMessage,
                                                                 [](auto &r) {
                                                                     r.set_message_id(3);
                                                                     r.set_message_user_id(7);
                                                                     r.set_message_subject("Hello");
                                                                 }),
        change<vd::DeleteMessageUserRequest, vd::DeleteMessageUserReply>("delete message user",
                                                                         Op::DeleteMessageUser,
                                                                         [](auto &r) {
                                                                             r.set_message_user_message_id(3);
                                                                             r.set_message_user_user_id(7);
                                                                         }),
        change<vd::InsertDocumentKeyRequest, vd::InsertDocumentKeyReply>(
            "insert document key", Op::InsertDocumentKey,
            [](auto &r) {
                // The mutable_ calls create the nested key and its document as they go, so the
                // pointer refers to a part of the request itself.
                auto *document = r.mutable_document_key()->mutable_document_key_document();
                document->set_document_id(8);
                document->set_document_name("Plan");
                fillUser(*r.mutable_document_key()->mutable_document_key_user());
            }),
        change<vd::InsertDocumentRequest, vd::InsertDocumentReply>(
            "insert document", Op::InsertDocument,
            [](auto &r) {
                r.mutable_document()->set_document_folder_id(9);
                r.mutable_document()->set_document_name("Plan");
            },
            [](auto &r) { r.set_document_id(8); }),
        change<vd::InsertFolderKeyRequest, vd::InsertFolderKeyReply>(
            "insert folder key", Op::InsertFolderKey,
            [](auto &r) {
                auto *folder = r.mutable_folder_key()->mutable_folder_key_folder();
                folder->set_folder_id(9);
                folder->set_folder_name("Archive");
                fillUser(*r.mutable_folder_key()->mutable_folder_key_user());
            }),
        change<vd::InsertFolderRequest, vd::InsertFolderReply>(
            "insert folder", Op::InsertFolder,
            [](auto &r) { r.mutable_folder()->set_folder_name("Archive"); },
            [](auto &r) { r.set_folder_id(9); }),
        change<vd::InsertMessageDocumentRequest, vd::InsertMessageDocumentReply>(
            "insert message document", Op::InsertMessageDocument,
            [](auto &r) {
                r.mutable_message_document()->set_message_document_message_id(3);
                r.mutable_message_document()->set_message_document_document_id(8);
            }),
        change<vd::InsertMessageRequest, vd::InsertMessageReply>(
            "insert message", Op::InsertMessage,
            [](auto &r) { r.mutable_message()->set_message_subject("Hello"); },
            [](auto &r) { r.set_message_id(3); }),
        change<vd::InsertMessageUserRequest, vd::InsertMessageUserReply>(
            "insert message user", Op::InsertMessageUser,
            [](auto &r) {
                // The addressee's fields sit on the message type, so this insert fills a message
                // and not a separate link record.
                r.mutable_message()->set_message_user_message_id(3);
                r.mutable_message()->set_message_user_user_id(7);
            }),
        change<vd::UpdateDocumentRequest, vd::UpdateDocumentReply>(
            "update document", Op::UpdateDocument,
            [](auto &r) {
                r.mutable_document()->set_document_id(8);
                r.mutable_document()->set_document_name("Plan 2");
            }),
        change<vd::UpdateFolderRequest, vd::UpdateFolderReply>("update folder", Op::UpdateFolder,
                                                               [](auto &r) {
                                                                   r.mutable_folder()->set_folder_id(9);
                                                                   r.mutable_folder()->set_folder_name(
                                                                       "Archive 2");
                                                               }),
        change<vd::UpdateMessageRequest, vd::UpdateMessageReply>("update message", Op::UpdateMessage,
                                                                 [](auto &r) {
                                                                     r.mutable_message()->set_message_id(3);
                                                                     r.mutable_message()->set_message_subject(
                                                                         "Hello again");
                                                                 }),
    };
    return changes;
}

// Where the pair of `key` starts in a record: after the header's last bar or
// a blank; npos when the record has no such pair.
std::size_t pairOf(const std::string &record, const std::string &key)
{
    // Starts after the last bar. With no bar at all, rfind gives npos, adding 1 wraps to 0, and
    // the whole text is searched. A bar inside a value would move the start too far to the right.
    const std::size_t extension = record.rfind('|') + 1;
    // A hit counts only at the start of a pair. Looking for "cnt" in "|acnt=1 cnt=2" first finds
    // the one inside "acnt", where an "a" stands before it, then goes on to the one after the
    // blank. The start is tested first, so the character before position 0 is never read.
    for (std::size_t at = record.find(key + "=", extension); at != std::string::npos;
         at = record.find(key + "=", at + 1))
        if (at == extension || record[at - 1] == ' ')
            return at;
    return std::string::npos;
}

// The value of `key` in a record, up to the next blank; empty when the record
// has no such pair.
std::string valueOf(const std::string &record, const std::string &key)
{
    const std::size_t at = pairOf(record, key);
    if (at == std::string::npos)
        return {};
    // In "outcome=failure reason=x" the key is at 0, so the value starts at 0 + 7 + 1 = 8 and the
    // blank at 15 gives 7 characters, "failure".
    const std::size_t from = at + key.size() + 1;
    // For the last pair find gives npos, and substr cuts the huge length at the end of the text. A
    // value with blanks comes back as its first word only, which is enough to tell whether there
    // is one.
    return record.substr(from, record.find(' ', from) - from);
}

// The record without its counter, which each record of a kind advances.
std::string withoutCounter(std::string record)
{
    // The counter has to go before two records are compared, as it would differ even when all else
    // is alike. The record is taken by value, so the caller's text stays whole.
    const std::size_t at = pairOf(record, "cnt");
    // Erases the pair and the blank after it: "|cnt=7 act=x" becomes "|act=x". If the counter
    // comes last, npos + 1 is 0 and the unsigned 0 - at wraps to a huge count, which erase cuts at
    // the end of the text.
    if (at != std::string::npos)
        record.erase(at, record.find(' ', at) + 1 - at);
    return record;
}

// The client's gateway to the stand-in, with the router above it, as the
// application joins them.
class ServiceRouterChangeAuditTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // Replies go from the gateway straight into the router, with no connector in between.
        // Requests are given to the gateway directly, so the router takes part on the way up only.
        QObject::connect(&m_gateway, &ServerComponent::deliverReply, &m_router, &ServiceRouter::receiveReply);
        m_aboveRouter.listenTo(&m_router);
        logOn();
    }

    // The audit record and the reply the window hears, as the router raises
    // them for one change.
    std::pair<std::string, std::optional<BusRecorder::Heard>> send(const AuditedChange &change)
    {
        // The user is copied, changed and set again, so the id and names from the log-on stay as
        // they are. It is done for every change, so a user put in place since the last one is
        // audited in full as well.
        vd::User audited = Registry::instance().getUser();
        audited.mutable_user_security_descriptor()->set_audits(0xFFFFFFFFu);
        Registry::instance().setUser(audited);
        m_aboveRouter.clear();
        m_gateway.receiveRequest(change.major, 1, change.request);
        // The first test guards the two index reads after it. Anything but an event followed by a
        // reply is reported as a failure.
        if (m_aboveRouter.size() != 2 || m_aboveRouter[0].kind != "event" ||
            m_aboveRouter[1].kind != "reply") {
            // ADD_FAILURE rather than an ASSERT, since GoogleTest's fatal assertions need a
            // function returning void. The empty optional tells the caller that there is nothing
            // to judge.
            ADD_FAILURE() << m_aboveRouter.size() << " messages came up, not the record and the reply";
            return {std::string(), std::nullopt};
        }
        // An audit event carries its record as text in the reply field.
        return {m_aboveRouter[0].reply, m_aboveRouter[1]};
    }

    ServerComponent m_gateway;
    ServiceRouter m_router;
    BusRecorder m_aboveRouter;
};

// The reply of a server that carried the change out, then each way a server
// fails one: no reply, a failure kind, a reply that does not parse, a
// SQLSTATE, a return code of 0 under (0, 0), a session it forgot.
TEST_F(ServiceRouterChangeAuditTest, EveryChangeIsRecordedWithTheOutcomeItsWindowTells)
{
    struct Answer
    {
        std::string name;
        std::function<void(StandInServer &, const AuditedChange &)> give;
        const ServerFailure *failure;
    };
    // The success needs the row's own reply, since some inserts must return the new id, so it is
    // taken from the change when the answer is given.
    std::vector<Answer> answers = {{"carried out",
                                    [](StandInServer &server, const AuditedChange &change) {
                                        server.answerNext(change.major, {0, 0, change.done});
                                    },
                                    nullptr}};
    // The lambdas and the failure pointers refer to the listed elements after this loop has ended,
    // so ServerFailures must return a reference to a list that lives on, not a temporary one.
    for (const ServerFailure &failure : ServerFailures())
        answers.push_back({failure.name,
                           [&failure](StandInServer &server, const AuditedChange &change) {
                               failure.failNext(server, change.major);
                           },
                           &failure});
    for (const AuditedChange &change : AuditedChanges()) {
        // The records of the answers after which the window cannot tell
        // whether the change was made: written alike.
        std::map<std::string, std::string> unknownOutcome;
        for (const Answer &answer : answers) {
            SCOPED_TRACE(std::string(change.what) + ", " + answer.name);
            // The answer must be in place before the change goes out, because send has the
            // router's messages by the time it returns.
            answer.give(m_server, change);
            const auto [record, reply] = send(change);
            // Recovery comes before the test for a missing reply. Otherwise the continue would
            // skip it, and the trouble of this answer would carry over into the next one.
            if (answer.failure)
                recoverFrom(*answer.failure);
            if (!reply)
                continue;
            // The same judgement a window makes, given the error pair and bytes that came up
            // through the router.
            const commandreply::Verdict verdict =
                change.judge(reply->majorErcode, reply->minorErcode, reply->reply);
            // An empty text means that the window has no failure to tell. This one value is then
            // compared with the prepared answer, the record's outcome and the record's reason.
            const bool told = !replyfailure::Text(verdict, replyfailure::Request::Change).isEmpty();
            EXPECT_EQ(told, answer.failure != nullptr);
            EXPECT_EQ(valueOf(record, "outcome"), told ? "failure" : "success") << record;
            // A reason must be there exactly when a failure is told: a success with a reason is as
            // wrong as a failure without one.
            EXPECT_EQ(valueOf(record, "reason").empty(), !told) << record;
            if (answer.failure && LeavesOutcomeUnknown(*answer.failure))
                unknownOutcome[answer.name] = withoutCounter(record);
        }
        SCOPED_TRACE(change.what);
        // With exactly two entries, begin and rbegin are the two different records. With a single
        // entry both would be the same one, and the comparison would pass without comparing
        // anything.
        ASSERT_EQ(unknownOutcome.size(), 2u);
        EXPECT_EQ(unknownOutcome.begin()->second, unknownOutcome.rbegin()->second);
    }
}

} // namespace
