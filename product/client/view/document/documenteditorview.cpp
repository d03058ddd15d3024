#include "product/client/view/document/documenteditorview.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFontComboBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QStringConverter>
#include <QStringDecoder>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "core/lib/registry.h"
#include "core/lib/settings.h"
#include "core/lib/timezonedatabase.h"
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/storedrecord.h"
#include "database/lib/dbtimestamp.h"
#include "deletedocumentwebpagereply3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "gui/content/iconcache.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/replyfailure.h"
#include "gui/rules/storedsave.h"
#include "gui/rules/textdoor.h"
#include "gui/text/kepttext.h"
#include "gui/text/outsidehtml.h"
#include "gui/text/shownonlytext.h"
#include "gui/text/textdocument.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "network/messagedispatcher.h"
#include "product/client/dialog/documenteditoroptions.h"
#include "product/client/dialog/documenteditoroptionsdialog.h"
#include "product/client/view/document/urldockwidget.h"
#include "product/client/view/document/urllistwidget.h"
#include "security/crypto.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagereply3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagereply3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"

namespace vd = vuka::data;
using common::Opcode;

namespace {

const QSize DefaultSize(640, 480);
const QPoint DefaultPosition(64, 48);
constexpr char ModifiedMark[] = "*";
constexpr char RevisionIcon[] = ":icons/32x32/document_empty_clock_back.png";
// A revision item keeps its start as the server sent it.
constexpr int RevisionStartRole = Qt::UserRole;
// Selectable by mouse and keyboard, and editable.
constexpr Qt::TextInteractionFlags EditableText =
    Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;

// The permissions of a descriptor, read with the document-key accessors.
struct Permissions
{
    explicit Permissions(const vd::SecurityDescriptor &descriptor)
    {
        vd::DocumentKey key;
        *key.mutable_document_key_security_descriptor() = descriptor;
        const DocumentKeyReader reader(key);
        view = reader.permission(DocumentKeyProxy::PermissionViewDocumentContents);
        update = reader.permission(DocumentKeyProxy::PermissionUpdateDocument);
        copyFrom = reader.permission(DocumentKeyProxy::PermissionCopyDocumentContentsFromClipboard);
        copyTo = reader.permission(DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard);
        text = reader.permission(DocumentKeyProxy::PermissionExportDocumentContentsToTextFile);
        pdf = reader.permission(DocumentKeyProxy::PermissionExportDocumentContentsToPdfFile);
        printing = reader.permission(DocumentKeyProxy::PermissionPrintDocumentContents);
        const int duration = reader.sessionDuration();
        sessionSeconds = duration > 0 ? static_cast<unsigned int>(duration) : 0U;
    }

    bool view;
    bool update;
    bool copyFrom;
    bool copyTo;
    bool text;
    bool pdf;
    bool printing;
    unsigned int sessionSeconds;
};

// The verdict on a change of the document or of its addresses. The insert
// of an address has no reply message: its error pair alone decides.
commandreply::Verdict judge(int opcode, const common::Ercode majorErcode, const common::Ercode minorErcode,
                            const std::string &body)
{
    if (opcode == Opcode::UpdateDocumentWebpage)
        return commandreply::Judge<vd::UpdateDocumentWebpageReply>(majorErcode, minorErcode, body);
    if (opcode == Opcode::DeleteDocumentWebpage)
        return commandreply::Judge<vd::DeleteDocumentWebpageReply>(majorErcode, minorErcode, body);
    if (opcode == Opcode::UpdateDocument)
        return commandreply::Judge<vd::UpdateDocumentReply>(majorErcode, minorErcode, body);
    return commandreply::Judge<void>(majorErcode, minorErcode, body);
}

vd::SecurityDescriptor documentDescriptor(const vd::Document &document)
{
    return document.has_document_security_descriptor() ? document.document_security_descriptor()
                                                       : vd::SecurityDescriptor();
}

// What the conditions the window holds (a key's, for a document opened
// through one) say of the right now: a key whose hours or days have passed
// since it was opened is named as such.
replyfailure::LostRight lostRightNow(const vd::Document &document)
{
    vd::DocumentKey key;
    *key.mutable_document_key_security_descriptor() = documentDescriptor(document);
    return replyfailure::LostRightOf(
        DocumentKeyValidator(key, TimeZoneDatabase::instance().getTimeZoneDatabase()).conditions());
}

} // namespace

DocumentEditorView::DocumentEditorView(const vd::Document &document, QWidget *parent,
                                       SessionDuration::Clock clock)
    : TextEditorView<DocumentEditor>(parent)
    , m_document(document)
    , m_ownBodies(document.document_body())
    , m_documentText(new TextDocument(this))
    , m_urlAttachmentsDockWidget(new UrlDockWidget(this))
    , m_revisionHistoryDockWidget(new QDockWidget(this))
    , m_revisionListWidget(new QListWidget(m_revisionHistoryDockWidget))
    , m_sessionDuration(std::make_unique<SessionDuration>(this, std::move(clock)))
    , m_revisionText(new TextDocument(this))
    , m_optionsAction(new QAction(Linguist::tr("Options"), m_toolsMenu))
{
    setObjectName(QStringLiteral("documentEditorView"));
    textdoor::Close(*m_revisionListWidget);
    m_editor->setObjectName(QStringLiteral("documentEditor"));
    m_urlAttachmentsDockWidget->setObjectName(QStringLiteral("UrlAttachmentsDockWidget"));
    m_revisionHistoryDockWidget->setObjectName(QStringLiteral("RevisionHistoryDockWidget"));
    m_optionsAction->setObjectName(QStringLiteral("optionsAction"));
    m_toolsMenu->addAction(m_optionsAction);
    connect(m_optionsAction, &QAction::triggered, this, &DocumentEditorView::options);

    const Permissions own(documentDescriptor(m_document));
    m_updateGranted = own.view && own.update;

    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeTableMenu();
    initializeInsertMenu();
    initializeFormatMenu();
    initializeToolsMenu();
    m_optionsAction->setMenuRole(QAction::PreferencesRole);
    m_toolsMenu->insertSeparator(m_optionsAction);
    initializeStandardToolBar();
    initializeFormattingToolBar();
    initializeIconToolBar();
    initializeDocumentEditor();
    initializeUrlAttachmentsDockWidget();
    initializeRevisionHistoryDockWidget();
    initializeRevisionTextSecurityDescriptor();
    updateOptions();
    setSecurity(documentDescriptor(m_document));
    // The key's time runs from the opening, whatever text is shown later: a
    // revision on display neither stops nor restarts it.
    m_sessionDuration->initializeStatus(own.sessionSeconds);
}

