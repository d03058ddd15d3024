// The small functions the message windows share to show a message: its block
// in a chain view, its addressees' names, the look-ups of those addressees,
// and the subject of an answer. The look-ups wait for the server in place.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "gui/rules/outsidetext.h"
#include "message3.pb.h"
#include "network/commandreply.h"
#include "user3.pb.h"
#include "users3.pb.h"

class AbstractTextReader;

// What a caller wants of an addressee list. The request to the server is the
// same for both; the reader window passes ListForReader.
enum ExcludeUserOption
{
    ListEveryUser = 0,
    ListForReader = 1
};

// The addressees a block names; BCC addressees are never shown. When a
// look-up failed, its verdict: the block then says the names were not read.
struct BlockAddressees
{
    vuka::data::Users to;
    vuka::data::Users cc;
    std::optional<commandreply::Verdict> failure;
    // The failure's words stand earlier in the same view: the block says
    // only that its names were not read, so that a chain tells it once.
    bool failureToldBefore = false;
};

// A message's TO and then CC addressees, judged; the first look-up that
// fails ends it.
BlockAddressees LookUpBlockAddressees(int messageId);

// The HTML block of one message: sender, dates, subject, addressees, body.
// Names and the subject are escaped; the body is rich text and goes in as it is.
QString FormatMessageReplyContent(const vuka::data::Message &message);
// The same block with its addressees already looked up.
QString FormatMessageReplyContent(const vuka::data::Message &message, const BlockAddressees &addressees);

// The rule between two blocks of a chain.
constexpr char MessageChainRule[] = "<hr>";

// A message's block as it shows, and, where the gate simplified its body,
// the body as written.
struct MessageBlock
{
    QString html;
    std::optional<QString> written;
};
MessageBlock FormatMessageBlock(const vuka::data::Message &message, const BlockAddressees &addressees);

// Shows a chain of blocks in a chain view, through the gate. A block whose
// body the gate simplified says so at its head; where one does, or the gate
// simplified the chain whole, what shows is not what was written. A road
// that takes the whole chain out then reads it as written, once asked:
// `written` holds the bodies as written of the blocks whose bodies the gate
// simplified, in the chain's order, and each is read in its block's place
// as the gate reads a body, the chain around them as the gate reads a
// chain. Where `written` does not hold one for each (a chain built before,
// of blocks alone), no road takes the chain out as it shows.
void ShowMessageChain(AbstractTextReader &view, const QString &chain, const QStringList &written = {});

// The users' alphabetical names in list order, "; " between them, in at most
// `maxLines` lines (a row's where the names head a block of the chain).
QString FormatUserNames(const vuka::data::Users &users, int maxLines = outsidetext::MaxShownLines);

// The addressees of the message in one field (TO, CC, BCC); empty when the
// server cannot be asked or does not answer. The windows judge the look-up
// through LookUpMessageUsers instead, so that such a list is not taken for
// one without addressees.
vuka::data::Users SelectMessageUsers(const vuka::data::Message &message, vuka::data::Message_ufield field,
                                     ExcludeUserOption option);

// The look-up of SelectMessageUsers judged and without the busy cursor, so
// that it may run on any thread: `users` holds the addressees only when the
// verdict is done.
commandreply::Verdict LookUpMessageUsers(int messageId, vuka::data::Message_ufield field,
                                         vuka::data::Users &users);

// The users who are neither TO nor CC addressees of the message, judged:
// `users` holds them only when the verdict is done, since a list read
// without the addressees to leave out, or not read at all, would be wrong.
commandreply::Verdict SelectNonMessageUsers(const vuka::data::Message &message, vuka::data::Users &users);

// "RE: " and the subject, whatever the subject starts with.
QString FormatMessageReplySubject(const vuka::data::Message &message);

// Orders users by id, an absent id counting as 0.
bool operator<(const vuka::data::User &left, const vuka::data::User &right);
