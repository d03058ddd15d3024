// The document browser: the shortcut pane on the left, the listed items of
// whatever is open on the right. The window owns the actions, turns the
// panes' signals into server requests on the executive bus, fills the panes
// from the replies, and closes itself when the session of a folder key opened
// in it runs out.
#pragma once

#include <QClipboard>
#include <QPersistentModelIndex>
#include <QStringList>

#include <google/protobuf/message_lite.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "gui/abstractbrowserview.h"
#include "gui/rules/replyfailure.h"
#include "network/commandreply.h"
#include "product/client/view/document/mainpanelistwidget.h"
#include "product/client/view/document/sessionduration.h"
#include "product/client/view/document/sidepanelistwidget.h"
#include "user3.pb.h"

class QAction;
class QMenu;

namespace storedsave {
class Save;
}

class DocumentBrowserView : public AbstractBrowserView<MainPaneListWidget, SidePaneListWidget>
{
    Q_OBJECT

public:
    // What a command's reply says the server did.
    enum class Verdict
    {
        Done,
        Duplicate,       // 23505: the name is taken
        StillReferenced, // 23503: a folder that still holds items
        Refused
    };

    // The actions in the order of the action-state table's columns, then the
    // two that are always on.
    enum ActionIndex
    {
        NewFolderAction,
        NewDocumentAction,
        OpenAction,
        CopyAction,
        PasteAction,
        DeleteAction,
        RenameAction,
        RedescribeAction,
        OpenKeyringAction,
        SearchAction,
        CloseAction,
        AboutAction,
        ActionCount
    };
    static constexpr int StateColumnCount = SearchAction + 1;

    // A command's echoed request and its reply, as the bus delivers them.
    struct CommandReply
    {
        const std::string &requestBody;
        common::Ercode majorErcode;
        common::Ercode minorErcode;
        const std::string &replyBody;
    };

    explicit DocumentBrowserView(QWidget *parent = nullptr,
                                 SessionDuration::Clock clock = SessionDuration::systemClock());
    ~DocumentBrowserView() override;

    QAction *action(ActionIndex index) const { return m_actions[index]; }
    QAction *pasteAction() const { return m_actions[PasteAction]; }
    QAction *newFolderAction() const { return m_actions[NewFolderAction]; }
    QAction *newDocumentAction() const { return m_actions[NewDocumentAction]; }
    const SessionDuration &sessionDuration() const { return *m_sessionDuration; }

    // The folder of the side pane's selected Home Folder entry or folder
    // shortcut; nothing when anything else or nothing is selected.
    std::optional<vuka::data::Folder> currentFolder() const;

signals:
    void addFolderItem(const vuka::data::Folder &folder);
    void removeFolderItem(int folderId);
    void renameFolderItem(const vuka::data::Folder &folder);
    void redescribeFolderItem(const vuka::data::Folder &folder);
    void addDocumentItem(const vuka::data::Document &document);
    void removeDocumentItem(int documentId);
    void updateDocumentItem(const vuka::data::Document &document);
    void addGroupKeyItem(const vuka::data::GroupKey &key);
    void addUserItem(const vuka::data::User &user);
    void addFolderKeyItem(const vuka::data::FolderKey &key);
    void addFolderKeyShortcutItem(const vuka::data::FolderKey &key);
    void updateFolderKeyShortcutItem(const vuka::data::FolderKey &key);
    void addDocumentKeyItem(const vuka::data::DocumentKey &key);
    void updateDocumentKeyItem(const vuka::data::DocumentKey &key);

public slots:
    void openHomeFolder();
    void openHomeGroups();
    void openFolder(const vuka::data::Folder &folder);
    void openGroupKey(const vuka::data::GroupKey &key);
    void openUser(const vuka::data::User &user);
    void openFolderKey(const vuka::data::FolderKey &key);
    void openDocument(const vuka::data::Document &document);
    void openDocumentKey(const vuka::data::DocumentKey &key);
    void openFolderKeyring(const vuka::data::Folder &folder);
    void openDocumentKeyring(const vuka::data::Document &document);
    void folderDocumentSearch();