DocumentEditorView::~DocumentEditorView()
{
    // The editor outlives this layer of the window, and the judgement with it.
    m_editor->judgeLeavingBy([](AbstractTextReader::Road) { return false; });
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

const vd::Document &DocumentEditorView::getDocument() const
{
    return m_document;
}

int DocumentEditorView::recordId() const
{
    return m_document.document_id();
}

bool DocumentEditorView::ownsDocument() const
{
    return Registry::instance().getUser().user_id() == m_document.document_user_id();
}

// ---- Construction ----

void DocumentEditorView::initializeWindow()
{
    setCaption(false);
    constexpr char WindowIcon[] = ":icons/32x32/document_text.png";
    setWindowIcon(iconcache::Icon(WindowIcon));
    setCentralWidget(m_editor);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultSize, DefaultPosition);
}

void DocumentEditorView::initializeFileMenu()
{
    AbstractTextEditorView::initializeFileMenu();
    connect(m_saveAction, &QAction::triggered, this, [this] { saveDocument(); });
    connect(m_exportToTextFileAction, &QAction::triggered, this,
            &DocumentEditorView::exportDocumentToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &DocumentEditorView::exportDocumentToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &DocumentEditorView::printDocument);
    connect(m_printPreviewAction, &QAction::triggered, this, &DocumentEditorView::printPreviewDocument);
    connect(this, &DocumentEditorView::exportToTextFile, m_editor, &DocumentEditor::exportToTextFile);
    connect(this, &DocumentEditorView::exportToPdfFile, m_editor, &DocumentEditor::exportToPdfFile);
    connect(this, &DocumentEditorView::print, m_editor, &DocumentEditor::print);
    connect(this, &DocumentEditorView::printPreview, m_editor, &DocumentEditor::printPreview);
    m_editor->followExportToPdf(m_exportToPdfFileAction);
    m_editor->judgeLeavingBy([this](AbstractTextReader::Road road) { return textLeaves(road); });
    connect(m_editor, &DocumentEditor::exportBytesToTextFile, this,
            &DocumentEditorView::exportBytesToTextFile);
    connect(m_editor, &DocumentEditor::exportBytesToPdfFile, this, &DocumentEditorView::exportBytesToPdfFile);
    connect(m_editor, &DocumentEditor::printBytes, this, &DocumentEditorView::printBytes);
}

void DocumentEditorView::initializeEditMenu()
{
    AbstractTextEditorView::initializeEditMenu();
    connect(m_cutAction, &QAction::triggered, this, &DocumentEditorView::cutDocumentToClipboard);
    connect(m_copyAction, &QAction::triggered, this, &DocumentEditorView::copyDocumentToClipboard);
    connect(m_pasteAction, &QAction::triggered, this, &DocumentEditorView::pasteDocumentFromClipboard);
    connect(this, &DocumentEditorView::cutToClipboard, m_editor, &DocumentEditor::cutToClipboard);
    connect(this, &DocumentEditorView::copyToClipboard, m_editor, &DocumentEditor::copyToClipboard);
    connect(this, &DocumentEditorView::pasteFromClipboard, m_editor, &DocumentEditor::pasteFromClipboard);
    connect(m_editor, &DocumentEditor::cutBytesToClipboard, this, &DocumentEditorView::cutBytesToClipboard);
    connect(m_editor, &DocumentEditor::copyBytesToClipboard, this, &DocumentEditorView::copyBytesToClipboard);
    connect(m_editor, &DocumentEditor::pasteBytesFromClipboard, this,
            &DocumentEditorView::pasteBytesFromClipboard);
}

void DocumentEditorView::initializeViewMenu()
{
    AbstractTextEditorView::initializeViewMenu();
    const struct
    {
        QAction *action;
        const char *statusTipKey;
    } views[] = {
        {m_standardToolBar->toggleViewAction(),
         QT_TRANSLATE_NOOP("DocumentEditorView", "ViewStandardToolBarStatusTip")},
        {m_formattingToolBar->toggleViewAction(),
         QT_TRANSLATE_NOOP("DocumentEditorView", "ViewFormattingToolBarStatusTip")},
        {m_iconToolBar->toggleViewAction(),
         QT_TRANSLATE_NOOP("DocumentEditorView", "ViewIconToolBarStatusTip")},
        {m_urlAttachmentsDockWidget->toggleViewAction(),
         QT_TRANSLATE_NOOP("DocumentEditorView", "ViewUrlAttachmentsDockWidgetStatusTip")},
        {m_revisionHistoryDockWidget->toggleViewAction(),
         QT_TRANSLATE_NOOP("DocumentEditorView", "ViewRevisionHistoryDockWidgetStatusTip")},
    };
    for (const auto &view : views) {
        view.action->setStatusTip(tr(view.statusTipKey));
        m_viewMenu->addAction(view.action);
    }
}

void DocumentEditorView::initializeFormattingToolBar()
{
    AbstractTextEditorView::initializeFormattingToolBar();
}

void DocumentEditorView::initializeIconToolBar()
{
    AbstractTextEditorView::initializeIconToolBar();
}

// Without View the body never reaches the widget: a hidden widget would
// still hand its text to anything that asks it.
void DocumentEditorView::initializeDocumentEditor()
{
    m_editor->setDocument(m_documentText);
    if (Permissions(documentDescriptor(m_document)).view) {
        m_documentBody = outsidehtml::AdmitBody(m_document.document_body());
        m_editor->showBody(*m_documentBody);
        noteAdmission(*m_documentBody);
    }
    m_documentText->setModified(false);
    m_editor->setFocus(Qt::OtherFocusReason);
    connect(m_documentText, &QTextDocument::modificationChanged, this,
            &DocumentEditorView::modificationChanged);
}

