// The routers between the buses: requests go down, replies and events go up,
// unchanged, and nothing is repeated sideways onto the bus it came from.
#include "gui/component.h"
#include "gui/componentjoin.h"
#include "product/client/component/executiveconnector.h"
#include "product/client/component/serviceconnector.h"
#include "product/client/component/servicerouter.h"
#include "product/client/component/systemconnector.h"
#include "product/client/component/systemrouter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/client/busrecorder.h"

namespace {

using Log = BusRecorder::Log;

// A router joined between two buses, with a listener on each side of each
// bus; the router is joined first, so it hears before them.
struct RoutedBuses
{
    QObject owner;
    Connector *lower;
    Connector *router;
    Connector *upper;
    Log log;
    BusRecorder underLower{"underLower", &log}; // hears the lower bus's requests
    BusRecorder overLower{"overLower", &log};   // hears the lower bus's events and replies
    BusRecorder underUpper{"underUpper", &log}; // hears the upper bus's requests
    BusRecorder overUpper{"overUpper", &log};   // hears the upper bus's events and replies

    bool join()
    {
        return bus::joinBetween(router, lower, upper) && bus::joinAbove(&underLower, lower) &&
               bus::joinBelow(&overLower, lower) && bus::joinAbove(&underUpper, upper) &&
               bus::joinBelow(&overUpper, upper);
    }
};

template <typename Lower, typename Router, typename Upper>
std::unique_ptr<RoutedBuses> makeRoutedBuses()
{
    auto buses = std::make_unique<RoutedBuses>();
    buses->lower = new Lower(&buses->owner);
    buses->router = new Router(&buses->owner);
    buses->upper = new Upper(&buses->owner);
    return buses;
}

} // namespace

TEST(RouterTest, RepeatsRequestsDownAndRepliesAndEventsUpUnchanged)
{
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<RoutedBuses>()> make;
    } routers[] = {
        {"SystemRouter", makeRoutedBuses<SystemConnector, SystemRouter, ServiceConnector>},
        {"ServiceRouter", makeRoutedBuses<ServiceConnector, ServiceRouter, ExecutiveConnector>},
    };

    // Bodies are bytes: an embedded zero and a high byte must pass untouched.
    const std::string request("q\0\xff", 3);
    const std::string reply("r\0\x80", 3);
    const std::string requestFields = "56,-48," + request;
    const std::string replyFields = "56,-48," + request + ",63,2," + reply;
    const std::string eventFields = "-32,-35," + reply;

    const struct
    {
        const char *sent;
        std::function<void(RoutedBuses &)> send;
        Log heard;
    } cases[] = {
        {"request from above the upper bus",
         [&](RoutedBuses &b) { emit b.overUpper.deliverRequest(56, -48, request); },
         {"underLower:request(" + requestFields + ")", "underUpper:request(" + requestFields + ")"}},
        {"reply from beneath the lower bus",
         [&](RoutedBuses &b) { emit b.underLower.deliverReply(56, -48, request, 63, 2, reply); },
         {"overUpper:reply(" + replyFields + ")", "overLower:reply(" + replyFields + ")"}},
        {"event from beneath the lower bus",
         [&](RoutedBuses &b) { emit b.underLower.deliverEvent(-32, -35, reply); },
         {"overUpper:event(" + eventFields + ")", "overLower:event(" + eventFields + ")"}},
        // Nothing goes the wrong way.
        {"request from above the lower bus",
         [&](RoutedBuses &b) { emit b.overLower.deliverRequest(56, -48, request); },
         {"underLower:request(" + requestFields + ")"}},
        {"reply from beneath the upper bus",
         [&](RoutedBuses &b) { emit b.underUpper.deliverReply(56, -48, request, 63, 2, reply); },
         {"overUpper:reply(" + replyFields + ")"}},
        {"event from beneath the upper bus",
         [&](RoutedBuses &b) { emit b.underUpper.deliverEvent(-32, -35, reply); },
         {"overUpper:event(" + eventFields + ")"}},
    };

    for (const auto &router : routers) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(router.name) + ": " + c.sent);
            const std::unique_ptr<RoutedBuses> buses = router.make();
            ASSERT_TRUE(buses->join());
            c.send(*buses);
            EXPECT_EQ(buses->log, c.heard);
        }
    }
}
