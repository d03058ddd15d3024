// The ways the server can fail one request of a window, as the window sees
// them, for the tests of what a window tells and what it keeps.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/modaldialoghelper.h"

class StandInServer;

struct ServerFailure
{
    const char *name;
    // Words of the window's message for it.
    const char *told;
    // Makes the stand-in fail the next request of the operation this way.
    void (*failNext)(StandInServer &server, std::int32_t majorOpcode);
    // Whether it is a failure only for a reply message with a return code:
    // an empty body.
    bool needsReturnCode;
};

// Whether the kind is the server's refusal of a change to a row that others
// reference (SQLSTATE 23503).
inline bool IsReferencedRefusal(const ServerFailure &failure)
{
    return std::string(failure.name) == "SQLSTATE";
}

// Whether the kind leaves it unknown if the server made the change: no reply,
// or a reply that could not be read. Only the shared words for that are told,
// never a sentence that says the change was not made.
inline bool LeavesOutcomeUnknown(const ServerFailure &failure)
{
    return std::string(failure.name) == "no reply" || std::string(failure.name) == "unreadable reply";
}

// Whether the kind is a session the server forgot, as after a restart: it
// stays forgotten, so the user logs on again before the next try.
inline bool ForgetsSession(const ServerFailure &failure)
{
    return std::string(failure.name) == "session forgotten";
}

// No reply, a failure kind, a reply that does not parse, a SQLSTATE, a
// return code of 0, and a session the server no longer holds (as after a
// restart; every later request of that session fails too).
const std::vector<ServerFailure> &ServerFailures();

// The kinds that fail a listing: all but the return code of 0, since a
// select reply carries none and an empty one is an empty list.
const std::vector<ServerFailure> &ListingFailures();

// Gives a request of a window as a user does, through `give`, and answers
// with OK the one box in which the window tells that it failed: that box, or
// nothing (the calling test failed) when not exactly one box showed.
std::optional<ModalDialogHelper::Seen> TheBoxThatTells(const std::function<void()> &give);

// The words for an opening of a document whose reply brought none.
constexpr char NoDocumentToOpen[] = "the server sent no document to open";

// Whether a window's words are those for a document that could not be
// opened, neither a list nor a change; a session the server forgot is told
// alike for all.
bool ToldAsOpening(const QString &text);

// Whether a window's words are those for a listing that could not be read,
// not those for a change; a session the server forgot is told alike for
// both.
bool ToldAsListing(const QString &text);

// Whether a window's words are those for a save that wrote nothing because
// the record it writes over could not be read; a session the server forgot
// is told alike.
bool ToldAsReadBeforeSave(const QString &text);

// The words that name what was wrong with a reply the client refused: a
// record that is not the one asked for, a record of another kind or one
// without what every stored record of its kind holds.
constexpr char OtherRecordNamed[] = "held a record other than the one asked for";
constexpr char OtherKindNamed[] = "held a record of another kind, or a record without what every stored";