void DocumentEditorView::initializeUrlAttachmentsDockWidget()
{
    m_urlAttachmentsDockWidget->setWindowTitle(
        QStringLiteral("%1 %2 %3")
            .arg(tr("UrlAttachments"), tr("for"),
                 outsidetext::Name(QString::fromStdString(m_document.document_name()), Qt::PlainText)));
    m_urlAttachmentsDockWidget->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_urlAttachmentsDockWidget->setFeatures(QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::BottomDockWidgetArea, m_urlAttachmentsDockWidget);
    connect(m_urlAttachmentsDockWidget->toggleViewAction(), &QAction::toggled, this,
            &DocumentEditorView::toggleUrlAttachments);
    connect(m_urlAttachmentsDockWidget, qOverload<const Url &>(&UrlDockWidget::loadUrl), this,
            &DocumentEditorView::loadUrl);
    connect(m_urlAttachmentsDockWidget, &UrlDockWidget::newUrl, this, &DocumentEditorView::newUrl);
    connect(m_urlAttachmentsDockWidget, qOverload<const Url &>(&UrlDockWidget::editUrl), this,
            &DocumentEditorView::editUrl);
    connect(m_urlAttachmentsDockWidget, qOverload<QListWidgetItem *>(&UrlDockWidget::removeUrl), this,
            &DocumentEditorView::removeUrl);
    connect(this, &DocumentEditorView::addUrl, m_urlAttachmentsDockWidget,
            qOverload<const Url &>(&UrlDockWidget::addUrl));
}

void DocumentEditorView::initializeRevisionHistoryDockWidget()
{
    m_revisionHistoryDockWidget->setWindowTitle(
        QStringLiteral("%1 %2 %3")
            .arg(tr("RevisionHistory"), tr("for"),
                 outsidetext::Name(QString::fromStdString(m_document.document_name()), Qt::PlainText)));
    m_revisionHistoryDockWidget->setWidget(m_revisionListWidget);
    m_revisionHistoryDockWidget->setFeatures(QDockWidget::DockWidgetClosable);
    connect(m_revisionHistoryDockWidget->toggleViewAction(), &QAction::toggled, this,
            &DocumentEditorView::toggleRevisionHistory);
    connect(m_revisionListWidget, &QListWidget::itemClicked, this, &DocumentEditorView::revisionClicked);
}

// View and copy-to only: a revision can be read, searched and copied.
void DocumentEditorView::initializeRevisionTextSecurityDescriptor()
{
    vd::DocumentKey key;
    DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
    writer.setPermission(DocumentKeyProxy::PermissionViewDocumentContents, true);
    writer.setPermission(DocumentKeyProxy::PermissionUpdateDocument, false);
    writer.setPermission(DocumentKeyProxy::PermissionCopyDocumentContentsFromClipboard, false);
    writer.setPermission(DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard, true);
    writer.setPermission(DocumentKeyProxy::PermissionExportDocumentContentsToTextFile, false);
    writer.setPermission(DocumentKeyProxy::PermissionExportDocumentContentsToPdfFile, false);
    writer.setPermission(DocumentKeyProxy::PermissionPrintDocumentContents, false);
    m_revisionSecurityDescriptor = key.document_key_security_descriptor();
}

// ---- Options ----

void DocumentEditorView::options()
{
    const modal::Loop self(this);
    // The window's child, so that it goes when the window closes under it.
    if (!modal::exec(new DocumentEditorOptionsDialog(this)).value_or(QDialog::Rejected))
        return;
    if (!self)
        return;
    const auto answer =
        modal::exec(new QMessageBox(QMessageBox::Question, windowTitle(), tr("ApplyUpdatedOptions?"),
                                    QMessageBox::Yes | QMessageBox::No, this));
    if (self && answer.value_or(QMessageBox::No) == QMessageBox::Yes)
        emit deliverRequest(Opcode::DocumentEditorOptions, Opcode::Default, std::string());
}

void DocumentEditorView::updateOptions()
{
    const DocumentEditorOptions options = DocumentEditorOptions::load();
    const struct
    {
        QToolBar *bar;
        int area;
        bool lineBreak;
        bool display;
    } bars[] = {
        {m_standardToolBar, options.standardToolBarArea, options.standardToolBarBreak,
         options.standardToolBarDisplay},
        {m_formattingToolBar, options.formattingToolBarArea, options.formattingToolBarBreak,
         options.formattingToolBarDisplay},
        {m_iconToolBar, options.iconToolBarArea, options.iconToolBarBreak, options.iconToolBarDisplay},
    };
    for (const auto &bar : bars)
        removeToolBar(bar.bar);
    removeDockWidget(m_urlAttachmentsDockWidget);
    removeDockWidget(m_revisionHistoryDockWidget);

    for (const auto &bar : bars) {
        if (!DocumentEditorOptions::isArea(bar.area))
            continue;
        const auto area = static_cast<Qt::ToolBarArea>(bar.area);
        addToolBar(area, bar.bar);
        if (bar.lineBreak)
            addToolBarBreak(area);
    }
    if (DocumentEditorOptions::isArea(options.urlAttachmentsDockWidgetArea))
        addDockWidget(static_cast<Qt::DockWidgetArea>(options.urlAttachmentsDockWidgetArea),
                      m_urlAttachmentsDockWidget);
    if (DocumentEditorOptions::isArea(options.revisionHistoryDockWidgetArea))
        addDockWidget(static_cast<Qt::DockWidgetArea>(options.revisionHistoryDockWidgetArea),
                      m_revisionHistoryDockWidget);

    for (const auto &bar : bars)
        bar.bar->setVisible(bar.display);
    m_urlAttachmentsDockWidget->setVisible(options.urlAttachmentsDockWidgetDisplay);
    m_revisionHistoryDockWidget->hide();
}

// ---- Permissions ----

void DocumentEditorView::setDockWidgetsEnabled(bool enabled)
{
    for (QDockWidget *dock :
         std::initializer_list<QDockWidget *>{m_urlAttachmentsDockWidget, m_revisionHistoryDockWidget}) {
        dock->setEnabled(enabled);
        dock->toggleViewAction()->setEnabled(enabled);
    }
}

