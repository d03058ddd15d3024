// Whether a reply is the one its request asks for. proto3 records of
// different kinds share field numbers, so that the body of one select's reply
// parses as another's: a message folder reads as a message with its id, a
// user as a group. Parsing alone cannot tell them apart; the records can. The
// dispatcher, which every reply passes on every road, asks here before any
// window, look-up or save sees the reply, and hands on one that does not
// answer as a reply that cannot be read.
#pragma once

#include <string>

#include "network/codes.h"
#include "network/commandreply.h"

namespace network {

// What is wrong with `reply`, the body the server sent with (0, 0) for a
// request of `majorOpcode` whose body was `request`; None when it answers:
// every record it lists holds what every stored record of its kind holds
// (its identity, its owner, its names and dates, a key its record and
// users), else Kind, and the records a request names by id are the ones
// listed, else Record. A reply that does not parse is left to its reader,
// which refuses it just the same.
commandreply::Misfit ReplyMisfit(common::Opcode majorOpcode, const std::string &request,
                                 const std::string &reply);

} // namespace network
