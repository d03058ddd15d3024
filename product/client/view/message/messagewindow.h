// What the message editor and reader windows share: the attachment list and
// its look-up, the audit request of an export, print or clipboard action, the
// enabling that the four filter boxes of the chain pane give, and the
// look-ups behind key verification.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "gui/rules/replyfailure.h"
#include "gui/text/outsidehtml.h"
#include "message3.pb.h"
#include "network/commandreply.h"
#include "user3.pb.h"
#include "users3.pb.h"

class QAction;
class QListWidget;
class QListWidgetItem;
class QPoint;
class QTextEdit;
class QWidget;

namespace messagewindow {

// The largest body the server stores, in bytes of UTF-8 HTML.
constexpr int MaximumBodyBytes = static_cast<int>(outsidehtml::BodyLimit);

// The current UTC time as database text.
std::string Now();

// Adds the item of an attached document and returns it.
QListWidgetItem *AddDocumentItem(QListWidget &list, const vuka::data::Document &document);
// The document an attachment item carries; an empty one for any other item.
vuka::data::Document ItemDocument(const QListWidgetItem &item);
// Fills the list with the message's attachments, in the server's order. A
// look-up that failed leaves the list disabled, not empty, with the words of
// its failure as its tip, which the window also tells once it shows.
void FillDocumentsList(QWidget *window, QListWidget &list, int messageId);

// Tells the user in a box, once the window's constructor has returned and its
// event loop runs, that a look-up it opened with failed (in the words of a
// listing).
void TellWhenShown(QWidget *window, const commandreply::Verdict &verdict);

// The body of the audit request of that opcode (a copy, export, print or
// paste of the message), or nothing for another opcode or when it does not
// serialize.
std::optional<std::string> AuditBody(int opcode, const vuka::data::Message &message, unsigned int length);

// The chain view's context menu: Copy, Select All and Find, run at the
// view's point.
void ExecChainContextMenu(QWidget *window, QTextEdit &chainView, const QPoint &position, QAction *copy,
                          QAction *selectAll, QAction *find);

// Enables the actions of one filter box; the copy box also sets how the
// chain view may be selected.
void ApplyFilter(bool ticked, const std::vector<QAction *> &actions);
void ApplyCopyFilter(bool ticked, QTextEdit &chainView, Qt::TextInteractionFlags selectable,
                     const std::vector<QAction *> &actions);

// The keys held for the document (by one user, when given), judged: `keys`
// holds them only when the verdict is done, since a look-up that failed says
// nothing about what is held.
commandreply::Verdict SelectDocumentKeys(int documentId, std::optional<int> userId,
                                         std::vector<vuka::data::DocumentKey> &keys);
// Whether a key has passed its expiration date: such a key grants nothing.
bool HasExpired(const vuka::data::DocumentKey &key);
// Whether a key passes every condition it carries now.
bool IsUsable(const vuka::data::DocumentKey &key);

} // namespace messagewindow

namespace messageeditorview {

// The addressees of the message (To, Cc and Bcc alike) who hold no key for
// the document that has not expired, in addressee order, judged: `missing`
// is filled only when both look-ups were done, since an addressee or key
// list that was not read would make every key look granted.
commandreply::Verdict GetMessageUsersWithoutDocumentKeyForDocument(int messageId, int documentId,
                                                                   vuka::data::Users &missing);

} // namespace messageeditorview