void DocumentEditorView::setSecurity(const vd::SecurityDescriptor &descriptor)
{
    const Permissions granted(descriptor);
    const bool owner = ownsDocument();
    const DocumentEditorOptions options = DocumentEditorOptions::load();
    // Once the key's time is over the text may no longer be changed; the
    // edits made before may still be saved.
    const bool timeOver = m_sessionDuration->hasRunOut();
    // A text the gate changed or replaced is not the body: it is shown only.
    const bool shownOnly = ShownOnlyText::Holds(*m_editor->document());
    const bool editable = granted.update && !timeOver && !shownOnly;
    using Road = AbstractTextReader::Road;

    // The editor.
    if (granted.view) {
        m_editor->show();
        if (editable) {
            m_editor->setReadOnly(false);
            m_editor->setTextInteractionFlags(EditableText);
        } else {
            m_editor->setReadOnly(true);
            m_editor->setTextInteractionFlags(textLeaves(Road::Clipboard) ? Qt::TextSelectableByMouse
                                                                          : Qt::NoTextInteraction);
        }
    } else {
        m_editor->hide();
    }

    // The tool bars.
    setToolBarsEnabled(false);
    auto enable = [](QToolBar *bar, bool display) {
        bar->setEnabled(true);
        bar->setVisible(display);
    };
    if (granted.view && editable) {
        enable(m_standardToolBar, options.standardToolBarDisplay);
        enable(m_formattingToolBar, options.formattingToolBarDisplay);
        enable(m_iconToolBar, options.iconToolBarDisplay);
    } else if (granted.view && (granted.copyFrom || granted.copyTo || granted.printing || granted.update)) {
        enable(m_standardToolBar, options.standardToolBarDisplay);
    }

    // The docks. Once the key's time is over neither is offered: no
    // revision or address is read or changed, the window stays only for the
    // edits.
    setDockWidgetsEnabled(false);
    const bool addresses = granted.view && !timeOver;
    m_revisionHistoryDockWidget->setEnabled(owner && !timeOver);
    m_revisionHistoryDockWidget->toggleViewAction()->setEnabled(owner && !timeOver);
    m_urlAttachmentsDockWidget->setReadOnly(!owner);
    m_urlAttachmentsDockWidget->setAcceptDrops(owner && !timeOver);
    m_urlAttachmentsDockWidget->setEnabled(addresses);
    m_urlAttachmentsDockWidget->toggleViewAction()->setEnabled(addresses);
    m_urlAttachmentsDockWidget->setVisible(addresses && options.urlAttachmentsDockWidgetDisplay);

    // The actions.
    setActionsEnabled(false);
    m_optionsAction->setEnabled(owner && !timeOver);
    // The indent actions edit the text directly, read-only or not.
    m_increaseIndentAction->setEnabled(granted.view && editable);
    m_decreaseIndentAction->setEnabled(granted.view && editable);
    if (granted.view) {
        m_findAction->setEnabled(!timeOver);
        m_selectAllAction->setEnabled(textLeaves(Road::Clipboard));
        m_copyAction->setEnabled(textLeaves(Road::Clipboard));
        m_exportToTextFileAction->setEnabled(textLeaves(Road::TextFile));
        m_exportToPdfFileAction->setEnabled(textLeaves(Road::PdfFile));
        m_printAction->setEnabled(textLeaves(Road::Printer));
        m_printPreviewAction->setEnabled(textLeaves(Road::Printer));
        // Once the key's time is over the text can no longer be shortened:
        // a text over the limit can never be saved.
        m_saveAction->setEnabled(granted.update && !shownOnly && excessAtRunOut() == 0);
        if (editable) {
            const QList<QAction *> editing = {
                m_undoAction,
                m_redoAction,
                m_replaceAction,
                m_insertHorizontalRulerAction,
                m_insertPictureAction,
                m_insertTableAction,
                m_insertTextListCircleAction,
                m_insertTextListDiscAction,
                m_insertTextListSquareAction,
                m_insertTextListDecimalAction,
                m_insertTextListUpperAlphaAction,
                m_insertTextListLowerAlphaAction,
                m_insertTextListUpperRomanAction,
                m_insertTextListLowerRomanAction,
                m_boldAction,
                m_italicAction,
                m_underlineAction,
                m_alignLeftAction,
                m_alignCenterAction,
                m_alignRightAction,
                m_alignJustifyAction,
                m_checkSpellingAction,
            };
            for (QAction *action : editing)
                action->setEnabled(true);
            for (QAction *action : m_textListActionGroup->actions())
                action->setEnabled(true);
            for (QWidget *control : editingControls())
                control->setEnabled(true);
            setIconMemoryToolButtonsEnabled(true);
            m_cutAction->setEnabled(textLeaves(Road::Clipboard));
            m_pasteAction->setEnabled(granted.copyFrom);
        }
    }
    forbidWhatTheShownTextRefuses();
}

vd::SecurityDescriptor DocumentEditorView::shownDescriptor() const
{
    return m_editor->document() == m_revisionText ? m_revisionSecurityDescriptor
                                                  : documentDescriptor(m_document);
}

void DocumentEditorView::applyShownSecurity()
{
    setSecurity(shownDescriptor());
}

// Until the key's time is over the permissions of the text on display
// decide. After it, a window kept for its edits hands out only the export
// that the too-large words offer: of the document's own text, and only where
// its key grants that export, which is audited as every export is.
bool DocumentEditorView::textLeaves(AbstractTextReader::Road road) const
{
    using Road = AbstractTextReader::Road;
    const bool runOut = m_sessionDuration->hasRunOut();
    const Permissions granted(runOut ? documentDescriptor(m_document) : shownDescriptor());
    bool grants = false;
    switch (road) {
    case Road::Clipboard:
        grants = granted.copyTo;
        break;
    case Road::TextFile:
        grants = granted.text;
        break;
    case Road::PdfFile:
        grants = granted.pdf;
        break;
    case Road::Printer:
        grants = granted.printing;
        break;
    }
    if (!granted.view || !grants)
        return false;
    if (!runOut)
        return true;
    const bool toFile = road == Road::TextFile || road == Road::PdfFile;
    return toFile && m_editor->document() == m_documentText && excessAtRunOut() > 0;
}