    void newFolder();
    void newDocument();
    void deleteFolder(const vuka::data::Folder &folder);
    void deleteDocument(const vuka::data::Document &document);
    void renameFolder(const vuka::data::Folder &folder);
    void renameDocument(const vuka::data::Document &document);
    void redescribeFolder(const vuka::data::Folder &folder);
    void redescribeDocument(const vuka::data::Document &document);

    void copyDocument(const vuka::data::Document &document);
    void pasteItem();
    void clipboardChanged(QClipboard::Mode mode);
    void moveFolder(const vuka::data::Folder &folder);
    void moveFolder(const vuka::data::Folder &folder, int parentId);
    void moveDocument(const vuka::data::Document &document);
    void moveDocument(const vuka::data::Document &document, int folderId);

    void noItemSelected();
    void folderItemSelected(const vuka::data::Folder &folder);
    void documentItemSelected(const vuka::data::Document &document);
    void groupKeyItemSelected(const vuka::data::GroupKey &key);
    void userItemSelected(const vuka::data::User &user);
    void folderKeyItemSelected(const vuka::data::FolderKey &key);
    void documentKeyItemSelected(const vuka::data::DocumentKey &key);
    void folderShortcutItemSelected(const vuka::data::Folder &folder);
    void folderKeyShortcutItemSelected(const vuka::data::FolderKey &key);

    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = common::Opcode::Default,
                        const std::string &request = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string()) override;
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;

