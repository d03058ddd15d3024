/*
 * Lets a key follow the current revision or be bound to an earlier one. Only the "current" radio
 * button is connected: unchecking it fetches the document's history and fills the list, and
 * checking it hides and empties the list. When the fetch fails or yields no usable row, the page
 * switches itself back to "current" and then reports the outcome. The choice leaves the page
 * through registered fields on the radio buttons and the list widget.
 */
#include "product/client/wizard/selectrevisionwizardpage.h"

#include <QIcon>
#include <QListWidgetItem>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizard>

#include "core/lib/waitcursor.h"
#include "core/proxy/storedrecord.h"
#include "database/lib/dbtimestamp.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/separatorline.h"
#include "gui/rules/replyfailure.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/revisionhistorylistwidget.h"
#include "product/client/wizard/wizardicons.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

namespace {

// One row of the history from the start of a revision's system period. An
// instant with no local time (before 1970) keeps the texts the timestamp
// gives it, so the row is still there to choose.
QListWidgetItem *newRevisionItem(const std::string &sysStart, const DbTimestamp &start)
{
    auto *item = new QListWidgetItem;
    item->setData(Qt::DisplayRole,
                  QString::fromStdString(start.toLocalRfcString(DbTimestamp::TimeZonePtr())));
    item->setData(Qt::DecorationRole, iconcache::Icon(wizardicons::DocumentEmptyClockBack));
    item->setData(Qt::ToolTipRole,
                  QString::fromStdString(start.toLocalDisplayString(DbTimestamp::TimeZonePtr())));
    // The start is kept exactly as received, since the texts shown are converted to local time and
    // are not meant to be read back.
    item->setData(RevisionHistoryListWidget::SysStartRole, QString::fromStdString(sysStart));
    return item;
}

} // namespace

SelectRevisionWizardPage::SelectRevisionWizardPage(QWidget *parent, int documentId)
    : QWizardPage(parent)
    , m_documentId(documentId)
    , m_currentRevisionRadioButton(new QRadioButton)
    , m_previousRevisionRadioButton(new QRadioButton)
    , m_revisionHistoryListWidget(new RevisionHistoryListWidget(nullptr))
{
    initializeWindow();
    initializeWidgets();
}

SelectRevisionWizardPage::~SelectRevisionWizardPage() = default;

void SelectRevisionWizardPage::initializeWindow()
{
    setTitle(tr("SelectRevisionWizardPageTitle"));
    setSubTitle(tr("SelectRevisionWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::DocumentEmptyClockBack)));
}

void SelectRevisionWizardPage::initializeWidgets()
{
    m_revisionHistoryListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // Hidden explicitly, so it stays hidden when the page itself is shown.
    m_revisionHistoryListWidget->hide();
    // The same constant serves as the field name and as the name of the list widget's property, so
    // the two must change together.
    registerField(QString::fromLatin1(keywizardfields::RevisionDateTime), m_revisionHistoryListWidget,
                  keywizardfields::RevisionDateTime);
    registerField(QString::fromLatin1(keywizardfields::RevisionSysStart), m_revisionHistoryListWidget,
                  keywizardfields::RevisionSysStart);

    m_currentRevisionRadioButton->setText(tr("CurrentRevision"));
    m_currentRevisionRadioButton->setChecked(true);
    registerField(QString::fromLatin1(keywizardfields::CurrentRevision), m_currentRevisionRadioButton);
    m_previousRevisionRadioButton->setText(tr("PreviousRevision"));
    registerField(QString::fromLatin1(keywizardfields::PreviousRevision), m_previousRevisionRadioButton);

    auto *layout = new QVBoxLayout;
    layout->addWidget(m_currentRevisionRadioButton);
    layout->addWidget(m_previousRevisionRadioButton);
    layout->addWidget(dialoglayout::NewSeparatorLine());
    layout->addWidget(m_revisionHistoryListWidget);
    // Makes the page the parent of the widgets that were created without one. The radio buttons
    // exclude each other only once they share a parent.
    setLayout(layout);

    // Connected after the initial setChecked, so building the page sends no request. As the two
    // buttons exclude each other, this one signal reports both directions.
    connect(m_currentRevisionRadioButton, &QRadioButton::toggled, this,
            &SelectRevisionWizardPage::toggleCurrentRevision);
}

// Returns null when nothing is selected, as after the list was emptied; single selection makes the
// first item the only one.
QListWidgetItem *SelectRevisionWizardPage::revisionHistoryListWidgetItem() const
{
    const QList<QListWidgetItem *> selected = m_revisionHistoryListWidget->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The default implementation would reset the fields to their initial values, checking "current"
// again and thereby emptying the list and losing the chosen revision.
void SelectRevisionWizardPage::cleanupPage() {}

// The history is fetched anew each time the user leaves "current", so revisions stored in the
// meantime appear, and an earlier selection is not kept.
void SelectRevisionWizardPage::toggleCurrentRevision(bool checked)
{
    if (checked) {
        m_revisionHistoryListWidget->hide();
        m_revisionHistoryListWidget->clear();
        return;
    }
    m_revisionHistoryListWidget->clear();
    const commandreply::Verdict verdict = fetchRevisionHistory();
    // Success alone is not enough: a reply can be empty, or have no row with a valid start.
    if (verdict.done() && m_revisionHistoryListWidget->count() > 0) {
        m_revisionHistoryListWidget->scrollToTop();
        // Preselects the first row, so the page does not show "previous" with no revision chosen.
        m_revisionHistoryListWidget->setCurrentRow(0);
        m_revisionHistoryListWidget->item(0)->setSelected(true);
        m_revisionHistoryListWidget->show();
        m_revisionHistoryListWidget->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing to choose from: the key follows the latest revision.
    m_revisionHistoryListWidget->hide();
    // Calls this method again with checked set, which clears the list, before the next line runs.
    // The verdict is a local and survives that.
    m_currentRevisionRadioButton->setChecked(true);
    m_currentRevisionRadioButton->setFocus(Qt::OtherFocusReason);
    // Last, since the wizard may end under the box: a history that could not
    // be read is no empty one.
    replyfailure::Tell(this, verdict, replyfailure::Request::Listing);
}

// Adds rows only after a successful reply, in the order received; on failure the list stays as the
// caller left it and the verdict says why.
commandreply::Verdict SelectRevisionWizardPage::fetchRevisionHistory()
{
    vuka::data::SelectDocumentRequest request;
    request.set_document_id(m_documentId);
    // The whole history, from the earliest to the latest instant the server stores.
    request.mutable_sys_period()->set_from(DbTimestamp::m_MinTimestamp);
    request.mutable_sys_period()->set_to(DbTimestamp::m_MaxTimestamp);

    vuka::data::SelectDocumentReply reply;
    commandreply::Verdict verdict;
    {
        // The block ends the wait cursor before the caller can open a message box.
        const utils::WaitCursor busy(true);
        verdict = storedrecord::Direct(common::Opcode::SelectDocument, common::Opcode::SelectRevisions,
                                       request, reply);
    }
    if (!verdict.done())
        return verdict;
    for (const vuka::data::Document &document : reply.document()) {
        const std::string sysStart = document.sys_period().from();
        const DbTimestamp start(sysStart);
        // Skips a revision whose start cannot be parsed: three documents with one such start give
        // two rows.
        if (start.isValid())
            m_revisionHistoryListWidget->addItem(newRevisionItem(sysStart, start));
    }
    return verdict;
}