bool DocumentEditorView::exportGranted() const
{
    const Permissions own(documentDescriptor(m_document));
    return own.view && (own.text || own.pdf);
}

int DocumentEditorView::excessAtRunOut() const
{
    return m_sessionDuration->hasRunOut() && m_updateGranted ? std::max(bytesOverLimit(), 0) : 0;
}

// The text is held first: whatever a dialog or a drag still does to it on
// its way out does not stay. Every dialog ends, as cancelled, and with it the
// road it ran; the boxes stay, since each tells or asks about a save, which
// the window stays for.
void DocumentEditorView::endWhatTheRunOutEnds()
{
    KeptText::Hold(*m_documentText);
    endRunningLoops(
        [](const QDialog &dialog) { return qobject_cast<const QMessageBox *>(&dialog) == nullptr; });
    m_revisionHistoryDockWidget->hide();
    // A hidden window's dock tells nobody that it closed.
    if (m_editor->document() == m_revisionText) {
        const modal::Loop self(this);
        toggleRevisionHistory(false);
        if (!self)
            return;
    }
    applyShownSecurity();
    tellTimeOver();
}

// For as long as the window stays, its foot says why the text no longer
// changes and what is left to do with the edits.
void DocumentEditorView::tellTimeOver()
{
    const int excess = excessAtRunOut();
    QString told;
    if (m_updateGranted && excess <= 0)
        told = tr("KeySessionEndedKeptToSave");
    else if (excess > 0 && exportGranted())
        told = tr("KeySessionEndedKeptToExport").arg(excess);
    if (told.isEmpty())
        return;
    if (m_timeOverNotice == nullptr) {
        m_timeOverNotice = new QLabel(this);
        m_timeOverNotice->setTextFormat(Qt::PlainText);
        m_timeOverNotice->setWordWrap(true);
        statusBar()->insertPermanentWidget(0, m_timeOverNotice, 1);
    }
    m_timeOverNotice->setText(told);
    m_timeOverNotice->show();
}

// ---- Saving and closing ----

void DocumentEditorView::setCaption(bool modified)
{
    const QString name = outsidetext::Isolated(QString::fromStdString(m_document.document_name()));
    setWindowCaption(modified ? name + QLatin1String(ModifiedMark) : name,
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
}

void DocumentEditorView::modificationChanged(bool modified)
{
    setCaption(modified);
}

// The document's own text is what is saved; its own permissions decide
// whether it may be.
int DocumentEditorView::bytesOverLimit() const
{
    return static_cast<int>(m_documentText->toHtml().toUtf8().size()) - MaximumBodyBytes;
}

// Only the user's own edits are saved: a text that is shown only is never
// written over the body it stands for.
void DocumentEditorView::saveDocument(int minorOpcode)
{
    if (!ShownOnlyText::HoldsEdits(*m_documentText) || !m_updateGranted)
        return;
    // After the key's time is over the window stays only for this save: it
    // closes once the server has the text.
    const bool timeOver = m_sessionDuration->hasRunOut();
    if (timeOver)
        minorOpcode = Opcode::SaveAndClose;
    // A text kept at the key's run-out is saved as it stood then.
    const QByteArray html = KeptText::Html(*m_documentText).toUtf8();
    if (html.size() > MaximumBodyBytes) {
        modal::exec(
            new QMessageBox(QMessageBox::Warning, QString(),
                            tr("DocumentContainsExcessCharacters").arg(html.size() - MaximumBodyBytes),
                            QMessageBox::Ok, this));
        return;
    }
    const modal::Loop self(this);
    // The read, the question it may lead to and the write share one wait.
    storedsave::Save save(this);
    // The right that refuses the read refuses the write: told as a save's.
    save.tellRefusalAs(
        [this, timeOver](const commandreply::Verdict &refused) { tellUnsaved(refused, timeOver); });
    bool overElsewhere = false;
    const std::optional<vd::Document> current = recordToSave(save, html.toStdString(), overElsewhere);
    if (!self || !current)
        return;
    vd::UpdateDocumentRequest request;
    *request.mutable_document() = *current;
    request.mutable_document()->set_document_body(html.toStdString());
    std::string body;
    if (!request.SerializeToString(&body))
        return;
    m_own.start();
    emit deliverRequest(Opcode::UpdateDocument, minorOpcode, body);
    if (!self)
        return;
    // The text stays, marked unsaved, for another try.
    const commandreply::Verdict verdict = m_own.finish();
    m_ownBodies.answered(request.document().document_body(), verdict);
    // The server may hold the text whose answer never came: no text the
    // user goes back to is known to be the stored one.
    if (verdict.mayBeDone())
        storedsave::KeepUnsaved(*m_documentText);
    if (verdict.done()) {
        if (overElsewhere)
            save.tell(
                tr("DocumentSavedOverElsewhere")
                    .arg(outsidetext::Name(QString::fromStdString(current->document_name()), Qt::PlainText)));
        return;
    }
    tellUnsaved(verdict, timeOver);
}

// Why a save came to nothing; the edits stay.
void DocumentEditorView::tellUnsaved(const commandreply::Verdict &verdict, bool timeOver)
{
    const replyfailure::LostRight lost = replyfailure::LacksRight(verdict) && !ownsDocument()
                                             ? lostRightNow(m_document)
                                             : replyfailure::LostRight::Unknown;
    if (!timeOver) {
        replyfailure::Tell(this, verdict, replyfailure::Request::Save, lost);
        return;
    }
    // The window stays with the edits, which can no longer be changed, until
    // the user saves them or lets them go.
    applyShownSecurity();
    replyfailure::TellText(
        this, replyfailure::Text(verdict, replyfailure::Request::Save, replyfailure::Session::Held, lost) +
                  QStringLiteral("\n\n") + tr("KeySessionEndedChangesKept"));
}

// The record a save writes the text into: the document as the server holds it
// now, so that a rename, move or redescription saved since by another client
// stays. A text saved since from elsewhere is not written over unasked: the
// user chooses, and without her yes nothing is sent and the edits stay. A
// record that cannot be read, or is gone, is told and nothing is sent.
std::optional<vd::Document> DocumentEditorView::recordToSave(storedsave::Save &save, const std::string &text,
                                                             bool &overElsewhere)
{
    vd::SelectDocumentRequest request;
    request.set_document_id(m_document.document_id());
    const auto stored = save.read(
        Opcode::SelectDocument, request, &vd::SelectDocumentReply::document,
        [this](const vd::Document &d) { return d.document_id() == m_document.document_id(); },
        tr("DocumentGone")
            .arg(outsidetext::Name(QString::fromStdString(m_document.document_name()), Qt::PlainText)));
    if (!stored)
        return std::nullopt;
    const vd::Document &found = *stored;
    // A stored text that is one this window sent is its own save, whose
    // answer may have been lost; the read settles which.
    const bool elsewhere = m_ownBodies.savedElsewhere(found.document_body(), text);
    m_ownBodies.read(found.document_body());
    if (elsewhere) {
        const QString storedName = QString::fromStdString(found.document_name());
        auto *question =
            new QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(),
                            tr("DocumentSavedElsewhere").arg(outsidetext::Name(storedName, Qt::PlainText)),
                            QMessageBox::Yes | QMessageBox::No, this);
        question->setDefaultButton(QMessageBox::No);
        const std::optional<int> answer = save.ask(question);
        if (answer != QMessageBox::Yes) {
            if (answer)
                save.tell(
                    tr("DocumentKeptElsewhereVersion").arg(outsidetext::Name(storedName, Qt::PlainText)));
            return std::nullopt;
        }
        overElsewhere = true;
    }
    vd::Document current = found;
    current.set_document_body_format(m_document.document_body_format());
    return current;
}

