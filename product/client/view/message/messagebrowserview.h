// The message browser: the user's message folders on the left, the messages
// of the chosen folder in the middle (with the permissions of an own message
// to tick in place), and the chain of the clicked message on the right. It
// creates, renames and deletes folders, creates, moves, saves and deletes
// messages and opens them in the reader or the editor. Listings are taken
// only by the browser that asked for them; changes reach every open browser,
// each applying them to what it lists.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "gui/abstractbrowserview.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "network/commandreply.h"
#include "product/client/view/message/messagebrowsermainpanetreewidget.h"
#include "product/client/view/message/messagebrowsersidepanetreewidget.h"
#include "product/client/view/message/messageviewer.h"

#include "gui/text/textreader.h"

class QAction;
class QMenu;
class QTreeWidgetItem;

namespace google::protobuf {
class MessageLite;
}

class MessageBrowserView
    : public AbstractBrowserView<MessageBrowserMainPaneTreeWidget, MessageBrowserSidePaneTreeWidget>
    , public MessageViewer
{
    Q_OBJECT

public:
    // The actions; those up to ViewPermissionsAction are the mode table's columns.
    enum ActionIndex
    {
        NewMessageFolderAction,
        NewMessageAction,
        SaveAction,
        SaveAllAction,
        EditMessageFolderAction,
        EditMessageAction,
        DeleteMessageFolderAction,
        DeleteMessageAction,
        SearchMessagesAction,
        RefreshAction,
        ViewPermissionsAction,
        OptionsAction,
        CloseAction,
        AboutAction,
        ActionCount
    };
    static constexpr int ModeColumnCount = ViewPermissionsAction + 1;

    // The modes in the order they are registered: the mode table's rows.
    enum ModeIndex
    {
        Start,
        MessagesSelected,
        MessageFolderSelected,
        MessageFolderDeleted,
        MessageSelected,
        MessageModified,
        MessageReverted,
        MessageDeleted,
        MessageSaved,
        MessagesSaved,
        ModeCount
    };

    explicit MessageBrowserView(QWidget *parent = nullptr);
    ~MessageBrowserView() override;

    QAction *action(ActionIndex index) const { return m_actions[index]; }
    bool holdsUnsavedEdits() const override;
    int mode(ModeIndex index) const { return m_modes[index]; }
    TextReader *chainViewer() const { return m_textReader; }

    // The working copy of the message of the item's subtree; an empty
    // message when there is none.
    vuka::data::Message getMessage(const QTreeWidgetItem *item) const;

    // A received message was opened for reading: when it is still unread,
    // marks it read on the server and, once the server has, shows it read
    // here and returns true. A mark the server did not make is told.
    bool handleOpenMessage(const vuka::data::Message &message);
    // Shows a received message read, as another browser has marked it.
    void showMessageRead(const vuka::data::Message &message);

signals:
    void hidePanes();
    void showPanes();
    void resetSidePane();
    void resetMainPane(int folderId);
    void resetMessageViewerPane();
    void addMessageItem(const vuka::data::Message &message);
    void moveMessageItem(const vuka::data::Message &message);
    void removeMessageItem(int messageId);
    void addMessageFolderItem(const vuka::data::MessageFolder &folder);
    void updateMessageFolderItem(const vuka::data::MessageFolder &folder);
    void removeMessageFolderItem(int folderId);
    void removeMessageFolderMessageItems(int folderId);
    void updateMessageItem(const vuka::data::Message &message);
    void updateMessageItem(QTreeWidgetItem *item, int column = 0);

public slots:
    void enterMode(int mode) override;
    void leaveMode(int mode) override;
    void messagesSelected();
    void messageFolderItemSelected(const vuka::data::MessageFolder &folder);
    void newMessageFolder(int parentFolderId);
    void editMessageFolder(const vuka::data::MessageFolder &folder);
    void deleteMessageFolder(const vuka::data::MessageFolder &folder);
    void newMessage(int folderId);
    void editMessage(const vuka::data::Message &message);
    void updateMessage(const vuka::data::Message &message);
    void moveMessage(const vuka::data::Message &message, int folderId);
    void deleteMessage(const vuka::data::Message &message);
    void saveMessage();
    void saveAllMessages();
    void searchMessages();
    void messageItemClicked(QTreeWidgetItem *item, int column);
    void messageItemDoubleClicked(QTreeWidgetItem *item, int column);
    void messageItemClickedUpdateActions(QTreeWidgetItem *item, int column);
    void viewRefresh();
    void viewPermissionsToggled(bool on);
    void toolsOptions();

    void processReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const std::string &reply = std::string()) override;
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string &reply) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void registerModes();
    void connectPanes();
    // Sends a request of this browser, marked as its own while it is out, so
    // that only this browser takes its listings and tells its refusals.
    void send(common::Opcode majorOpcode, common::Opcode minorOpcode,
              const google::protobuf::MessageLite &request, bool marked = true);
    // Sends a request of this browser and returns the server's verdict on
    // it; nothing when the browser went while it was out.
    std::optional<commandreply::Verdict> sendChange(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                                    const google::protobuf::MessageLite &request);
    // Sends a change of this browser and tells the user when the server did
    // not make it; a refusal with `toldState` is told in the words of the
    // reply's handler instead.
    // The update of a message: the user's edit of `saved`, laid over
    // `stored`, the copy the server holds now. Its verdict; nothing when
    // the window ended under it.
    std::optional<commandreply::Verdict> saveOverStored(const vuka::data::Message &saved,
                                                        const vuka::data::Message &working,
                                                        const vuka::data::Message &stored);
    void sendTold(common::Opcode majorOpcode, common::Opcode minorOpcode,
                  const google::protobuf::MessageLite &request, std::int32_t toldState = 0);
    // Judges a reply, left parsed in `reply`, for the browser that waits;
    // the error pair is (0, 0) unless given.
    template <typename Reply>
    commandreply::Verdict judged(const std::string &body, Reply &reply,
                                 common::Ercode majorErcode = common::Ercode::NoEr,
                                 common::Ercode minorErcode = common::Ercode::NoEr);
    template <typename Reply>
    bool heard(const std::string &body, Reply &reply);
    // A verdict judged elsewhere, heard as the browser that waits hears one.
    bool heard(const commandreply::Verdict &verdict);
    template <typename Reply>
    bool heardWithId(const std::string &body, Reply &reply, std::int32_t (Reply::*id)() const);
    // Asks to save the modified permissions before the list changes; false
    // when the user chose to stay (Cancel) or a save was not made.
    bool saveModifiedMessages();
    // False when a part of the listing failed: told, and the panes and the
    // mode stay as they were.
    bool listFolder(int folderId, bool withFolders, int messageFolderId, bool hasMessageFolder);
    void focusList();
    // Points the folder pane back at the folder the list shows.
    void reselectListedFolder();
    // The list's item of the message id, or null.
    QTreeWidgetItem *findMessageItem(int messageId) const;
    void enterSavedMode();
    void tellRefusal(const char *textKey);

    void insertMessageFolderReply(const std::string &request, const std::string &reply);
    void insertMessageReply(const std::string &request, const std::string &reply, bool marked);
    // A deletion is heard whatever its error pair: the database's refusal
    // has words of its own in either form of the reply. Each handler hears
    // the verdict before it reads the echoed request.
    void deleteReply(common::Opcode majorOpcode, const std::string &request, common::Ercode majorErcode,
                     common::Ercode minorErcode, const std::string &reply);
    void deleteMessageFolderReply(const std::string &request, common::Ercode majorErcode,
                                  common::Ercode minorErcode, const std::string &reply);
    void deleteMessageReply(const std::string &request, common::Ercode majorErcode,
                            common::Ercode minorErcode, const std::string &reply);
    void deleteMessageUserReply(const std::string &request, common::Ercode majorErcode,
                                common::Ercode minorErcode, const std::string &reply);
    void updateMessageReply(common::Opcode minorOpcode, const std::string &request, const std::string &reply);
    void updateMessageUserReply(common::Opcode minorOpcode, const std::string &request,
                                const std::string &reply);

    // The browser whose request's reply is being delivered; only compared,
    // never followed, and cleared when its browser goes.
    static MessageBrowserView *m_activeView;

    QMenu *m_newMenu;
    std::array<QAction *, ActionCount> m_actions{};
    std::array<int, ModeCount> m_modes{};
    vuka::data::Message m_currentMessage;
    // The folder whose messages the list shows, and whether that is the root.
    int m_listedFolderId = 0;
    bool m_listsRoot = false;
    // This browser's own request while it is out.
    commandreply::Awaited m_own;
    // By message id, every update sent whose answer never came since the
    // last one the server answered: the server may hold any of them.
    std::map<int, std::vector<vuka::data::Message>> m_unanswered;
    // The rows of the listing under way, shown once all of it has come.
    struct Listing
    {
        std::vector<vuka::data::MessageFolder> folders;
        google::protobuf::RepeatedPtrField<vuka::data::Message> messages;
    };
    Listing m_listing;
};
