// Messages for the message view tests, stored in the stand-in the way the
// server keeps them: the sender's copy, and one addressee row per recipient.
#pragma once

#include <QDropEvent>
#include <QMimeData>
#include <QPoint>

#include <cstdint>
#include <string>
#include <vector>

#include "message3.pb.h"
#include "user3.pb.h"

class StandInStore;

namespace messagetestdata {

// Every permission of a message: view, copy, export to text and PDF, print,
// search, reply, reply to all, forward.
constexpr std::uint32_t AllPermissions = 0x7F9;
constexpr std::uint32_t ViewPermission = 0x1;
constexpr std::uint32_t CopyPermission = 0x8;
constexpr std::uint32_t TextExportPermission = 0x10;

struct Addressee
{
    std::int32_t userId;
    vuka::data::Message_ufield field;
};

// A sender's copy, filed in the sender's folder.
vuka::data::Message sentMessage(std::int32_t id, std::int32_t parentId, const vuka::data::User &sender,
                                std::int32_t folderId, const std::string &subject, const std::string &body,
                                std::uint32_t permissions, const std::string &date = "2024-07-01 10:00:00");

// The copy an addressee holds, filed in the addressee's folder.
vuka::data::Message receivedCopy(const vuka::data::Message &sent, const vuka::data::User &recipient,
                                 vuka::data::Message_ufield field, std::int32_t folderId, bool unread);

// Stores the sender's copy and one row per addressee (filed in the
// addressee's root message folder).
void store(StandInStore &store, const vuka::data::Message &sent, const std::vector<Addressee> &addressees);

vuka::data::User user(const StandInStore &store, std::int32_t userId);

// Gives every stored row of the message, the sender's and the addressees',
// this body.
void setBody(StandInStore &store, std::int32_t messageId, const std::string &body);

// Hands the pane's drop handler a drop of the data at the point (viewport
// coordinates), proposing that action only; true when the pane accepted it.
// Qt delivers a drop only in a running drag, so the test calls the handler.
template <typename Pane>
bool drop(Pane &pane, const QPoint &point, const QMimeData &data, Qt::DropAction action)
{
    QDropEvent event(QPointF(point), action, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    pane.dropEvent(&event);
    return event.isAccepted();
}

} // namespace messagetestdata