// Without Update there is nothing to save; the question offers only to
// discard or to stay. Once the key's session has run out the edits are
// saved or let go, with no Cancel; only a save that fails keeps the window
// then, read-only, so that no edit goes without the user's choice. A text
// over the limit can no longer be shortened then, so it is never offered to
// be saved: the words say so, and Cancel stays only where the key lets the
// text be exported.
void DocumentEditorView::offerCloseChoices(QMessageBox &question)
{
    const bool runOut = m_sessionDuration->hasRunOut();
    const int excess = excessAtRunOut();
    const bool savable = m_updateGranted && excess <= 0;
    const bool exportable = exportGranted();
    QMessageBox::StandardButtons buttons = QMessageBox::Discard;
    if (savable)
        buttons |= QMessageBox::Save;
    if (!runOut || (excess > 0 && exportable))
        buttons |= QMessageBox::Cancel;
    question.setStandardButtons(buttons);
    question.setDefaultButton(savable                                 ? QMessageBox::Save
                              : buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                                      : QMessageBox::Discard);
    if (excess > 0)
        question.setInformativeText((exportable ? tr("KeySessionEndedTextTooLargeToSaveExport")
                                                : tr("KeySessionEndedTextTooLargeToSave"))
                                        .arg(excess));
    else if (runOut)
        question.setInformativeText(savable ? tr("KeySessionEndedSaveOrDiscard")
                                            : tr("KeySessionEndedDiscardOnly"));
}

bool DocumentEditorView::holdsUnsavedEdits() const
{
    return ShownOnlyText::HoldsEdits(*m_documentText);
}

void DocumentEditorView::closeEvent(QCloseEvent *event)
{
    if (!holdsUnsavedEdits()) {
        event->accept();
        return;
    }
    if (m_sessionDuration->hasRunOut()) {
        const modal::Loop self(this);
        endWhatTheRunOutEnds();
        if (!self)
            return;
    }
    auto *question = new QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(), QString(),
                                     QMessageBox::NoButton, this);
    outsidetext::SetText(
        *question, QStringLiteral("%1 %2%3").arg(
                       tr("DoYouWantToSaveChangesYouMadeTo"),
                       outsidetext::Name(QString::fromStdString(m_document.document_name()), Qt::PlainText),
                       tr("QuestionMark")));
    offerCloseChoices(*question);
    // A tick while the question is up offers again what is left (receiveEvent).
    m_closeQuestion = question;
    const auto answer = modal::exec(question);
    if (!answer) {
        event->ignore();
        return;
    }
    switch (*answer) {
    case QMessageBox::Save: {
        // A failed save is told in a box.
        const modal::Loop save(this);
        saveDocument(Opcode::SaveAndClose);
        if (save && holdsUnsavedEdits()) {
            event->ignore();
            if (m_sessionDuration->hasRunOut())
                applyShownSecurity();
        } else {
            event->accept();
        }
        break;
    }
    case QMessageBox::Discard:
        event->accept();
        break;
    default:
        // Closing the box refuses the close; the edits are not let go.
        event->ignore();
        if (m_sessionDuration->hasRunOut())
            applyShownSecurity();
        break;
    }
}

// ---- The bus ----

void DocumentEditorView::receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                                      const std::string &event)
{
    if (majorEvcode == common::Evcode::DocumentEditorOptionsChanged) {
        if (ownsDocument())
            updateOptions();
    } else if (majorEvcode == common::Evcode::ClockTimeout) {
        // A window that stayed after the key's time ran out waits for the
        // user's Save or Discard; the ticks no longer ask.
        if (m_sessionDuration->hasRunOut() && !m_closeQuestion)
            return;
        m_sessionDuration->timeoutEventHandler(minorEvcode, event);
        // The tick's own close waits behind the question that is up; the
        // session is over all the same, so the question offers what is left.
        if (m_closeQuestion && m_sessionDuration->hasRunOut()) {
            const modal::Loop self(this);
            endWhatTheRunOutEnds();
            if (!self || !m_closeQuestion)
                return;
            offerCloseChoices(*m_closeQuestion);
        }
    }
}

