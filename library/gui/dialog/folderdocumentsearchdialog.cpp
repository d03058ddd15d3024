/*
 * Searches one folder's documents on the server. A click on the search button runs search(), which
 * builds its request from the folder, the subfolder box and the inherited criteria, then fills the
 * inherited result table from the reply. Rows are filed under DocumentRole, and
 * selectedDocuments() reads the selection back through the same role.
 */
#include "gui/dialog/folderdocumentsearchdialog.h"

#include "core/lib/registry.h"
#include "gui/rules/outsidetext.h"
#include "schema/metatypes.h"
#include "selectdocumentreply3.pb.h"

FolderDocumentSearchDialog::FolderDocumentSearchDialog(const vuka::data::Folder &folder, QWidget *parent)
    : DocumentSearchDialog(parent)
    , m_folder(folder)
    , m_searchSubfolders(new QCheckBox(tr("SearchSubfolders"), this))
{
    // The logged-on user's home folder is recognised by its id and titled with a translated text;
    // other folders show their stored name, passed through outsidetext::Name().
    const bool home = Registry::instance().getUser().user_folder_id() == folder.folder_id();
    setWindowTitle(
        tr("WindowTitle")
            .arg(home ? Linguist::tr("HomeFolder")
                      : outsidetext::Name(QString::fromStdString(folder.folder_name()), Qt::PlainText)));
    searchForLayout()->addWidget(m_searchSubfolders);
    connect(searchButton(), &QPushButton::clicked, this, &FolderDocumentSearchDialog::search);
}

FolderDocumentSearchDialog::~FolderDocumentSearchDialog() = default;

vuka::data::SelectDocumentRequest FolderDocumentSearchDialog::getSelectDocumentRequest() const
{
    vuka::data::SelectDocumentRequest request;
    request.set_document_folder_id(m_folder.folder_id());
    request.set_search_subfolders(m_searchSubfolders->isChecked());
    // The cast carries the number over unchanged, so the values behind logicalOperator() must
    // agree with this request's own enum.
    request.set_logical_operator(
        static_cast<vuka::data::SelectDocumentRequest::operator_>(logicalOperator()));
    searchfilters::appendFilters(*criteria()->getStandardItemModel(), subjects(), DocumentRequest, request);
    return request;
}

void FolderDocumentSearchDialog::search()
{
    results()->setFocus();
    // The earlier results stay until the server answers: a search that
    // failed shows neither them nor an empty table as its answer.
    vuka::data::SelectDocumentReply reply;
    if (!searched(
            searchfilters::exchangeJudged(common::Opcode::SelectDocument, getSelectDocumentRequest(), reply)))
        return;
    results()->setRowCount(0);
    beginFill(reply.document_size());
    for (int row = 0; row < reply.document_size(); ++row) {
        vuka::data::Document &document = *reply.mutable_document(row);
        // Built before takeResultRow(), which gets the document as a mutable object, so the texts
        // don't depend on what it holds afterwards.
        const QStringList texts = documentTexts(document);
        takeResultRow(row, DocumentRole, document, texts);
    }
    endSearch();
}

vuka::data::Documents FolderDocumentSearchDialog::selectedDocuments() const
{
    return selectedRecords<vuka::data::Document, vuka::data::Documents>(
        DocumentRole, [](vuka::data::Documents &list) { return list.add_document(); });
}
