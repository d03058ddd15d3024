// The window base: every reply is split once into success and failure by its
// error pair alone, and a closed window is deleted and hears nothing more.
#include "gui/abstractmainwindow.h"
#include "gui/abstractviewmanager.h"
#include "gui/connector.h"

#include <QPointer>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Call
{
    std::string kind;
    int majorOpcode, minorOpcode;
    std::string request;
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
const SplitCase splitCases[] = {
    {0, 0, "reply"}, {0, 7, "error"}, {63, 0, "error"}, {-1, 1, "error"}, {90, 1, "error"},
};

template <typename Recorder>
void checkSplit()
{
    for (const SplitCase &c : splitCases) {
        SCOPED_TRACE(std::to_string(c.majorErcode) + "," + std::to_string(c.minorErcode));
        Recorder recorder;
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
    QObject::connect(
        &bus, &Connector::deliverRequest,
        [&](common::Opcode major, common::Opcode, const std::string &) { requests.push_back(major); });

    emit window.deliverRequest(-26);
    bus.receiveReply(41);

    EXPECT_EQ(std::vector<int>{-26}, requests);
    ASSERT_EQ(1u, window.calls.size());
    EXPECT_EQ("reply", window.calls[0].kind);
    EXPECT_EQ(1, window.calls[0].minorOpcode);
}

} // namespace