void DocumentEditorView::receiveReply(const Opcode majorOpcode, const Opcode minorOpcode,
                                      const std::string &request, const common::Ercode majorErcode,
                                      const common::Ercode minorErcode, const std::string &reply)
{
    if (m_urlChange != 0 && majorOpcode == m_urlChange && minorOpcode == Opcode::Default) {
        m_own.hear(judge(majorOpcode, majorErcode, minorErcode, reply));
        return;
    }
    if (majorOpcode != Opcode::UpdateDocument)
        return;
    // Only a save the server made clears the unsaved mark.
    const commandreply::Verdict verdict = judge(majorOpcode, majorErcode, minorErcode, reply);
    m_own.hear(verdict);
    if (!verdict.done())
        return;
    vd::UpdateDocumentRequest update;
    if (!update.ParseFromString(request))
        return;
    if (update.document().document_id() != m_document.document_id())
        return;
    if (!m_own.awaiting()) {
        takeRecordChange(minorOpcode, update.document());
        return;
    }
    m_documentText->setModified(false);
    setCaption(false);
    if (minorOpcode == Opcode::SaveAndClose)
        close();
}

// ---- URL attachments ----

// True for a listing the server gave; a failed one is told, and what the
// window shows stays as it was.
bool DocumentEditorView::listed(const commandreply::Verdict &verdict)
{
    if (verdict.done())
        return true;
    replyfailure::Tell(this, verdict, replyfailure::Request::Listing);
    return false;
}

// Each time the dock shows, the server's list is merged into the one shown.
void DocumentEditorView::toggleUrlAttachments(bool visible)
{
    if (!visible)
        return;
    vd::SelectDocumentWebpageRequest request;
    request.set_document_webpage_document_id(m_document.document_id());
    vd::SelectDocumentWebpageReply reply;
    const modal::Loop self(this);
    const commandreply::Verdict verdict =
        network::DirectJudged(Opcode::SelectDocumentWebpage, Opcode::Default, request, reply);
    if (!self || !listed(verdict))
        return;
    selectDocumentUrlsHandler(reply.SerializeAsString());
}

void DocumentEditorView::selectDocumentUrlsHandler(const std::string &body)
{
    vd::SelectDocumentWebpageReply reply;
    if (!reply.ParseFromString(body))
        return;
    for (const vd::DocumentWebpage &page : reply.document_webpage()) {
        Url url(QString::fromStdString(page.document_webpage_url()));
        if (!url.isSecure())
            continue;
        url.setDocumentId(page.document_webpage_document_id());
        url.setDescription(QString::fromStdString(page.document_webpage_description()));
        emit addUrl(url);
    }
}

void DocumentEditorView::loadUrl(const Url &url)
{
    if (url.isSecure())
        QDesktopServices::openUrl(url);
}

// True once the server took the change; otherwise the user is told and the
// list stays as it was.
bool DocumentEditorView::sendUrlChange(Opcode opcode, const std::string &body)
{
    // A box that asked before the key's time ran out grants nothing after it.
    if (m_sessionDuration->hasRunOut())
        return false;
    m_urlChange = opcode;
    m_own.start();
    const modal::Loop self(this);
    emit deliverRequest(opcode, Opcode::Default, body);
    if (!self)
        return false;
    m_urlChange = 0;
    const commandreply::Verdict verdict = m_own.finish();
    if (verdict.done())
        return true;
    replyfailure::Tell(this, verdict, replyfailure::Request::Named(opcode));
    return false;
}

// The list shows the address once the server has taken it.
void DocumentEditorView::newUrl(const Url &url)
{
    if (!url.isSecure())
        return;
    vd::InsertDocumentWebpageRequest request;
    vd::DocumentWebpage *page = request.mutable_document_webpage();
    page->set_document_webpage_document_id(m_document.document_id());
    page->set_document_webpage_url(url);
    page->set_document_webpage_url_hash(HashUrl(url));
    page->set_document_webpage_description(url.getDescription().toStdString());
    page->set_document_webpage_properties(0);
    std::string body;
    if (!request.SerializeToString(&body) || !sendUrlChange(Opcode::InsertDocumentWebpage, body))
        return;
    Url added = url;
    added.setDocumentId(m_document.document_id());
    emit addUrl(added);
}

void DocumentEditorView::editUrl(const Url &url)
{
    if (url.isEmpty())
        return;
    vd::UpdateDocumentWebpageRequest request;
    vd::DocumentWebpage *page = request.mutable_document_webpage();
    page->set_document_webpage_document_id(m_document.document_id());
    page->set_document_webpage_url_hash(HashUrl(url));
    page->set_document_webpage_description(url.getDescription().toStdString());
    std::string body;
    if (request.SerializeToString(&body) && sendUrlChange(Opcode::UpdateDocumentWebpage, body))
        m_urlAttachmentsDockWidget->showUrlDescription(url);
}

void DocumentEditorView::removeUrl(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    const Url url = UrlListWidget::urlOf(item);
    if (url.isEmpty())
        return;
    auto *question = new QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(),
                                     tr("DeleteWebpageConfirmationWindowTitle"),
                                     QMessageBox::Ok | QMessageBox::Cancel, this);
    outsidetext::SetInformativeText(*question, tr("DeleteWebpageConfirmation").arg(url.toDisplayString()));
    question->setDefaultButton(QMessageBox::Cancel);
    const modal::Loop self(this);
    if (modal::exec(question).value_or(QMessageBox::Cancel) != QMessageBox::Ok || !self)
        return;
    vd::DeleteDocumentWebpageRequest request;
    request.set_document_webpage_document_id(m_document.document_id());
    request.set_document_webpage_user_id(Registry::instance().getUser().user_id());
    request.set_document_webpage_url_hash(HashUrl(url));
    std::string body;
    if (!request.SerializeToString(&body) || !sendUrlChange(Opcode::DeleteDocumentWebpage, body))
        return;
    if (QListWidgetItem *shown = m_urlAttachmentsDockWidget->list()->itemOf(url))
        delete shown;
}

// ---- Revision history ----

