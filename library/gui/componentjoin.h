// Joins a component (or a router, or a window) to the buses around it with
// direct connections. Seen from the component, a bus is below it or above it:
// it hears events and replies from the bus below and sends its requests down
// to it; it hears requests from the bus above and sends its events and replies
// up to it. Listeners hear in the order they were joined, so the order of the
// calls decides who hears first.
#pragma once

#include <QObject>

#include <string>
#include <type_traits>

#include "consistency.h"
#include "core/lib/modal.h"
#include "network/codes.h"

namespace bus {

// The component's requests into the bus below. A window's request is an
// exchange that returns only once every listener has handled its reply,
// boxes included: it counts as a loop of the window, so that no window is
// deleted under it and the window's end is known when it returns.
template <typename Member, typename Bus>
bool sendRequestsInto(Member *component, Bus *below)
{
    if constexpr (std::is_base_of_v<modal::LoopHost, Member>) {
        return QObject::connect(component, &Member::deliverRequest, below,
                                [component, below](const common::Opcode majorOpcode,
                                                   const common::Opcode minorOpcode,
                                                   const std::string &request) {
                                    const modal::Loop exchange(component);
                                    below->receiveRequest(majorOpcode, minorOpcode, request);
                                });
    } else {
        return QObject::connect(component, &Member::deliverRequest, below, &Bus::receiveRequest);
    }
}

// Each connection is checked right after it is made; the first that fails
// ends the join with false, and the connections made before it stay.
template <typename Member, typename Bus>
bool joinBelow(Member *component, Bus *below)
{
    return BRINDLEX_CHECK(QObject::connect(below, &Bus::deliverEvent, component, &Member::receiveEvent)) &&
           BRINDLEX_CHECK(QObject::connect(below, &Bus::deliverReply, component, &Member::receiveReply)) &&
           BRINDLEX_CHECK(sendRequestsInto(component, below));
}

template <typename Member, typename Bus>
bool joinAbove(Member *component, Bus *above)
{
    return BRINDLEX_CHECK(QObject::connect(component, &Member::deliverEvent, above, &Bus::receiveEvent)) &&
           BRINDLEX_CHECK(QObject::connect(component, &Member::deliverReply, above, &Bus::receiveReply)) &&
           BRINDLEX_CHECK(QObject::connect(above, &Bus::deliverRequest, component, &Member::receiveRequest));
}

// All six connections, the bus below's first.
template <typename Member, typename Below, typename Above>
bool joinBetween(Member *component, Below *below, Above *above)
{
    return joinBelow(component, below) && joinAbove(component, above);
}

} // namespace bus
