/*
 * Lists document keys by owner and document for reading only: it reuses the rows of the keyring
 * tree with its own headers and roles, and adds keys through the base class.
 */
#include "product/client/view/keyring/documentkeyspanetreewidget.h"

#include "product/client/view/keyring/documentkeyringpanetreewidget.h"

namespace {

using Tree = AbstractKeyringPaneTreeWidget;

// Position of "Active" in the headers below, counted from 0: Owner 0, Document 1, Revision 2,
// Active 3. The Days and Months groups sit in this column too, so moving the header means changing
// this number.
constexpr int ActiveColumn = 3;

const Tree::Layout DocumentKeysRowLayout = DocumentKeyringPaneTreeWidget::rowLayout(
    {"Owner", "Document", "Revision", "Active", "Hours", "Region", "Duration", "Expiration"}, ActiveColumn,
    DocumentKeysPaneTreeWidget::ListKindRole, true);

} // namespace

DocumentKeysPaneTreeWidget::DocumentKeysPaneTreeWidget(QWidget *parent)
    : KeyListPaneTree(DocumentKeysRowLayout, parent)
{
}

DocumentKeysPaneTreeWidget::~DocumentKeysPaneTreeWidget() = default;

void DocumentKeysPaneTreeWidget::addDocumentKey(const vuka::data::DocumentKey &documentKey)
{
    addKey(documentKey);
}

QStringList DocumentKeysPaneTreeWidget::columnTexts(const QTreeWidgetItem *keyRow) const
{
    const HeldKeyringKey<vuka::data::DocumentKey> held(keyRow, ListKeyRole);
    const vuka::data::DocumentKey &key = held.key();
    const DocumentKeyReader reader(key);
    // Eight texts in header order, with the empty one at index 3 for the Active box.
    return {QString::fromStdString(reader.ownerDisplayNameAlphabetical()),
            QString::fromStdString(reader.documentName()),
            DocumentKeyRevisionText(key),
            QString(),
            QString::fromStdString(reader.activeHoursDisplay()),
            QString::fromStdString(reader.activeRegion()),
            QString::fromStdString(reader.sessionDurationDisplay()),
            QString::fromStdString(reader.expirationDateDisplay())};
}
