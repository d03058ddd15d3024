// The message reader: one message the user received, with its sender, the
// users a reply to all reaches, its subject, its attachments and, in the
// chain view, the message with the chain it answers. Reply, reply to all and
// forward create the new message at once and open it in the editor. The
// message reader manager opens it for the request -43.
#pragma once

#include <string>

#include "gui/abstractviewwindow.h"
#include "message3.pb.h"
#include "network/commandreply.h"
#include "product/client/view/keyring/documentkeyopening.h"
#include "product/client/view/message/messagereadermixin.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolBar;

namespace vuka::data {
class Document;
}

class MessageReaderView
    : public AbstractViewWindow
    , public MessageReaderMixin
{
    Q_OBJECT

public:
    MessageReaderView(const vuka::data::Message &message, QWidget *parent = nullptr);
    ~MessageReaderView() override;

    const vuka::data::Message &getMessage() const;
    // The message id, by which the manager finds this window again.
    int recordId() const;

    // Opens an attachment through the user's own key for it.
    void openDocument(const vuka::data::Document &document);

signals:
    void exportToTextFile(const QString &fileName);
    void exportToPdfFile(const QString &fileName);
    void print(const QString &name);
    void printPreview(const QString &name);
    void copyToClipboard();

public slots:
    void messageReaderContextMenuEvent(const QPoint &position);
    void exportMessageToTextFile();
    void exportMessageToPdfFile();
    void printMessage();
    void printPreviewMessage();
    void copyMessageToClipboard();
    void exportBytesToTextFile(unsigned int length);
    void exportBytesToPdfFile(unsigned int length);
    void printBytes(unsigned int length);
    void copyBytesToClipboard(unsigned int length);
    void replyTo();
    void replyToAll();
    void forwardTo();
    void filterStateChanged(int state);
    void filterEditCopyStateChanged(int state);
    void filterExportToTextFileStateChanged(int state);
    void filterExportToPdfFileStateChanged(int state);
    void filterPrintStateChanged(int state);
    void documentItemDoubleClicked(QListWidgetItem *item);

    void processReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const std::string &reply = std::string()) override;
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string &reply) override;

private:
    enum class Answer
    {
        Reply,
        ReplyToAll,
        Forward
    };

    void createActions();
    void initializeWindow();
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeAddresseeToolBar();
    void initializeMessageReader();
    void initializeDocumentsListWidget();
    void connectSignals();
    void displayOwnChain();
    // The TO and then the CC addressees, the logged-on user left out, as the
    // server holds them now; `others` is filled only when the verdict is done.
    commandreply::Verdict lookUpOtherAddressees(std::vector<vuka::data::User> &others) const;
    // The reply-to-all line: the sender and the others, or, when they could
    // not be read, no names and the words that say why.
    void showReplyToAll(const commandreply::Verdict &verdict, const std::vector<vuka::data::User> &others);
    void answer(Answer kind);
    void handleInsertMessage(const std::string &request, common::Ercode majorErcode,
                             common::Ercode minorErcode, const std::string &reply);
    void sendRequest(common::Opcode majorOpcode, const std::string &body);
    void sendAudit(common::Opcode majorOpcode, unsigned int length);

    vuka::data::Message m_message;
    // The insert of a reply or forward while it is out: the reader closes
    // only once the server made the new message.
    commandreply::Awaited m_own;
    // The opening of an attachment through its key, told by this window.
    DocumentKeyOpening m_keyOpening;
    QAction *m_closeAction;
    QAction *m_exportToTextFileAction;
    QAction *m_exportToPdfFileAction;
    QAction *m_printAction;
    QAction *m_printPreviewAction;
    QAction *m_copyAction;
    QAction *m_selectAllAction;
    QAction *m_findAction;
    QAction *m_aboutAction;
    QToolBar *m_addresseeToolBar;
    QPushButton *m_replyPushButton;
    QLineEdit *m_replyLineEdit;
    QPushButton *m_replyToAllPushButton;
    QLineEdit *m_replyToAllLineEdit;
    QPushButton *m_forwardPushButton;
    QLabel *m_subjectLabel;
    QLineEdit *m_subjectLineEdit;
    QListWidget *m_documentsListWidget;
};
