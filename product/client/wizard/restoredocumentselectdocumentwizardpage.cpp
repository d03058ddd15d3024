/*
 * Finds deleted documents by time window, lets the user pick one of them and a revision, and
 * stores the choice in the wizard's properties. initializePage fills the table through
 * searchDeleted, and a click in the table uses the same function to list that document's
 * revisions. Selecting a revision runs revisionChosen, which may switch the folder choice, and
 * completeChanged makes the wizard ask isComplete again. On Next, validatePage stores the result
 * and nextId reads the radio buttons. A failed request may destroy the page while its message is
 * open, so code that follows one must check before it touches members.
 */
#include "product/client/wizard/restoredocumentselectdocumentwizardpage.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "core/lib/modal.h"
#include "core/lib/waitcursor.h"
#include "core/proxy/storedrecord.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/documentrevisiondialog.h"
#include "gui/list/isolatingitemdelegate.h"
#include "gui/rules/textdoor.h"
#include "network/codes.h"
#include "network/commandreply.h"
#include "network/directexchange.h"
#include "product/client/wizard/restoredocumentwizard.h"
#include "product/client/wizard/wizardicons.h"
#include "product/client/wizard/wizardwarning.h"
#include "schema/metatypes.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

namespace {

constexpr char DateTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr int DocumentStretch = 7;
constexpr int RevisionStretch = 3;

// Gives an empty Document for a null item or one without a record, so the result alone does not
// show whether a record was there.
vuka::data::Document recordOf(const QTableWidgetItem *item)
{
    const QVariant value = item ? item->data(RestoreDocumentWizard::RecordRole) : QVariant();
    return value.canConvert<vuka::data::Document>() ? value.value<vuka::data::Document>()
                                                    : vuka::data::Document();
}

bool holdsRecord(const QListWidgetItem *item)
{
    return item && item->data(RestoreDocumentWizard::RecordRole).canConvert<vuka::data::Document>();
}

// The deleted documents (or one document's revisions) in a system period,
// with the busy cursor; nothing when the search failed, which is told over
// `page` (the page may end under the box).
std::optional<std::vector<vuka::data::Document>> searchDeleted(QWidget *page, const std::string &from,
                                                               const std::string &to,
                                                               const vuka::data::Document *document = nullptr)
{
    vuka::data::SelectDocumentRequest request;
    // Without a document the id stays unset and the request covers all deleted documents of the
    // period. A document that carries no id is asked for as 0.
    if (document)
        request.set_document_id(document->has_document_id() ? document->document_id() : 0);
    request.set_select_deleted_documents(true);
    request.mutable_sys_period()->set_from(from);
    request.mutable_sys_period()->set_to(to);
    vuka::data::SelectDocumentReply reply;
    commandreply::Verdict verdict;
    {
        // The inner block ends the busy cursor before Listed can open its message box.
        const utils::WaitCursor busy(true);
        verdict =
            storedrecord::Direct(common::Opcode::SelectDocument, common::Opcode::Default, request, reply);
    }
    if (!RestoreDocumentWizard::Listed(page, verdict))
        return std::nullopt;
    // An empty vector means that nothing was found, which callers must keep apart from the nullopt
    // of a failed search.
    return std::vector<vuka::data::Document>(reply.document().begin(), reply.document().end());
}

// The edits hold local time, so the value is turned into UTC before it is formatted: 14:30:00 in a
// zone two hours ahead becomes 12:30:00. The format ends at whole seconds, so a fraction is
// dropped.
std::string databaseText(const QDateTime &local)
{
    return DbTimestamp(local.toUTC().toString(QString::fromLatin1(DateTimeFormat)).toStdString())
        .toDbString();
}

} // namespace

