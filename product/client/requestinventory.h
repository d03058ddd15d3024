// Every request the client sends to the server, listed once per sending site:
// what it asks for (a change or a listing), the road it takes, the window,
// dialog or wizard that judges its reply, and what the user is told when the
// reply is not a success. The operation table below it says how each major
// travels; this list says who sends it and who answers for the outcome, so
// that no site is left without words for a failure.
#pragma once

#include <cstddef>
#include <cstdint>

#include "network/codes.h"
#include "network/operationtable.h"

namespace requestinventory {

enum class Kind
{
    Change,  // inserts, updates, deletes, resets and the steps that mail a code
    Listing, // selects: a failure is told and never shown as an empty list
};

// What the user is told when the reply is not a success.
enum class Told
{
    ChangeFailure,  // replyfailure's words for a change
    ListingFailure, // replyfailure's words for a listing
    OpeningFailure, // replyfailure's words for the opening of a document
    OwnWords,       // the site's own words, `words` names their key
    Nothing,        // nothing, for the reason `words` gives
};

struct Row
{
    common::Opcode major;
    // The minor as sent; a site that sends several purposes has a row each.
    common::Opcode minor;
    Kind kind;
    // Bus or Direct only.
    common::Road road;
    // The source file, from the top of the tree, that names the major in its
    // send call.
    const char *site;
    // The class (or function) that hears the reply and tells its failure,
    // named first; a remark may follow in parentheses, and further judges
    // after a comma.
    const char *judge;
    Told told;
    // The translation key ("Context:Key") of the site's own words, or why
    // nothing is told; empty for replyfailure's words.
    const char *words;
};

// The whole list, in site order.
const Row *begin();
const Row *end();
std::size_t size();

// A gesture of the user that sends several of the requests above, one after
// another. Each holds one deadline for them all (network::ActionRequests,
// network::ActionDeadline where every failure already ends it, or
// storedsave::Save for a read and the write over it): the user
// waits one exchange wait at most, and once the server has failed one
// request nothing more is asked, the failure is told once and what the user
// entered stays for another try.
struct Action
{
    // The gesture, as the user gives it.
    const char *name;
    // The source file, from the top of the tree, that sends its requests.
    const char *site;
    // The request it sends first: the one a server that stays silent holds.
    common::Opcode major;
    common::Opcode minor;
};

const Action *beginActions();
const Action *endActions();

// A refusal that a window tells in words of its own, not in replyfailure's:
// the database's state for a request of the list above, read from the
// reply's diagnostic record whatever error pair the reply carries.
struct Refusal
{
    common::Opcode major;
    common::Opcode minor;
    // The SQLSTATE, packed as the record's `sqlc` holds it.
    std::int32_t state;
    // The class that tells it, as the request's row names it first.
    const char *judge;
    // The translation key ("Context:Key") of the words.
    const char *words;
};

const Refusal *beginRefusals();
const Refusal *endRefusals();

} // namespace requestinventory