private:
    // What set the action states: the rows of the action-state table.
    enum StateTrigger
    {
        FolderItemSelected,
        DocumentItemSelected,
        GroupKeyItemSelected,
        UserItemSelected,
        FolderKeyItemSelected,
        DocumentKeyItemSelected,
        FolderShortcutItemSelected,
        FolderKeyShortcutItemSelected,
        NoItemSelected,
        OpenHomeFolder,
        OpenHomeGroups,
        OpenFolderKey,
        ClipboardChanged,
        StateTriggerCount
    };
    // `searchGranted` fills the table's "search" cells.
    void applyActionStates(StateTrigger trigger, bool searchGranted = false);
    bool clipboardOffersDocument() const;

    void createActions();
    void connectPanes();
    void clearMainPane();
    // Sends a listing request of this window; its reply is taken only by the
    // window that sent it. False, after telling the user (in the words for a
    // listing unless named), when the listing did not come or could not be
    // read.
    bool sendListing(common::Opcode majorOpcode, common::Opcode minorOpcode,
                     const google::protobuf::MessageLite &request);
    bool deliverListing(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string &body,
                        replyfailure::Request words = replyfailure::Request::Listing);
    // One listing of an opening.
    struct Listing
    {
        Listing(common::Opcode major, common::Opcode minor, const google::protobuf::MessageLite &body)
            : majorOpcode(major)
            , minorOpcode(minor)
            , request(body)
        {
        }
        common::Opcode majorOpcode;
        common::Opcode minorOpcode;
        const google::protobuf::MessageLite &request;
    };
    // Sends an opening's listings in order and shows them once all came;
    // the first that does not come is told, no more are sent, and the window
    // keeps what it showed. True when they are shown.
    bool openListings(std::initializer_list<Listing> listings);
    // What the opening's listings hold, in place of what the main pane
    // showed; the side pane's selection is now the entry shown.
    void showOpened();
    // The main pane keeps what it showed: the side pane's selection, and the
    // action states with it, go back to the entry shown.
    void keepShown();
    bool listFolder(const vuka::data::Folder &folder);
    // Sends a request whose reply `awaited` hears; nothing when the window
    // went meanwhile.
    std::optional<commandreply::Verdict> deliverAwaited(commandreply::Awaited &awaited,
                                                        common::Opcode majorOpcode,
                                                        common::Opcode minorOpcode, const std::string &body);
    void listingReplyHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                             const std::string &request, const std::string &reply);

    // The folder and document commands, each answered in every open browser.
    // True when the reply was one of them.
    bool commandReplyHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                             const CommandReply &reply);
    // Sends a folder or document command of this window and tells the user
    // why it came to nothing, unless a browser's refusal box already did.
    // True when the server did it.
    bool sendCommand(common::Opcode majorOpcode, common::Opcode minorOpcode,
                     const google::protobuf::MessageLite &request);
    // Lists an inserted record where its folder is shown, through `add`, or
    // tells why the server refused it.
    void insertReplied(Verdict verdict, int parentId, std::int32_t newId, const QString &duplicateText,
                       const std::function<void()> &add);
    void insertFolderReplyHandler(const CommandReply &in);
    void insertDocumentReplyHandler(const CommandReply &in);
    void deleteFolderReplyHandler(const CommandReply &in);
    void deleteDocumentReplyHandler(const CommandReply &in);
    void updateFolderReplyHandler(common::Opcode minorOpcode, const CommandReply &in);
    void updateDocumentReplyHandler(common::Opcode minorOpcode, const CommandReply &in);
    // What every browser does once the server moved a folder or a document.
    void folderMoved(const vuka::data::Folder &folder);
    void documentMoved(const vuka::data::Document &document);
    // Tells the user why the server refused a change.
    void showRefusal(const QString &text);
    // The current folder's id, when there is a current folder.
    std::optional<int> currentFolderId() const;

    // The text a rename or redescribe asks for, trimmed; nothing when the
    // dialog was cancelled or the text was empty (after a warning).
    enum TextEdit
    {
        RenameFolderEdit,
        RedescribeFolderEdit,
        RenameDocumentEdit,
        RedescribeDocumentEdit
    };
    std::optional<std::string> askText(TextEdit edit, const QString &initial);
    // A command the user types texts for: its major and minor opcode and the
    // record it changes (for New, the folder it creates in).
    using Typed = std::tuple<int, int, std::int32_t>;
    // The texts its dialog opens with: those typed for it that the server has
    // not taken yet, or else `current`.
    QStringList typedOr(const Typed &typed, const QStringList &current) const;
    // Asks for the new name or description and sends the update.
    void editFolder(TextEdit edit, const vuka::data::Folder &folder);
    void editDocument(TextEdit edit, const vuka::data::Document &document);
    // The listed record with the body the server holds now; nothing, after
    // telling the user why, when it cannot be read.
    std::optional<vuka::data::Document> withCurrentBody(storedsave::Save &save,
                                                        const vuka::data::Document &listed);
    enum DeleteConfirmation
    {
        DeleteFolderConfirmation,
        DeleteDocumentConfirmation
    };
    bool confirmDelete(DeleteConfirmation which, const std::string &name);
    // True when the folder is the given one or lies below it, as far as this
    // window knows the folders' parents.
    bool isSameOrBelow(int folderId, int ancestorId) const;

    QMenu *m_newMenu;
    std::array<QAction *, ActionCount> m_actions{};
    std::unique_ptr<SessionDuration> m_sessionDuration;
    // A listing request of this window while it is out: its reply arrives
    // inside the sending call.
    commandreply::Awaited m_listing;
    // The folder whose listings are out, named as the words for it name it.
    std::optional<QString> m_listedFolder;
    // The records of an opening's listings, held until all of them came.
    std::vector<std::function<void()>> m_arrived;
    // The side pane's entry whose contents the main pane shows.
    QPersistentModelIndex m_shown;
    // A command of this window while it is out, and whether a refusal box of
    // this window already told its failure.
    commandreply::Awaited m_own;
    bool m_ownTold = false;
    // What the user typed for a command until the server has done it, so
    // that a failure loses nothing: the dialog given again starts with it.
    std::map<Typed, QStringList> m_typed;
};