// m_maximum is declared before the edits in the class and so is set first, which both initial
// values rely on. It is fixed at construction: the window starts as the day before that moment,
// and neither edit can go past it.
RestoreDocumentSelectDocumentWizardPage::RestoreDocumentSelectDocumentWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , m_maximum(QDateTime::currentDateTime())
    , m_fromDateTimeEdit(new QDateTimeEdit(m_maximum.addDays(-1), this))
    , m_toDateTimeEdit(new QDateTimeEdit(m_maximum, this))
    , m_documentsTableWidget(new QTableWidget(this))
    , m_revisionsListWidget(new QListWidget(this))
    , m_originalFolderRadioButton(new QRadioButton(tr("OriginalFolder"), this))
    , m_selectedFolderRadioButton(new QRadioButton(tr("SelectedFolder"), this))
{
    textdoor::Close(*m_documentsTableWidget);
    textdoor::Close(*m_revisionsListWidget);
    setTitle(tr("RestoreDocumentSelectDocumentWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentSelectDocumentWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(wizardicons::Recycle)));
    m_fromDateTimeEdit->setObjectName(QStringLiteral("fromDateTimeEdit"));
    m_toDateTimeEdit->setObjectName(QStringLiteral("toDateTimeEdit"));
    m_documentsTableWidget->setObjectName(QStringLiteral("documentsTableWidget"));
    m_documentsTableWidget->setItemDelegate(new IsolatingItemDelegate(m_documentsTableWidget));
    m_revisionsListWidget->setObjectName(QStringLiteral("revisionsListWidget"));
    m_originalFolderRadioButton->setObjectName(QStringLiteral("originalFolderRadioButton"));
    m_selectedFolderRadioButton->setObjectName(QStringLiteral("selectedFolderRadioButton"));

    for (QDateTimeEdit *edit : {m_fromDateTimeEdit, m_toDateTimeEdit}) {
        edit->setMaximumDateTime(m_maximum);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QString::fromLatin1(DateTimeFormat));
    }
    m_documentsTableWidget->setColumnCount(2);
    m_documentsTableWidget->setHorizontalHeaderLabels({tr("TableWidgetHeader1"), tr("TableWidgetHeader2")});
    m_documentsTableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A table that sorts itself could move a row as soon as its name is set, and the second cell
    // would then land in another row. initializePage sorts once, after all rows are filled.
    m_documentsTableWidget->setSortingEnabled(false);
    m_documentsTableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_documentsTableWidget->verticalHeader()->hide();
    m_revisionsListWidget->setSortingEnabled(false);

    // The names carry no asterisk, so these fields are not mandatory and isComplete alone decides
    // whether Next is enabled.
    registerField(QStringLiteral("fromDateTimeEdit"), m_fromDateTimeEdit);
    registerField(QStringLiteral("toDateTimeEdit"), m_toDateTimeEdit);
    registerField(QStringLiteral("revisionsListWidget"), m_revisionsListWidget);
    registerField(QStringLiteral("originalFolderRadioButton"), m_originalFolderRadioButton);
    registerField(QStringLiteral("selectedFolderRadioButton"), m_selectedFolderRadioButton);

    auto *search = new QGroupBox(tr("SearchGroupBox"), this);
    auto *searchLayout = new QHBoxLayout(search);
    searchLayout->addWidget(new QLabel(tr("SearchGroupLabel"), search));
    searchLayout->addWidget(m_fromDateTimeEdit);
    searchLayout->addWidget(new QLabel(tr("SearchGroupConjunctionLabel"), search));
    searchLayout->addWidget(m_toDateTimeEdit);
    searchLayout->addStretch();
    auto *document = new QGroupBox(tr("DocumentGroupBox"), this);
    auto *documentLayout = new QHBoxLayout(document);
    documentLayout->addWidget(m_documentsTableWidget, DocumentStretch);
    documentLayout->addWidget(m_revisionsListWidget, RevisionStretch);
    auto *folder = new QGroupBox(tr("DocumentFolderGroupBox"), this);
    auto *folderLayout = new QVBoxLayout(folder);
    // The layout makes the group box the parent of both buttons, and radio buttons with the same
    // parent exclude each other. resetFolderChoice and revisionChosen rely on this when they check
    // only one.
    folderLayout->addWidget(m_originalFolderRadioButton);
    folderLayout->addWidget(m_selectedFolderRadioButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(document);
    layout->addWidget(folder);

    // Connected after the edits have their values and limits, so building the page starts no
    // search; the first one comes from initializePage.
    connect(m_fromDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this,
            &RestoreDocumentSelectDocumentWizardPage::fromDateTimeChanged);
    connect(m_toDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this,
            &RestoreDocumentSelectDocumentWizardPage::toDateTimeChanged);
    connect(m_documentsTableWidget, &QTableWidget::itemClicked, this,
            &RestoreDocumentSelectDocumentWizardPage::documentsTableWidgetItemClicked);
    connect(m_revisionsListWidget, &QListWidget::itemDoubleClicked, this,
            &RestoreDocumentSelectDocumentWizardPage::revisionsListWidgetItemDoubleClicked);
    connect(m_revisionsListWidget, &QListWidget::itemSelectionChanged, this,
            &RestoreDocumentSelectDocumentWizardPage::revisionChosen);
}

RestoreDocumentSelectDocumentWizardPage::~RestoreDocumentSelectDocumentWizardPage() = default;

// Runs when the wizard enters the page and again from searchAgain. The old rows, revisions and
// folder choice go first, so results of an earlier window cannot outlast a failed search.
void RestoreDocumentSelectDocumentWizardPage::initializePage()
{
    m_documentsTableWidget->clearContents();
    m_documentsTableWidget->setRowCount(0);
    m_revisionsListWidget->clear();
    resetFolderChoice();

    std::optional<std::vector<vuka::data::Document>> found = searchDeleted(
        this, databaseText(m_fromDateTimeEdit->dateTime()), databaseText(m_toDateTimeEdit->dateTime()));
    // A search that failed was told: the table stays empty, never a listing.
    if (!found)
        return;
    std::vector<vuka::data::Document> &documents = *found;
    // One row per document: the latest deletion.
    std::stable_sort(documents.begin(), documents.end(), [](const auto &left, const auto &right) {
        return left.sys_period().to() > right.sys_period().to();
    });
    // insert succeeds only the first time an id is seen, so the first entry in the sorted order
    // wins. If document 7 has periods that end on the 2nd and the 5th of a month, the 5th sorts
    // first and is kept, and the 2nd is skipped. Entries without an id share the key 0, so at most
    // one of them remains.
    std::set<int> seen;
    std::vector<vuka::data::Document> kept;
    for (const vuka::data::Document &document : documents)
        if (seen.insert(document.has_document_id() ? document.document_id() : 0).second)
            kept.push_back(document);

    m_documentsTableWidget->setRowCount(static_cast<int>(kept.size()));
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    for (int row = 0; row < static_cast<int>(kept.size()); ++row) {
        const vuka::data::Document &document = kept[static_cast<std::size_t>(row)];
        auto *name = new QTableWidgetItem(iconcache::Icon(wizardicons::DocumentEmptyClockBack),
                                          QString::fromStdString(document.document_name()));
        name->setData(RestoreDocumentWizard::RecordRole, QVariant::fromValue(document));
        name->setFlags(flags);
        auto *deleted =
            new QTableWidgetItem(iconcache::Icon(wizardicons::ClockBack),
                                 RestoreDocumentWizard::LocalTimeText(document.sys_period().to()));
        deleted->setFlags(flags);
        m_documentsTableWidget->setItem(row, 0, name);
        m_documentsTableWidget->setItem(row, 1, deleted);
    }
    // The order by time served only to pick the latest deletion; the rows are shown by name.
    m_documentsTableWidget->sortItems(0, Qt::AscendingOrder);
}

// Each setting of an edit below runs that edit's own search; each search
// may end the page under the box of a failure.
void RestoreDocumentSelectDocumentWizardPage::fromDateTimeChanged(const QDateTime &from)
{
    // The pointer turns null when the page is destroyed. It is tested after each setDateTime
    // because the statements that follow use members.
    const QPointer<RestoreDocumentSelectDocumentWizardPage> self(this);
    if (from >= m_toDateTimeEdit->dateTime()) {
        // The start must stay before the end. If one day after the new start is still below the
        // maximum, the end moves there: a start on the 5th at 10:00 gives an end on the 6th at
        // 10:00.
        if (from.addDays(1) < m_toDateTimeEdit->maximumDateTime()) {
            m_toDateTimeEdit->setDateTime(from.addDays(1));
        } else {
            // No full day is left, so the window becomes the last day before the maximum. With a
            // maximum on the 10th at 12:00, a start on the 9th at 18:00 goes back to the 9th at
            // 12:00 and the end moves to the 10th at 12:00. The nested call may take this branch
            // again, but it then sets the same start, which emits no signal, so the recursion
            // stops.
            m_fromDateTimeEdit->setDateTime(m_toDateTimeEdit->maximumDateTime().addDays(-1));
            if (!self)
                return;
            m_toDateTimeEdit->setDateTime(m_toDateTimeEdit->maximumDateTime());
        }
        if (!self)
            return;
    }
    searchAgain();
}

void RestoreDocumentSelectDocumentWizardPage::toDateTimeChanged(const QDateTime &to)
{
    const QPointer<RestoreDocumentSelectDocumentWizardPage> self(this);
    if (to <= m_fromDateTimeEdit->dateTime()) {
        // The nested fromDateTimeChanged finds the start a day below the end and moves nothing, so
        // the two slots do not chase each other.
        m_fromDateTimeEdit->setDateTime(to.addDays(-1));
        if (!self)
            return;
    }
    searchAgain();
}

void RestoreDocumentSelectDocumentWizardPage::searchAgain()
{
    // Made before the search and tested after it, because the page may be gone by then. The search
    // has emptied the revision list, so the wizard must be told that the page's completeness
    // changed.
    const modal::Loop stays(this);
    initializePage();
    if (stays)
        emit completeChanged();
}

void RestoreDocumentSelectDocumentWizardPage::documentsTableWidgetItemClicked(QTableWidgetItem *item)
{
    if (item == nullptr || item->column() != 0)
        return;
    const QPointer<RestoreDocumentSelectDocumentWizardPage> self(this);
    // The reset must come before a revision is selected below. revisionChosen skips its folder
    // check while the manual choice is checked, so a choice left over from the previous document
    // would hide a missing folder.
    resetFolderChoice();
    m_revisionsListWidget->clear();
    if (item->data(RestoreDocumentWizard::RecordRole).canConvert<vuka::data::Document>()) {
        const vuka::data::Document document = recordOf(item);
        // The whole range of timestamps is searched, so revisions from outside the window in the
        // edits are listed too.
        const std::optional<std::vector<vuka::data::Document>> revisions =
            searchDeleted(this, DbTimestamp::m_MinTimestamp, DbTimestamp::m_MaxTimestamp, &document);
        if (!self)
            return;
        // Revisions that could not be listed were told; the list stays empty.
        for (const vuka::data::Document &revision : revisions.value_or(std::vector<vuka::data::Document>())) {
            auto *row = new QListWidgetItem(iconcache::Icon(wizardicons::ClockForward),
                                            RestoreDocumentWizard::LocalTimeText(revision.sys_period().to()));
            row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            row->setData(RestoreDocumentWizard::RecordRole, QVariant::fromValue(revision));
            m_revisionsListWidget->addItem(row);
        }
        if (m_revisionsListWidget->count() > 0) {
            // Sorted before row 0 is chosen, so that the preselection falls on the top row of the
            // finished list. setCurrentRow changes the selection and thereby runs revisionChosen
            // before it returns.
            m_revisionsListWidget->sortItems(Qt::DescendingOrder);
            // Choosing the revision looks up its folder, which may tell a failure.
            m_revisionsListWidget->setCurrentRow(0);
            if (!self)
                return;
        }
    }
    emit completeChanged();
}

void RestoreDocumentSelectDocumentWizardPage::revisionsListWidgetItemDoubleClicked(QListWidgetItem *item)
{
    if (!holdsRecord(item))
        return;
    const auto revision = item->data(RestoreDocumentWizard::RecordRole).value<vuka::data::Document>();
    modal::exec(new DocumentRevisionDialog(
        QString::fromStdString(revision.document_name()), QString::fromStdString(revision.sys_period().to()),
        outsidehtml::Admit(QString::fromStdString(revision.document_body())), this));
}

QListWidgetItem *RestoreDocumentSelectDocumentWizardPage::selectedRevision() const
{
    if (m_documentsTableWidget->selectedItems().isEmpty())
        return nullptr;
    const QList<QListWidgetItem *> revisions = m_revisionsListWidget->selectedItems();
    return revisions.isEmpty() ? nullptr : revisions.front();
}

// Goes back to the original folder for a new search or document, and enables that button again in
// case revisionChosen disabled it.
void RestoreDocumentSelectDocumentWizardPage::resetFolderChoice()
{
    m_originalFolderRadioButton->setEnabled(true);
    m_originalFolderRadioButton->setChecked(true);
    m_selectedFolderRadioButton->setEnabled(true);
}

void RestoreDocumentSelectDocumentWizardPage::revisionChosen()
{
    QListWidgetItem *item = selectedRevision();
    // Once the manual choice is made the old folder does not matter, so no request is sent.
    if (holdsRecord(item) && !m_selectedFolderRadioButton->isChecked()) {
        const auto revision = item->data(RestoreDocumentWizard::RecordRole).value<vuka::data::Document>();
        const int folderId = revision.has_document_folder_id() ? revision.document_folder_id() : 0;
        if (folderId != RestoreDocumentWizard::HomeFolderId()) {
            const QPointer<RestoreDocumentSelectDocumentWizardPage> self(this);
            const std::optional<vuka::data::Folder> folder = RestoreDocumentWizard::GetFolder(this, folderId);
            if (!self)
                return;
            // A look-up that failed (told) is no folder that is gone: the
            // choice stays, and Next looks again.
            if (folder && folder->folder_name().empty()) {
                m_originalFolderRadioButton->setEnabled(false);
                m_selectedFolderRadioButton->setChecked(true);
            }
        }
    }
    emit completeChanged();
}

bool RestoreDocumentSelectDocumentWizardPage::isComplete() const
{
    return holdsRecord(selectedRevision());
}

// The folder page is skipped when the document returns to its original folder, since validatePage
// has then stored the folder itself.
int RestoreDocumentSelectDocumentWizardPage::nextId() const
{
    return m_originalFolderRadioButton->isChecked() ? RestoreDocumentWizard::ConfirmationPage
                                                    : RestoreDocumentWizard::SelectFolderPage;
}

bool RestoreDocumentSelectDocumentWizardPage::validatePage()
{
    QWizard *owner = wizard();
    // Empty values go in before the checks, so that a refusal below does not leave the choice of
    // an earlier pass in place.
    owner->setProperty(RestoreDocumentWizard::DocumentProperty, QVariant());
    owner->setProperty(RestoreDocumentWizard::DocumentFolderIdProperty, QVariant());
    owner->setProperty(RestoreDocumentWizard::DocumentFolderNameProperty, QVariant());
    QListWidgetItem *item = selectedRevision();
    if (!holdsRecord(item))
        return false;
    const QVariant revisionValue = item->data(RestoreDocumentWizard::RecordRole);
    if (m_selectedFolderRadioButton->isChecked()) {
        // Only the document is stored here. The folder page reads its name to check for a clash
        // and then stores the folder in its own validatePage.
        owner->setProperty(RestoreDocumentWizard::DocumentProperty, revisionValue);
        return true;
    }

    const auto revision = revisionValue.value<vuka::data::Document>();
    const int folderId = revision.has_document_folder_id() ? revision.document_folder_id() : 0;
    if (folderId == DbId::m_NullId || revision.document_name().empty())
        return false;
    // A look-up that failed was told, and the page stays (it may have ended
    // under the box).
    const std::optional<vuka::data::Folder> folder = RestoreDocumentWizard::GetFolder(this, folderId);
    if (!folder)
        return false;
    // revisionChosen tests for this at selection, but the folder can vanish before Next, or the
    // look-up there may have failed.
    if (folder->folder_name().empty()) {
        wizardwarning::show(this, tr("FolderDoesNotExist"));
        return false;
    }
    const std::optional<bool> taken = RestoreDocumentWizard::IsFolderParentOfDocumentName(
        this, folder->folder_id(), revision.document_name());
    if (!taken)
        return false;
    if (*taken) {
        wizardwarning::show(this, tr("FolderIsParentOfDocumentWithNameOfDocumentToBeRestored"));
        return false;
    }
    // Stored only now that each check has passed, so the folder and the document go in together.
    owner->setProperty(RestoreDocumentWizard::DocumentFolderIdProperty, folder->folder_id());
    owner->setProperty(RestoreDocumentWizard::DocumentFolderNameProperty,
                       QString::fromStdString(folder->folder_name()));
    owner->setProperty(RestoreDocumentWizard::DocumentProperty, revisionValue);
    return true;
}
