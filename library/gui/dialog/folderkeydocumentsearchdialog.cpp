/*
 * Searches document keys instead of plain documents, within the folder that a folder key refers
 * to. The search button starts search(), which sends the key request, fills the inherited result
 * table from the reply and shows keys still marked new in bold. Rows are filed under
 * DocumentKeyRole, the role selectedDocumentKeys() must use to read them back.
 */
#include "gui/dialog/folderkeydocumentsearchdialog.h"

#include <QFont>

#include "core/lib/registry.h"
#include "database/lib/dbtimestamp.h"
#include "gui/rules/outsidetext.h"
#include "schema/metatypes.h"
#include "selectdocumentkeyreply3.pb.h"

namespace {

// Bit 0 of a key's properties: granted and not yet opened.
constexpr int PropertyNew = 0x1;

} // namespace

FolderKeyDocumentSearchDialog::FolderKeyDocumentSearchDialog(const vuka::data::FolderKey &key,
                                                             QWidget *parent)
    : DocumentSearchDialog(parent)
    , m_key(key)
    , m_searchSubfolders(new QCheckBox(tr("SearchSubfolders"), this))
{
    setWindowTitle(tr("WindowTitle")
                       .arg(outsidetext::Name(QString::fromStdString(key.folder_key_folder().folder_name()),
                                              Qt::PlainText)));
    searchForLayout()->addWidget(m_searchSubfolders);
    connect(searchButton(), &QPushButton::clicked, this, &FolderKeyDocumentSearchDialog::search);
}

FolderKeyDocumentSearchDialog::~FolderKeyDocumentSearchDialog() = default;

vuka::data::SelectDocumentKeyRequest FolderKeyDocumentSearchDialog::getSelectDocumentKeyRequest() const
{
    vuka::data::SelectDocumentKeyRequest request;
    // The id is that of the folder nested in the key, not an id of the key itself.
    request.set_document_folder_id(m_key.folder_key_folder().folder_id());
    // The session's own user: the server must restrict the search to it too.
    request.set_document_key_user_id(Registry::instance().getUser().user_id());
    request.set_logical_operator(
        static_cast<vuka::data::SelectDocumentKeyRequest::operator_>(logicalOperator()));
    request.set_search_subfolders(m_searchSubfolders->isChecked());
    searchfilters::appendFilters(*criteria()->getStandardItemModel(), subjects(), DocumentKeyRequest,
                                 request);
    return request;
}

void FolderKeyDocumentSearchDialog::search()
{
    results()->setFocus();
    vuka::data::SelectDocumentKeyReply reply;
    // A failed exchange returns before the table is touched, so the rows of the previous search
    // stay visible.
    if (!searched(searchfilters::exchangeJudged(common::Opcode::SelectDocumentKey,
                                                getSelectDocumentKeyRequest(), reply)))
        return;
    results()->setRowCount(0);
    beginFill(reply.document_key_size());
    for (int row = 0; row < reply.document_key_size(); ++row) {
        vuka::data::DocumentKey &key = *reply.mutable_document_key(row);
        const vuka::data::Document &document = key.document_key_document();
        if (!DbTimestamp(document.document_creation_date()).isValid() ||
            !DbTimestamp(document.document_modification_date()).isValid())
            continue;
        // Only bit 0 counts: properties 5 give 5 & 1 = 1, so the key is new, while 4 gives 0. A
        // key without the field counts as not new. Evaluated before takeResultRow() receives the
        // key as a mutable object.
        const bool isNew =
            key.has_document_key_properties() && (key.document_key_properties() & PropertyNew) != 0;
        const QStringList texts = documentTexts(document);
        takeResultRow(row, DocumentKeyRole, key, texts);
        if (isNew) {
            // Must follow takeResultRow(), since item() returns null for a cell without an item.
            // Changing a copy of the cell's font alters the weight and keeps its family and size.
            QFont font = results()->item(row, 0)->font();
            font.setWeight(QFont::Bold);
            results()->item(row, 0)->setFont(font);
        }
    }
    endSearch();
}

vuka::data::DocumentKeys FolderKeyDocumentSearchDialog::selectedDocumentKeys() const
{
    // add_document_key() appends an empty key and returns a pointer to it; the list keeps
    // ownership.
    return selectedRecords<vuka::data::DocumentKey, vuka::data::DocumentKeys>(
        DocumentKeyRole, [](vuka::data::DocumentKeys &list) { return list.add_document_key(); });
}
