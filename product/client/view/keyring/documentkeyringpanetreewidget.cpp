/*
 * Shows the keys granted on one document, a row per key, and lets their bits be edited through
 * check boxes. The layout table ties each check row to a permission, day or month bit, and the
 * base classes build the rows from it and write toggles back. The slots pass whole keys on to
 * those base classes, while columnTexts turns the key held in a row into its cell texts. The free
 * functions at the end give other code the keys and rows behind an item.
 */
#include "product/client/view/keyring/documentkeyringpanetreewidget.h"

#include "core/proxy/keyreader.h"
#include "database/lib/dbtimestamp.h"

namespace {

using Tree = AbstractKeyringPaneTreeWidget;
using Bit = Tree::Bit;
using P = DocumentKeyProxy;

constexpr Bit Permission(int bit)
{
    return Bit{Bit::Permission, bit};
}

// The base class keeps only a reference to its layout, so this object has to outlive every tree
// built on it, which static storage ensures.
const Tree::Layout RowLayout = DocumentKeyringPaneTreeWidget::rowLayout(
    {"User", "Active", "Revision", "Hours", "Region", "Duration", "Expiration"}, Tree::ActiveColumn,
    Tree::RowKindRole, false);

} // namespace

DocumentKeyringPaneTreeWidget::DocumentKeyringPaneTreeWidget(QWidget *parent)
    : KeyringPaneTree(RowLayout, parent)
{
}

DocumentKeyringPaneTreeWidget::~DocumentKeyringPaneTreeWidget() = default;

// The groups and check rows of a document key row, with the row kinds and
// the bit each check row shows; the Days and Months sit in the Active
// column.
AbstractKeyringPaneTreeWidget::Layout
DocumentKeyringPaneTreeWidget::rowLayout(std::vector<const char *> headerKeys, int activeColumn, int kindRole,
                                         bool readOnly)
{
    // Row kinds must not overlap between groups. dayRows(16) numbers seven rows 16 to 22, so
    // Months takes 23, and monthRows(24) runs from 24 to 35. The group order has to match
    // PermissionsGroup, DaysGroup and MonthsGroup, which are indexes 0, 1 and 2.
    return Layout{
        std::move(headerKeys),
        {
            {2,
             NameColumn,
             "Permissions",
             {
                 {3, "View", Permission(P::PermissionViewDocumentContents)},
                 {4, "Update", Permission(P::PermissionUpdateDocument)},
                 {9, "CopyFromClipboard", Permission(P::PermissionCopyDocumentContentsFromClipboard)},
                 {10, "CopyToClipboard", Permission(P::PermissionCopyDocumentContentsToClipboard)},
                 {11, "ExportToTextFile", Permission(P::PermissionExportDocumentContentsToTextFile)},
                 {12, "ExportToPdfFile", Permission(P::PermissionExportDocumentContentsToPdfFile)},
                 {13, "Print", Permission(P::PermissionPrintDocumentContents)},
                 {14, "Search", Permission(P::PermissionSearchDocumentContents)},
             }},
            {15, activeColumn, "Days", dayRows(16)},
            {23, activeColumn, "Months", monthRows(24)},
        },
        activeColumn,
        kindRole,
        readOnly};
}

void DocumentKeyringPaneTreeWidget::addDocumentKey(const vuka::data::DocumentKey &documentKey)
{
    addKey(documentKey);
}

void DocumentKeyringPaneTreeWidget::updateDocumentKey(const vuka::data::DocumentKey &documentKey)
{
    updateKey(documentKey);
}

// Goes the same way as an update, except that the key handed in is the last saved one.
void DocumentKeyringPaneTreeWidget::revertDocumentKey(const vuka::data::DocumentKey &documentKeyBase)
{
    updateKey(documentKeyBase);
}

void DocumentKeyringPaneTreeWidget::deleteDocumentKey(int userId)
{
    deleteKeyRow(userId);
}

void DocumentKeyringPaneTreeWidget::documentKeyChanged(QTreeWidgetItem *item, int column)
{
    keyRowChanged(item, column);
}

QStringList DocumentKeyringPaneTreeWidget::columnTexts(const QTreeWidgetItem *keyRow) const
{
    // KeyRole holds the key being changed, so the cells show edits that are not saved yet.
    const HeldKeyringKey<vuka::data::DocumentKey> held(keyRow, KeyRole);
    const vuka::data::DocumentKey &key = held.key();
    const DocumentKeyReader reader(key);
    // One text per header of RowLayout, in the same order. The empty second entry keeps the place
    // of the Active column, which shows a box instead.
    return {QString::fromStdString(reader.userDisplayNameAlphabetical()),
            QString(),
            DocumentKeyRevisionText(key),
            QString::fromStdString(reader.activeHoursDisplay()),
            QString::fromStdString(reader.activeRegion()),
            QString::fromStdString(reader.sessionDurationDisplay()),
            QString::fromStdString(reader.expirationDateDisplay())};
}

// Returns a copy, so changing the result leaves the row as it is.
vuka::data::DocumentKey GetDocumentKey(QTreeWidgetItem *item)
{
    return DocumentKeyringPaneTreeWidget::currentKey(item);
}

vuka::data::DocumentKey GetDocumentKeyBase(QTreeWidgetItem *item)
{
    return DocumentKeyringPaneTreeWidget::baseKey(item);
}

bool IsDocumentKeyTreeWidgetItem(const QTreeWidgetItem *item)
{
    return IsKeyringKeyRow(item);
}

QTreeWidgetItem *GetDocumentKeyTreeWidgetItem(QTreeWidgetItem *item)
{
    return KeyringKeyRow(item);
}

QString DocumentKeyRevisionText(const vuka::data::DocumentKey &documentKey)
{
    const std::string &stored = documentKey.document_key_document_revision();
    if (stored.empty())
        return QString();
    // The maximum timestamp stands for the latest revision, as DocumentKeyringView::setRevision
    // writes it. It gives an empty cell rather than a date, as do the minimum and any text that
    // does not parse.
    const DbTimestamp revision(stored);
    if (!revision.isValid() || revision.isMaxTimestamp() || revision.isMinTimestamp())
        return QString();
    return QString::fromStdString(keytext::LocalRfcString(stored));
}
