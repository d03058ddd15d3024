/*
 * Supplies the document-specific parts of a search window whose general behaviour comes from the
 * AbstractSearchDialog template.
 */
#include "gui/dialog/documentsearchdialog.h"

#include "schema/searchvalue.h"

DocumentSearchDialog::DocumentSearchDialog(QWidget *parent)
    : AbstractSearchDialog<DocumentSearchTableView>(parent)
{
    connectResults(this,
                   {tr("DocumentName"), Linguist::tr("CreationDate"), Linguist::tr("ModificationDate")});
}

DocumentSearchDialog::~DocumentSearchDialog() = default;

// The rows follow the order of DocumentSearchEditor::Subject, and zeros fill the unused places of
// the six. Each number for the key request is 10 below its partner, such as 1090 and 1080 for the
// name. The table is built on the first call and lives until the program ends.
const std::vector<searchfilters::Subject> &DocumentSearchDialog::subjects()
{
    // Field numbers: SelectDocumentRequest first, SelectDocumentKeyRequest second.
    static const std::vector<searchfilters::Subject> table = {
        {searchfilters::Kind::Comparison,
         searchvalue::NameBytes,
         {{{1090, 1100, 1110, 1120, 0, 0}, {1080, 1090, 1100, 1110, 0, 0}}}},
        {searchfilters::Kind::Content,
         searchvalue::ContentBytes,
         {{{1250, 0, 0, 0, 0, 0}, {1240, 0, 0, 0, 0, 0}}}},
        {searchfilters::Kind::Date,
         0,
         {{{1130, 1140, 1150, 1160, 1170, 1180}, {1120, 1130, 1140, 1150, 1160, 1170}}}},
        {searchfilters::Kind::Date,
         0,
         {{{1190, 1200, 1210, 1220, 1230, 1240}, {1180, 1190, 1200, 1210, 1220, 1230}}}},
    };
    return table;
}

void DocumentSearchDialog::itemSelectionChanged()
{
    // The base is a class template, which moc cannot process, so the slot is declared in this
    // class and forwards to it.
    AbstractSearchDialog::itemSelectionChanged();
}

void DocumentSearchDialog::reset()
{
    AbstractSearchDialog::reset();
}

QStringList DocumentSearchDialog::documentTexts(const vuka::data::Document &document)
{
    // The order must match the column headings given to connectResults.
    return {QString::fromStdString(document.document_name()),
            searchfilters::timestampText(document.document_creation_date()),
            searchfilters::timestampText(document.document_modification_date())};
}
