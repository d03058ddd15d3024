// The interface of everything that hears component messages: components,
// connectors, windows and panes all implement these three receivers.
#pragma once

#include <string>

#include "network/codes.h"

// The default arguments let a sender give just the major code. C++ takes them from the static type
// of the call, so an override that declares other defaults would behave differently when called
// through this interface.
class IComponent
{
public:
    virtual void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                              const std::string &event = std::string()) = 0;
    // With the opcode alone, this reports success: both error codes are NoEr and both texts are
    // empty.
    virtual void receiveReply(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode = common::Opcode::Default,
                              const std::string &request = std::string(),
                              const common::Ercode majorErcode = common::Ercode::NoEr,
                              const common::Ercode minorErcode = common::Ercode::NoEr,
                              const std::string &reply = std::string()) = 0;
    virtual void receiveRequest(const common::Opcode majorOpcode,
                                const common::Opcode minorOpcode = common::Opcode::Default,
                                const std::string &request = std::string()) = 0;
    virtual ~IComponent() = default;
};
