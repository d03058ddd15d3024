// The window base: every reply is split once into success and failure by its
// error pair alone, and a closed window is deleted and hears nothing more.
#include "gui/abstractmainwindow.h"
#include "gui/abstractviewmanager.h"
#include "gui/connector.h"
#include "support/acelogrecorder.h"

#include <QPointer>

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One handler call as a recorder saw it. The codes are kept as plain ints so that expectations can
// compare them with literals.
struct Call
{
    std::string kind;
    int majorOpcode, minorOpcode;
    std::string request;
    // Both zero when the call came through processReply, which is given no error pair.
    int majorErcode, minorErcode;
    std::string reply;
};

// The split is the same in the window base and the manager base; both record
// which of the two handlers a reply reached, with what.
template <typename Base>
class SplitRecorder : public Base
{
public:
    std::vector<Call> calls;

    void processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, const std::string &reply) override
    {
        // The handler gets no error pair, so zeros stand in for it. They match the only case that
        // may arrive here, 0,0, which lets checkSplit compare the pair the same way for both
        // handlers.
        calls.push_back({"reply", majorOpcode, minorOpcode, request, 0, 0, reply});
    }
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string &reply) override
    {
        calls.push_back({"error", majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply});
    }
};

struct SplitCase
{
    int majorErcode, minorErcode;
    const char *expected;
};
// Only 0,0 counts as success. The pair 0,7 shows that a minor code alone makes an error, and 63,0
// that a major code alone does; the sign of the major code makes no difference.
const SplitCase splitCases[] = {
    {0, 0, "reply"}, {0, 7, "error"}, {63, 0, "error"}, {-1, 1, "error"}, {90, 1, "error"},
};

// Recorder must be default constructible and offer receiveReply and calls, as SplitRecorder does
// over either base.
template <typename Recorder>
void checkSplit()
{
    for (const SplitCase &c : splitCases) {
        SCOPED_TRACE(std::to_string(c.majorErcode) + "," + std::to_string(c.minorErcode));
        // A fresh recorder for each case, so that a count of one proves that exactly one of the
        // two handlers ran for this reply.
        Recorder recorder;
        // The opcodes and both texts are the same in every case, so only the error pair can decide
        // which handler is reached.
        recorder.receiveReply(41, -35, "request bytes", c.majorErcode, c.minorErcode, "reply bytes");
        ASSERT_EQ(1u, recorder.calls.size());
        const Call &call = recorder.calls.front();
        EXPECT_EQ(c.expected, call.kind);
        EXPECT_EQ(41, call.majorOpcode);
        EXPECT_EQ(-35, call.minorOpcode);
        EXPECT_EQ("request bytes", call.request);
        EXPECT_EQ(c.majorErcode, call.majorErcode);
        EXPECT_EQ(c.minorErcode, call.minorErcode);
        EXPECT_EQ("reply bytes", call.reply);
    }
}

TEST(AbstractMainWindowTest, ReplyIsSplitByItsErrorPairAlone)
{
    checkSplit<SplitRecorder<AbstractMainWindow>>();
}

TEST(AbstractViewManagerTest, ReplyIsSplitByItsErrorPairAlone)
{
    checkSplit<SplitRecorder<AbstractViewManager>>();
}

TEST(AbstractMainWindowTest, WindowJoinedToABusHearsItsRepliesAndSendsItsRequests)
{
    Connector bus;
    SplitRecorder<AbstractMainWindow> window;
    QObject::connect(&bus, &Connector::deliverReply, &window, &AbstractMainWindow::receiveReply);
    QObject::connect(&window, &AbstractMainWindow::deliverRequest, &bus, &Connector::receiveRequest);
    std::vector<int> requests;
    // The lambda holds requests by reference and the connection has no context object, so it lasts
    // as long as the bus. The bus must not send once requests is gone.
    QObject::connect(
        &bus, &Connector::deliverRequest,
        [&](common::Opcode major, common::Opcode, const std::string &) { requests.push_back(major); });

    // Only the major opcode is given here and in the reply below; the other arguments take their
    // defaults. The checks pin what arrives: minor opcode 1, and an error pair that counts as
    // success.
    emit window.deliverRequest(-26);
    bus.receiveReply(41);

    EXPECT_EQ(std::vector<int>{-26}, requests);
    ASSERT_EQ(1u, window.calls.size());
    EXPECT_EQ("reply", window.calls[0].kind);
    EXPECT_EQ(1, window.calls[0].minorOpcode);
}

// A window that routes its replies through the table, recording which handler
// each reply reached.
class RoutedWindow : public AbstractMainWindow
{
public:
    std::vector<Call> calls;

    // The handler keeps its own copy of kind, so a temporary may be passed, but it points back to
    // this window and must not be called after the window is gone.
    ReplyHandler recordAs(const std::string &kind)
    {
        return
            [this, kind](common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string &request,
                         common::Ercode majorErcode, common::Ercode minorErcode, const std::string &reply) {
                calls.push_back({kind, majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply});
            };
    }
    // Has the parameters of a ReplyHandler, so that replyHandler can turn a pointer to it into a
    // route; the other routes are built from lambdas.
    void memberHandler(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                       const std::string &request, const common::Ercode majorErcode,
                       const common::Ercode minorErcode, const std::string &reply)
    {
        calls.push_back({"member", majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply});
    }