// While the history is open the editor shows the revision text, read-only;
// the document text keeps its edits and its unsaved mark meanwhile.
void DocumentEditorView::toggleRevisionHistory(bool open)
{
    if (!open) {
        m_editor->setDocument(m_documentText);
        if (m_documentBody)
            noteAdmission(*m_documentBody);
        setSecurity(documentDescriptor(m_document));
        m_revisionListWidget->clear();
        ShownOnlyText::Release(*m_revisionText);
        m_revisionText->clear();
        return;
    }
    m_editor->setDocument(m_revisionText);
    setSecurity(m_revisionSecurityDescriptor);
    m_revisionHistoryDockWidget->setWindowState(Qt::WindowActive);
    m_revisionHistoryDockWidget->raise();
    vd::SelectDocumentRequest request;
    request.set_document_id(m_document.document_id());
    request.mutable_sys_period()->set_from(DbTimestamp::m_MinTimestamp);
    request.mutable_sys_period()->set_to(DbTimestamp::m_MaxTimestamp);
    vd::SelectDocumentReply reply;
    const modal::Loop self(this);
    const commandreply::Verdict verdict =
        storedrecord::Direct(Opcode::SelectDocument, Opcode::SelectRevisions, request, reply);
    if (!self || !listed(verdict))
        return;
    selectDocumentRevisionsHandler(reply.SerializeAsString());
}

void DocumentEditorView::selectDocumentRevisionsHandler(const std::string &body)
{
    if (QApplication::activeWindow() != this)
        return;
    vd::SelectDocumentReply reply;
    if (!reply.ParseFromString(body))
        return;
    for (const vd::Document &revision : reply.document()) {
        const std::string start = revision.has_sys_period() && revision.sys_period().has_from()
                                      ? revision.sys_period().from()
                                      : std::string();
        const DbTimestamp time(start);
        if (!time.isValid())
            continue;
        auto *item = new QListWidgetItem(
            iconcache::Icon(RevisionIcon),
            QStringLiteral("%1 %2 %3")
                .arg(outsidetext::IsolatedRow(QString::fromStdString(revision.document_name())),
                     tr("revised"), QString::fromStdString(time.toLocalDbString(nullptr))));
        item->setData(RevisionStartRole, QString::fromStdString(start));
        m_revisionListWidget->addItem(item);
    }
    if (m_revisionListWidget->count() > 0)
        m_revisionListWidget->verticalScrollBar()->setValue(0);
}

void DocumentEditorView::revisionClicked(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    // The revision shown so far goes before the look-up: one that fails
    // leaves no other revision's text on screen under the clicked one.
    clearShownRevision();
    const std::string start = item->data(RevisionStartRole).toString().toStdString();
    vd::SelectDocumentRequest request;
    request.set_document_id(m_document.document_id());
    request.mutable_sys_period()->set_from(start);
    request.mutable_sys_period()->set_to(start);
    vd::SelectDocumentReply reply;
    const modal::Loop self(this);
    const commandreply::Verdict verdict =
        storedrecord::Direct(Opcode::SelectDocument, Opcode::SelectRevision, request, reply);
    if (!self)
        return;
    if (!listed(verdict)) {
        // No revision is shown, so none stays chosen.
        m_revisionListWidget->setCurrentItem(nullptr);
        m_revisionListWidget->clearSelection();
        return;
    }
    displayDocumentRevisionHandler(reply.SerializeAsString());
}

void DocumentEditorView::clearShownRevision()
{
    ShownOnlyText::Release(*m_editor->document());
    m_editor->document()->clear();
    applyShownSecurity();
}

void DocumentEditorView::displayDocumentRevisionHandler(const std::string &body)
{
    clearShownRevision();
    vd::SelectDocumentReply reply;
    if (reply.ParseFromString(body) && reply.document_size() == 1) {
        const outsidehtml::AdmittedHtml revision = outsidehtml::AdmitBody(reply.document(0).document_body());
        m_editor->showBody(revision);
        noteAdmission(revision);
    }
    // The words that stand in for a revision too large to open are not copied.
    applyShownSecurity();
}

void DocumentEditorView::takeRecordChange(Opcode minorOpcode, const vd::Document &changed)
{
    const int minor = minorOpcode;
    if (minor == Opcode::RenameDocument) {
        m_document.set_document_name(changed.document_name());
        setCaption(m_documentText->isModified());
    } else if (minor == Opcode::MoveDocument) {
        m_document.set_document_folder_id(changed.document_folder_id());
    } else if (minor == Opcode::RedescribeDocument) {
        m_document.set_document_description(changed.document_description());
    }
}

// ---- Files, printing, the clipboard and their audit ----

void DocumentEditorView::exportDocumentToTextFile()
{
    emit exportToTextFile(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::exportDocumentToPdfFile()
{
    emit exportToPdfFile(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::printDocument()
{
    emit print(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::printPreviewDocument()
{
    emit printPreview(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::cutDocumentToClipboard()
{
    emit cutToClipboard();
}

void DocumentEditorView::copyDocumentToClipboard()
{
    emit copyToClipboard();
}

void DocumentEditorView::pasteDocumentFromClipboard()
{
    emit pasteFromClipboard();
}

template <typename Request>
void DocumentEditorView::sendAudit(Opcode opcode, unsigned int length)
{
    Request request;
    *request.mutable_document() = m_document;
    request.set_size(static_cast<std::int32_t>(length));
    std::string body;
    if (request.SerializeToString(&body))
        emit deliverRequest(opcode, Opcode::Default, body);
}

void DocumentEditorView::exportBytesToTextFile(unsigned int length)
{
    sendAudit<vd::LogEventExportDocumentToTextFileRequest>(Opcode::LogEventExportDocumentToTextFile, length);
}

void DocumentEditorView::exportBytesToPdfFile(unsigned int length)
{
    sendAudit<vd::LogEventExportDocumentToPdfFileRequest>(Opcode::LogEventExportDocumentToPdfFile, length);
}

void DocumentEditorView::printBytes(unsigned int length)
{
    sendAudit<vd::LogEventPrintDocumentRequest>(Opcode::LogEventPrintDocument, length);
}

// A cut is audited as a copy.
void DocumentEditorView::cutBytesToClipboard(unsigned int length)
{
    sendAudit<vd::LogEventCopyDocumentToClipboardRequest>(Opcode::LogEventCopyDocumentToClipboard, length);
}

void DocumentEditorView::copyBytesToClipboard(unsigned int length)
{
    sendAudit<vd::LogEventCopyDocumentToClipboardRequest>(Opcode::LogEventCopyDocumentToClipboard, length);
}

void DocumentEditorView::pasteBytesFromClipboard(unsigned int length)
{
    sendAudit<vd::LogEventPasteDocumentFromClipboardRequest>(Opcode::LogEventPasteDocumentFromClipboard,
                                                             length);
}
