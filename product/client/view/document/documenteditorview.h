// The document editor: one document's rich text, read or edited under the
// permissions in force (the document's own, or those of the key it was opened
// through). It saves the text as a new revision, asks before a modified
// document closes, raises the audit requests for exports, printing and the
// clipboard, arranges its tool bars and docks by the editor options, and
// closes itself when the session of the key it was opened through runs out.
#pragma once

#include <QMessageBox>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

#include "document3.pb.h"
#include "gui/rules/storedsave.h"
#include "gui/text/documenteditor.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/texteditorview.h"
#include "network/commandreply.h"
#include "product/client/view/document/sessionduration.h"
#include "product/client/view/document/url.h"
#include "securitydescriptor3.pb.h"

class QCloseEvent;
class QDockWidget;
class QLabel;
class QListWidget;
class QListWidgetItem;
class TextDocument;
class UrlDockWidget;

class DocumentEditorView : public TextEditorView<DocumentEditor>
{
    Q_OBJECT

public:
    // The body the server takes at most, in bytes of UTF-8 HTML.
    static constexpr int MaximumBodyBytes = static_cast<int>(outsidehtml::BodyLimit);

    explicit DocumentEditorView(const vuka::data::Document &document, QWidget *parent = nullptr,
                                SessionDuration::Clock clock = SessionDuration::systemClock());
    ~DocumentEditorView() override;

    const vuka::data::Document &getDocument() const;
    // The document's id, by which the manager finds this window again.
    int recordId() const;
    const SessionDuration &sessionDuration() const { return *m_sessionDuration; }
    bool holdsUnsavedEdits() const override;

    virtual void setDockWidgetsEnabled(bool enabled);

signals:
    void exportToTextFile(const QString &fileName);
    void exportToPdfFile(const QString &fileName);
    void print(const QString &name);
    void printPreview(const QString &name);
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void addUrl(const Url &url);

public slots:
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = common::Opcode::Default,
                      const std::string &request = std::string(),
                      const common::Ercode majorErcode = common::Ercode::NoEr,
                      const common::Ercode minorErcode = common::Ercode::NoEr,
                      const std::string &reply = std::string()) override;
    void exportDocumentToTextFile();
    void exportDocumentToPdfFile();
    void printDocument();
    void printPreviewDocument();
    void cutDocumentToClipboard();
    void copyDocumentToClipboard();
    void pasteDocumentFromClipboard();
    void exportBytesToTextFile(unsigned int length);
    void exportBytesToPdfFile(unsigned int length);
    void printBytes(unsigned int length);
    void cutBytesToClipboard(unsigned int length);
    void copyBytesToClipboard(unsigned int length);
    void pasteBytesFromClipboard(unsigned int length);
    void modificationChanged(bool modified);
    void saveDocument(int minorOpcode = common::Opcode::Default);
    void toggleUrlAttachments(bool visible);
    void loadUrl(const Url &url);
    void newUrl(const Url &url);
    void editUrl(const Url &url);
    void removeUrl(QListWidgetItem *item);
    void toggleRevisionHistory(bool open);
    void revisionClicked(QListWidgetItem *item);
    void options();

protected:
    void closeEvent(QCloseEvent *event) override;
    void initializeEditMenu() override;
    void initializeFormattingToolBar() override;
    void initializeIconToolBar() override;

private:
    void initializeWindow();
    void initializeFileMenu();
    void initializeViewMenu();
    void initializeDocumentEditor();
    void initializeUrlAttachmentsDockWidget();
    void initializeRevisionHistoryDockWidget();
    void initializeRevisionTextSecurityDescriptor();
    void updateOptions();
    void setSecurity(const vuka::data::SecurityDescriptor &descriptor);
    // The permissions of the text on display, the document's or a revision's.
    vuka::data::SecurityDescriptor shownDescriptor() const;
    void applyShownSecurity();
    // The one judgement of whether the text on display may leave the window
    // by a road now; every road of the editor asks it, and the actions that
    // start the roads are set by it.
    bool textLeaves(AbstractTextReader::Road road) const;
    // How far the document's text is over the body limit once the key's
    // time is over and its edits could be saved: a text that can then never
    // be saved. Zero otherwise.
    int excessAtRunOut() const;
    // Whether the document's own permissions let its text be exported.
    bool exportGranted() const;
    // At the key's run-out: the text is held as it stands, every dialog,
    // menu and drag of the window ends, and a revision on display gives way
    // to the document's text, whose edits are what the window may still
    // stay for.
    void endWhatTheRunOutEnds();
    void tellTimeOver();
    void setCaption(bool modified);
    bool ownsDocument() const;
    // How far the text's HTML is over the body limit, in UTF-8 bytes; zero
    // or less when it fits.
    int bytesOverLimit() const;
    void offerCloseChoices(QMessageBox &question);
    // The record a save sends `text` in; none when nothing is to be sent.
    // Tells why a save came to nothing; after the key's time is over, that
    // the window stays with the edits.
    void tellUnsaved(const commandreply::Verdict &verdict, bool timeOver);
    std::optional<vuka::data::Document> recordToSave(storedsave::Save &save, const std::string &text,
                                                     bool &overElsewhere);
    // Applies what a browser changed in the stored record (its name, folder
    // or description), so that the next save sends it as it now is.
    void takeRecordChange(common::Opcode minorOpcode, const vuka::data::Document &changed);
    template <typename Request>
    void sendAudit(common::Opcode opcode, unsigned int length);
    void selectDocumentUrlsHandler(const std::string &reply);
    void selectDocumentRevisionsHandler(const std::string &reply);
    void displayDocumentRevisionHandler(const std::string &reply);
    // Empties the editor of the revision it shows, and its permissions with it.
    void clearShownRevision();
    // Sends a change of the URL attachments; true when the server took it.
    // The reply arrives within the send.
    bool sendUrlChange(common::Opcode opcode, const std::string &body);
    bool listed(const commandreply::Verdict &verdict);

    vuka::data::Document m_document;
    // The bodies this window read, saved or last sent: a stored body that is
    // none of them was saved elsewhere since.
    storedsave::OwnTexts m_ownBodies;
    TextDocument *m_documentText;
    UrlDockWidget *m_urlAttachmentsDockWidget;
    QDockWidget *m_revisionHistoryDockWidget;
    QListWidget *m_revisionListWidget;
    std::unique_ptr<SessionDuration> m_sessionDuration;
    // The close question while it is up.
    QPointer<QMessageBox> m_closeQuestion;
    // Why the text no longer changes, once the key's time is over.
    QLabel *m_timeOverNotice = nullptr;
    TextDocument *m_revisionText;
    vuka::data::SecurityDescriptor m_revisionSecurityDescriptor;
    // The document's body as the gate let it in; empty without View.
    std::optional<outsidehtml::AdmittedHtml> m_documentBody;
    QAction *m_optionsAction;
    // Whether the document's own permissions let it be saved.
    bool m_updateGranted = false;
    // This window's own save while it is on the bus: its reply arrives
    // within the send, and only that reply clears the unsaved mark.
    commandreply::Awaited m_own;
    // The URL-attachment change on the bus, 0 when none, and whether its
    // reply said it was done.
    int m_urlChange = 0;
};