    using AbstractMainWindow::dropReplyRoute;
    using AbstractMainWindow::replyHandler;
    using AbstractMainWindow::routeOwnReply;
    using AbstractMainWindow::routeReplies;
    using AbstractMainWindow::routeReply;
};

TEST(AbstractMainWindowTest, RepliesReachTheRouteOfTheirTagBeforeTheRouteOfTheirOperation)
{
    RoutedWindow window;
    window.routeReply(41, -35, window.recordAs("open"));
    window.routeReplies(41, window.recordAs("any select"));
    // Routes tag 1 of operation 7 and nothing else of it, so the case 7,-35 below finds no
    // handler.
    window.routeReply(7, 1, window.replyHandler(&RoutedWindow::memberHandler));

    // 41,-35 fits both routes of operation 41, and the one for its tag wins: "open". 41,-38 has no
    // route of its own and falls back to "any select". The error pairs -1,1 and 63,0 change
    // nothing, as routing looks at the opcodes alone.
    const struct
    {
        int majorOpcode, minorOpcode, majorErcode, minorErcode;
        const char *expected; // empty: no handler
    } cases[] = {
        {41, -35, 0, 0, "open"},      {41, -35, -1, 1, "open"}, {41, -38, 0, 0, "any select"},
        {41, 1, 63, 0, "any select"}, {7, 1, 0, 0, "member"},   {7, -35, 0, 0, ""},
        {40, -35, 0, 0, ""},          {-26, 1, 0, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.majorOpcode) + "," + std::to_string(c.minorOpcode) + " with " +
                     std::to_string(c.majorErcode) + "," + std::to_string(c.minorErcode));
        // The window and its routes serve all cases, so calls left from the previous one would
        // spoil the count.
        window.calls.clear();
        window.receiveReply(c.majorOpcode, c.minorOpcode, "asked", c.majorErcode, c.minorErcode, "answered");
        // An unrouted reply is dropped silently. The loop must move on here, because front() below
        // needs a recorded call.
        if (!*c.expected) {
            EXPECT_TRUE(window.calls.empty());
            continue;
        }
        ASSERT_EQ(1u, window.calls.size());
        const Call &call = window.calls.front();
        EXPECT_EQ(c.expected, call.kind);
        EXPECT_EQ(c.majorOpcode, call.majorOpcode);
        EXPECT_EQ(c.minorOpcode, call.minorOpcode);
        EXPECT_EQ("asked", call.request);
        EXPECT_EQ(c.majorErcode, call.majorErcode);
        EXPECT_EQ(c.minorErcode, call.minorErcode);
        EXPECT_EQ("answered", call.reply);
    }
}

TEST(AbstractMainWindowTest, OwnTagsAreUniqueBelowEveryNamedTagAndReachOnlyTheirSender)
{
    Connector bus;
    RoutedWindow first, second;
    // Both windows hear every reply on the bus, so only the tag can keep an answer from the wrong
    // one.
    for (RoutedWindow *window : {&first, &second})
        QObject::connect(&bus, &Connector::deliverReply, window, &AbstractMainWindow::receiveReply);
    const common::Opcode firstTag = first.routeOwnReply(41, first.recordAs("first"));
    const common::Opcode secondTag = second.routeOwnReply(41, second.recordAs("second"));
    EXPECT_NE(firstTag, secondTag);
    // Allocated tags start at FirstAllocatedTag and go down, hence at most, not less than.
    for (const int tag : {int(firstTag), int(secondTag)})
        EXPECT_LE(tag, common::Opcode::FirstAllocatedTag);

    bus.receiveReply(41, secondTag, "asked", 0, 0, "answered");
    EXPECT_TRUE(first.calls.empty());
    ASSERT_EQ(1u, second.calls.size());
    EXPECT_EQ(int(secondTag), second.calls[0].minorOpcode);

    // calls is not cleared, so a count still at one after the same reply is sent again shows that
    // the dropped route added nothing.
    second.dropReplyRoute(41, secondTag);
    bus.receiveReply(41, secondTag, "asked", 0, 0, "answered");
    EXPECT_EQ(1u, second.calls.size());
}

TEST(AbstractMainWindowTest, AThrowingHandlerIsLoggedAndStopsAtTheWindow)
{
    Connector bus;
    RoutedWindow window, later;
    // Qt calls slots in the order they were connected, so the throwing window is served before
    // later. An exception leaving it would keep the reply from later.
    for (RoutedWindow *listener : {&window, &later})
        QObject::connect(&bus, &Connector::deliverReply, listener, &AbstractMainWindow::receiveReply);
    window.routeReplies(41, [](common::Opcode, common::Opcode, const std::string &, common::Ercode,
                               common::Ercode, const std::string &) { throw std::out_of_range("bad date"); });
    later.routeReplies(41, later.recordAs("later"));
    // Must exist before the reply is sent in order to catch the error logged for the exception.
    AceLogRecorder log;

    EXPECT_NO_THROW(bus.receiveReply(41, -38, "asked", 0, 0, "answered"));
    EXPECT_TRUE(log.contains(LM_ERROR, "bad date"));
    EXPECT_EQ(1u, later.calls.size());
}

} // namespace
