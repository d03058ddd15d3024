// The message editor: one of the user's own messages, with its addressee
// lines and pickers, its subject, its rich-text body, its attached documents
// and, below the body, the chain of the message it answers. The message
// editor manager opens it for the request -41. Addressees and attachments
// are stored the moment they are picked; Save and Send store the message
// record; Discard deletes the message.
#pragma once

#include <QPointer>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gui/rules/storedsave.h"
#include "gui/text/messageeditor.h"
#include "gui/text/texteditorview.h"
#include "message3.pb.h"
#include "network/commandreply.h"
#include "product/client/view/message/messagereadermixin.h"
#include "user3.pb.h"
#include "users3.pb.h"

class QCloseEvent;
class QFocusEvent;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class TextDocument;

namespace network {
class ActionRequests;
}

class MessageEditorView
    : public TextEditorView<MessageEditor>
    , public MessageReaderMixin
{
    Q_OBJECT

public:
    MessageEditorView(const vuka::data::Message &message, QWidget *parent = nullptr);
    ~MessageEditorView() override;

    const vuka::data::Message &getMessage() const;
    // The message id, by which the manager finds this window again.
    int recordId() const;
    bool holdsUnsavedEdits() const override;

    // Whether this window sent the deletion now being answered.
    bool isActiveView() const;
    void setActiveView(bool active);

    // One use of the user picker for one addressee line: the difference
    // from the server's rows goes out at once. True when it was accepted;
    // `text` then holds the line's new text, the addressees the server now
    // holds for the line.
    bool addUsers(const vuka::data::Message &message, QString &text, vuka::data::Message_ufield field);
    // One request per user, in order, as part of `action`; the verdict on
    // each, as far as the window lived to hear them and the action went on.
    std::vector<commandreply::Verdict> insertUsers(const vuka::data::Message &message,
                                                   const std::vector<vuka::data::User> &users,
                                                   vuka::data::Message_ufield field,
                                                   network::ActionRequests &action);
    std::vector<commandreply::Verdict> deleteUsers(const vuka::data::Message &message,
                                                   const std::vector<vuka::data::User> &users,
                                                   network::ActionRequests &action);

signals:
    void exportToTextFile(const QString &fileName);
    void exportToPdfFile(const QString &fileName);
    void print(const QString &name);
    void printPreview(const QString &name);
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();

public slots:
    void messageReaderContextMenuEvent(const QPoint &position);
    void exportMessageToTextFile();
    void exportMessageToPdfFile();
    void printMessage();
    void printPreviewMessage();
    void cutMessageToClipboard();
    void copyMessageToClipboard();
    void pasteMessageFromClipboard();
    void exportBytesToTextFile(unsigned int length);
    void exportBytesToPdfFile(unsigned int length);
    void printBytes(unsigned int length);
    void cutBytesToClipboard(unsigned int length);
    void copyBytesToClipboard(unsigned int length);
    void pasteBytesFromClipboard(unsigned int length);
    void attachDocument();
    void detachDocument();
    void openDocument(QListWidgetItem *item);
    void verifyDocumentKeys(int quiet = 0);
    void addressLineEditTextChanged(const QString &text);
    void modificationChanged(bool modified);
    void send();
    void discard();
    void addUsersTo();
    void addUsersCc();
    void addUsersBcc();
    void editSubject();
    void saveMessage();
    void focusInTextEditor(QFocusEvent *event = nullptr);
    void focusInMessageReader(QFocusEvent *event = nullptr);
    void filterStateChanged(int state);
    void filterEditCopyStateChanged(int state);
    void filterExportToTextFileStateChanged(int state);
    void filterExportToPdfFileStateChanged(int state);
    void filterPrintStateChanged(int state);

    void processReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const std::string &reply = std::string()) override;
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string &reply) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void initializeEditMenu() override;

private:
    void connectSignals();
    void initializeWindow();
    void initializeFileMenu();
    void initializeAddresseeToolBar();
    void initializeMessageEditor();
    void initializeDocumentsListWidget();
    void initializeMessageReader();
    void displayMessageParentChain();
    // Says in the chain pane why the chain is not shown, and tells it.
    void tellChainUnread(const commandreply::Verdict &verdict);
    void connectTextEditor(bool connect);
    void connectMessageReader(bool connect);
    void filterMessageReader();
    void addUsersToLine(QLineEdit *line, vuka::data::Message_ufield field);
    // The To, Cc and Bcc lines, in that order.
    std::array<QLineEdit *, 3> addresseeLines() const;
    void showAddressees(const std::array<vuka::data::Users, 3> &addressees);
    // The body to store: the stored bytes unless the user edited it, the
    // edited text otherwise, or nothing (after telling the user) when that
    // is above the limit.
    std::optional<std::string> bodyBytes();
    // Sends the message as given as this window's own save; true when the
    // server stored it.
    bool sendUpdate(const vuka::data::Message &message);
    // Saves the record with the body to store; true when the server stored it.
    bool save();
    void sendRequest(common::Opcode majorOpcode, const std::string &body);
    // Sends one of this window's own requests and returns the server's
    // verdict on it; nothing when the window went while it was out.
    std::optional<commandreply::Verdict> sendChange(common::Opcode majorOpcode, const std::string &body,
                                                    common::Opcode minorOpcode = common::Opcode::Default);
    // The verdict on a change reply, for the majors this window acts on.
    void handleChange(common::Opcode majorOpcode, const std::string &request,
                      const commandreply::Verdict &verdict);
    void sendAudit(common::Opcode majorOpcode, unsigned int length);
    void handleUpdateMessage(const std::string &request);
    void handleDeleteMessageDocument(const std::string &request);
    void handleInsertMessageDocumentRefusal(const std::string &request);

    static MessageEditorView *m_activeView;

    vuka::data::Message m_message;
    // The bodies this window read, saved or last sent: a stored body that is
    // none of them was saved elsewhere since.
    storedsave::OwnTexts m_ownBodies;
    // Every copy this window sent whose answer never came since the last one
    // answered: the server may hold any of them, so a save writes what
    // differs from each too.
    std::vector<vuka::data::Message> m_unanswered;
    TextDocument *m_bodyText = nullptr;
    QMenu *m_attachMenu;
    QAction *m_attachDocumentAction;
    QAction *m_verifyDocumentKeysAction;
    QToolBar *m_addresseeToolBar;
    QPushButton *m_sendPushButton;
    QPushButton *m_discardPushButton;
    QPushButton *m_toPushButton;
    QLineEdit *m_toLineEdit;
    QPushButton *m_ccPushButton;
    QLineEdit *m_ccLineEdit;
    QPushButton *m_bccPushButton;
    QLineEdit *m_bccLineEdit;
    QPushButton *m_subjectPushButton;
    QLineEdit *m_subjectLineEdit;
    QListWidget *m_documentsListWidget;
    QToolButton *m_attachToolButton;
    QToolButton *m_detachToolButton;
    QToolButton *m_verifyToolButton;
    // This window's own change while it is out: its reply arrives within the
    // send, and only that reply counts as the window's (a save then clears
    // the unsaved mark).
    commandreply::Awaited m_own;
};
