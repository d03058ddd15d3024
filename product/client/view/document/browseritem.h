// The items of the document browser's two panes: one way to make each kind of
// item (type, text, icon, tool tip, record) and to read which record an item
// stands for, so that the shortcut pane and the main pane show a folder, a
// key, a group or a user alike.
#pragma once

#include <QString>

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "user3.pb.h"

class QDropEvent;
class QListWidgetItem;
class QMimeData;
class QObject;

namespace browseritem {

// The icons of the items, one place for both panes and the drags.
constexpr char FolderIcon[] = ":icons/32x32/folder.png";
constexpr char DocumentIcon[] = ":icons/32x32/document_empty.png";
constexpr char FolderKeyIcon[] = ":icons/32x32/folder_lock.png";
constexpr char DocumentKeyIcon[] = ":icons/32x32/document_empty_lock.png";
constexpr char GroupKeyIcon[] = ":icons/32x32/users.png";
constexpr char UserIcon[] = ":icons/32x32/user.png";
constexpr char HomeFolderIcon[] = ":icons/32x32/home.png";
constexpr char HomeGroupsIcon[] = ":icons/32x32/houses.png";

// New items, not yet in a list. Folders and documents carry their
// description as tool tip; keys carry none until a pane gives them one.
QListWidgetItem *makeItem(const vuka::data::Folder &folder);
QListWidgetItem *makeItem(const vuka::data::Document &document);
// The same, taking the record over instead of copying it: a large listing
// hands its parsed records on this way.
QListWidgetItem *makeItem(vuka::data::Document &&document);
QListWidgetItem *makeItem(const vuka::data::FolderKey &key);
QListWidgetItem *makeItem(const vuka::data::DocumentKey &key);
QListWidgetItem *makeItem(const vuka::data::GroupKey &key);
QListWidgetItem *makeItem(const vuka::data::User &user);

// A record's description as a tool tip: Qt shows a tool tip that looks like
// markup as rich text, so such a text is escaped and given as rich text.
QString toolTip(const std::string &description);

// "Last, First", as both panes list a user.
QString userText(const vuka::data::User &user);

// Which record an item stands for: the folder, document or user id, the
// folder of a folder key, the document of a document key, the group of a
// group key; 0 when the record lacks it. The same for the records themselves.
int recordId(const QListWidgetItem &item);
int recordId(const vuka::data::Folder &folder);
int recordId(const vuka::data::Document &document);
int recordId(const vuka::data::FolderKey &key);
int recordId(const vuka::data::DocumentKey &key);
int recordId(const vuka::data::GroupKey &key);
int recordId(const vuka::data::User &user);

// The pane a drag of this process started from: the event's own source, or
// the pane the browser recorded on the drag's data when it started the drag.
// Null for a drag from another program.
const QObject *dragSource(const QDropEvent &event);
void recordDragSource(QMimeData &data, QObject *pane);

} // namespace browseritem
