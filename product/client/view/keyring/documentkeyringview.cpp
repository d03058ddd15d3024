/*
 * Sets up the keyring window of one document and adds to the shared window what only document keys
 * have: the create wizard, the revision action and the delete question. The key hooks overridden
 * in the class emit signals, and the constructor connects these to the tree's slots, so a key
 * reaches its row by way of hook, signal and slot. New keys and revision changes are handed to the
 * base window as a wizard plus a function that reads its result.
 */
#include "product/client/view/keyring/documentkeyringview.h"

#include "database/lib/dbtimestamp.h"
#include "gui/content/iconcache.h"
#include "gui/rules/outsidetext.h"
#include "product/client/wizard/createdocumentkeywizard.h"
#include "product/client/wizard/setrevisionwizard.h"

DocumentKeyringView::DocumentKeyringView(int documentId, const QString &documentName, QWidget *parent)
    : KeyringWindow(documentId, documentName, parent)
    , m_newAction(createNewAction(tr("New"), tr("NewStatusTip"), tr("NewToolTip")))
    , m_setRevisionAction(new QAction(iconcache::Icon(":icons/32x32/document_empty_clock_back.png"),
                                      tr("SetRevision"), this))
{
    setObjectName(QStringLiteral("documentKeyringView"));
    setUpWindow(QStringLiteral("%1 Document Keyring").arg(outsidetext::Isolated(documentName)));

    m_setRevisionAction->setObjectName(QStringLiteral("setRevisionAction"));
    m_setRevisionAction->setStatusTip(tr("SetRevisionStatusTip"));
    m_setRevisionAction->setToolTip(tr("SetRevisionToolTip"));
    m_setRevisionAction->setIconVisibleInMenu(true);

    initializeFileMenu();
    initializeEditMenu();
    // The edit menu must be filled first: Qt inserts before the given action only if the menu
    // already holds it, and otherwise appends at the end. The toolbar insertion below depends on
    // its own initialize call in the same way.
    m_editMenu->insertAction(m_setActiveHoursAction, m_setRevisionAction);
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    m_standardToolBar->insertAction(m_setActiveHoursAction, m_setRevisionAction);
    placeNewAction(m_newAction);

    connect(m_newAction, &QAction::triggered, this, &DocumentKeyringView::newKey);
    connect(m_setRevisionAction, &QAction::triggered, this, &DocumentKeyringView::setRevision);
    using T = DocumentKeyringPaneTreeWidget;
    connect(this, &DocumentKeyringView::addDocumentKey, m_tree, &T::addDocumentKey);
    connect(this, &DocumentKeyringView::updateDocumentKey, m_tree, &T::updateDocumentKey);
    connect(this, &DocumentKeyringView::revertDocumentKey, m_tree, &T::revertDocumentKey);
    connect(this, &DocumentKeyringView::deleteDocumentKey, m_tree, &T::deleteDocumentKey);
    // The three view actions go straight to the tree, since they change which groups show and not
    // any key.
    connect(m_viewMonthsAction, &QAction::toggled, m_tree, &T::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::toggled, m_tree, &T::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::toggled, m_tree, &T::viewPermissionsToggled);
}

DocumentKeyringView::~DocumentKeyringView()
{
    storeGeometry();
}

void DocumentKeyringView::newKey()
{
    // One run of the wizard can yield several keys, so the function returns them all. The window
    // is the wizard's parent, so the wizard cannot outlive it.
    newKeys(new CreateDocumentKeyWizard(m_recordId, m_recordName, this),
            [](CreateDocumentKeyWizard &wizard) { return wizard.documentKeys(); });
}

// The wizard names the key's own document and lists its revisions.
void DocumentKeyringView::setRevision()
{
    // The first function builds the wizard from the key to be changed, and the second writes the
    // user's choice into that key through the writer.
    changeCurrentKey(
        [this](const vuka::data::DocumentKey &key) {
            const DocumentKeyReader reader(key);
            return new SetRevisionWizard(QString::fromStdString(reader.documentName()),
                                         QString::fromStdString(reader.userDisplayName()), this,
                                         reader.documentId());
        },
        [](SetRevisionWizard &wizard, DocumentKeyWriter &writer) {
            // A key for the current revision stores the maximum timestamp and no real date, and
            // DocumentKeyRevisionText then leaves its cell empty. Any other choice stores the
            // start time of the chosen revision.
            writer.setDocumentRevision(wizard.currentRevision() ? std::string(DbTimestamp::m_MaxTimestamp)
                                                                : wizard.revisionSysStart());
            return true;
        });
}

QString DocumentKeyringView::deleteQuestion() const
{
    return tr("DeleteDocumentKeyConfirmationWindowTitle");
}

QString DocumentKeyringView::deleteQuestionDetail(const QString &granteeName) const
{
    // The translated text needs a %1 for the name; without one, arg() leaves the name out and Qt
    // logs a warning.
    return tr("DeleteDocumentKeyConfirmation").arg(outsidetext::Name(granteeName, Qt::PlainText));
}
