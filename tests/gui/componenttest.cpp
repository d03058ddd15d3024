// Components, connectors and the joining routines: who hears what, in which
// order, with which fields, and what a failed join leaves behind.
#include "gui/component.h"
#include "gui/componentjoin.h"
#include "gui/connector.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/client/busrecorder.h"

namespace {

using Log = BusRecorder::Log;

} // namespace

// A left-out minor code arrives as 1, left-out texts as empty and left-out error codes as 0, so
// deliverReply(41) is heard as reply(41,1,,0,0,). The defaults must be the same whether the bus or
// a component emits.
TEST(ComponentTest, LeftOutTrailingFieldsArriveWithTheirDefaults)
{
    Log log;
    Connector connector;
    BusRecorder above("above", &log);     // the bus is below it: hears events and replies
    BusRecorder beneath("beneath", &log); // the bus is above it: hears requests
    ASSERT_TRUE(bus::joinBelow(&above, &connector));
    ASSERT_TRUE(bus::joinAbove(&beneath, &connector));

    const struct
    {
        const char *sent;
        // Each sending is stored as a function so that the loop can run it after clearing the log.
        std::function<void()> send;
        const char *heard;
    } cases[] = {
        {"bus deliverReply(41)", [&] { emit connector.deliverReply(41); }, "above:reply(41,1,,0,0,)"},
        {"bus deliverEvent(-3)", [&] { emit connector.deliverEvent(-3); }, "above:event(-3,1,)"},
        {"bus deliverRequest(-53)", [&] { emit connector.deliverRequest(-53); }, "beneath:request(-53,1,)"},
        {"component deliverRequest(-54)", [&] { emit above.deliverRequest(-54); }, "beneath:request(-54,1,)"},
        {"component deliverReply(41, -35)", [&] { emit beneath.deliverReply(41, -35); },
         "above:reply(41,-35,,0,0,)"},
        {"component deliverEvent(-1)", [&] { emit beneath.deliverEvent(-1); }, "above:event(-1,1,)"},
        {"bus receiveReply(41, 1, body)", [&] { connector.receiveReply(41, 1, "body"); },
         "above:reply(41,1,body,0,0,)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent);
        log.clear();
        c.send();
        // Comparing the whole log with one entry also proves that the recorder on the other side
        // heard nothing.
        EXPECT_EQ(log, Log{c.heard});
    }
}

// Qt calls the slots of a signal in the order they were connected, so the order of the joins below
// fixes the order of the log.
TEST(ComponentTest, ListenersHearInJoinOrderAndLateListenersOnlyLaterMessages)
{
    Log log;
    Connector connector;
    BusRecorder a("A", &log), b("B", &log), c("C", &log);
    BusRecorder p("P", &log), q("Q", &log);
    ASSERT_TRUE(bus::joinBelow(&a, &connector));
    ASSERT_TRUE(bus::joinBelow(&b, &connector));
    ASSERT_TRUE(bus::joinAbove(&p, &connector));
    ASSERT_TRUE(bus::joinAbove(&q, &connector));

    // Calling the receive slots directly puts a message on the bus without a sending component.
    // Events and replies come out at A and B above, the request at P and Q beneath.
    connector.receiveEvent(-3);
    connector.receiveReply(41, 1, "r", 63, 2, "x");
    connector.receiveRequest(-26);
    // C joins after three messages and hears none of them; it appears only for event -47, and
    // last, as the latest to join.
    ASSERT_TRUE(bus::joinBelow(&c, &connector));
    connector.receiveEvent(-47);

    EXPECT_EQ(log, (Log{"A:event(-3,1,)", "B:event(-3,1,)", "A:reply(41,1,r,63,2,x)",
                        "B:reply(41,1,r,63,2,x)", "P:request(-26,1,)", "Q:request(-26,1,)", "A:event(-47,1,)",
                        "B:event(-47,1,)", "C:event(-47,1,)"}));
}

// The middle component has a bus on each side, so an echo from either one would show up in the
// shared log as an entry starting with "middle:".
TEST(ComponentTest, AComponentNeverHearsItsOwnMessagesBack)
{
    Log log;
    Connector lower, upper;
    BusRecorder middle("middle", &log);
    BusRecorder underLower("underLower", &log), overUpper("overUpper", &log);
    // The first connector becomes the bus below the component, the second the bus above it.
    ASSERT_TRUE(bus::joinBetween(&middle, &lower, &upper));
    ASSERT_TRUE(bus::joinAbove(&underLower, &lower));
    ASSERT_TRUE(bus::joinBelow(&overUpper, &upper));

    emit middle.deliverRequest(41, 1, "q");
    emit middle.deliverReply(-26, 1, "q", 0, 0, "r");
    emit middle.deliverEvent(-1);

    // The request goes down, the reply and event go up; none comes back.
    EXPECT_EQ(
        log, (Log{"underLower:request(41,1,q)", "overUpper:reply(-26,1,q,0,0,r)", "overUpper:event(-1,1,)"}));
}

// The connections are direct, so an emit inside a slot runs to its end before the outer emit goes
// on. The order of the log depends on this nesting and would change with queued connections.
TEST(ComponentTest, AnAnswerReachesEveryListenerBeforeTheNextListenerHearsTheRequest)
{
    Log log;
    Connector connector;
    BusRecorder requester("requester", &log), watcher("watcher", &log);
    BusRecorder server("server", &log), late("late", &log);
    ASSERT_TRUE(bus::joinBelow(&requester, &connector));
    ASSERT_TRUE(bus::joinBelow(&watcher, &connector));
    ASSERT_TRUE(bus::joinAbove(&server, &connector));
    // This recorder has to join after the server: the server's answer is sent while the request
    // has not yet been passed on to it.
    ASSERT_TRUE(bus::joinAbove(&late, &connector));
    // The server answers from within its own request slot. The reply goes up through the connector
    // to both recorders above, and only then does the request move on to the next listener
    // beneath.
    server.onRequest = [&server](common::Opcode major, common::Opcode minor, const std::string &request) {
        emit server.deliverReply(major, minor, request, 0, 0, "answer");
    };

    emit requester.deliverRequest(41, -38, "ask");

    // All of it happened inside the emitting call.
    EXPECT_EQ(log, (Log{"server:request(41,-38,ask)", "requester:reply(41,-38,ask,0,0,answer)",
                        "watcher:reply(41,-38,ask,0,0,answer)", "late:request(41,-38,ask)"}));
}

TEST(ComponentTest, AJoinStopsAtTheFirstFailedConnection)
{
    // A null pointer with the connector's type lets the calls below take the same argument types
    // as a real join.
    Connector *const missing = nullptr;
    Log log;
    Connector below, above;
    BusRecorder component("component", &log);
    BusRecorder overAbove("overAbove", &log), underBelow("underBelow", &log);
    ASSERT_TRUE(bus::joinBelow(&overAbove, &above));
    ASSERT_TRUE(bus::joinAbove(&underBelow, &below));

    EXPECT_FALSE(bus::joinBelow(&component, missing));
    EXPECT_FALSE(bus::joinAbove(&component, missing));
    EXPECT_FALSE(bus::joinBelow(static_cast<BusRecorder *>(nullptr), &below));

    // The bus below is joined before the bus above fails: its connections stay.
    EXPECT_FALSE(bus::joinBetween(&component, &below, missing));
    // One message in each direction shows that both halves of the lower join work: the event rises
    // from the bus to the component, and the request goes down from the component to the recorder
    // beneath.
    below.receiveEvent(-3);
    emit component.deliverRequest(41);
    EXPECT_EQ(log, (Log{"component:event(-3,1,)", "underBelow:request(41,1,)"}));

    // A missing bus below ends the join before the bus above is joined.
    Log otherLog;
    // A log of its own keeps whatever this recorder hears apart from the two entries already
    // checked.
    BusRecorder other("other", &otherLog);
    EXPECT_FALSE(bus::joinBetween(&other, missing, &above));
    // Had the upper join been made, this request would reach the new recorder and the event after
    // it would reach the recorder over that bus.
    above.receiveRequest(-53);
    emit other.deliverEvent(-1);
    EXPECT_TRUE(otherLog.empty());
    // The recorder over the upper bus writes to the first log, so a size still at 2 shows that the
    // event did not get there.
    EXPECT_EQ(log.size(), 2u);
}

// SIGNAL and SLOT turn the signatures into text that Qt matches at run time. Qt normalises the
// const references, but type names such as common::Opcode must match the declared ones as written.
// A changed parameter type therefore still compiles and only makes connect return false.
TEST(ComponentTest, BusMessagesConnectByTheirWrittenSignatures)
{
    // The clock is joined by signature, with the parameter lists spelled out.
    Log log;
    Connector connector;
    BusRecorder clock("clock", &log), listener("listener", &log);
    ASSERT_TRUE(bus::joinBelow(&listener, &connector));
    // The clock takes the place beneath the bus: its events and replies go into the connector's
    // receive slots, and the connector's requests come back to it.
    EXPECT_TRUE(QObject::connect(
        &clock, SIGNAL(deliverEvent(common::Evcode const, common::Evcode const, std::string const &)),
        &connector, SLOT(receiveEvent(common::Evcode const, common::Evcode const, std::string const &))));
    EXPECT_TRUE(QObject::connect(
        &clock,
        SIGNAL(deliverReply(common::Opcode const, common::Opcode const, std::string const &,
                            common::Ercode const, common::Ercode const, std::string const &)),
        &connector,
        SLOT(receiveReply(common::Opcode const, common::Opcode const, std::string const &,
                          common::Ercode const, common::Ercode const, std::string const &))));
    EXPECT_TRUE(QObject::connect(
        &connector, SIGNAL(deliverRequest(common::Opcode const, common::Opcode const, std::string const &)),
        &clock, SLOT(receiveRequest(common::Opcode const, common::Opcode const, std::string const &))));

    emit clock.deliverEvent(-3);
    emit clock.deliverReply(41, 1, "q", 0, 0, "r");
    connector.receiveRequest(-53, 7);
    EXPECT_EQ(log, (Log{"listener:event(-3,1,)", "listener:reply(41,1,q,0,0,r)", "clock:request(-53,7,)"}));
}
