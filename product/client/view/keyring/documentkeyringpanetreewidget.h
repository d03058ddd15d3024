// The pane in which the owner of a document changes the keys granted on it:
// one row per key with its revision, hours, region, session duration and
// expiration, and check rows for its eight permissions, weekdays and months.
// The document keyring window drives it and sends the changes.
#pragma once

#include "documentkey3.pb.h"
#include "product/client/view/keyring/documentkeytraits.h"
#include "product/client/view/keyring/keyringpanetree.h"

class DocumentKeyringPaneTreeWidget : public KeyringPaneTree<DocumentKeyTraits>
{
    Q_OBJECT

public:
    explicit DocumentKeyringPaneTreeWidget(QWidget *parent = nullptr);
    ~DocumentKeyringPaneTreeWidget() override;

    // The rows of a document key under these headers, the master box and
    // the Days and Months groups in `activeColumn`.
    static Layout rowLayout(std::vector<const char *> headerKeys, int activeColumn, int kindRole,
                            bool readOnly);

public slots:
    void addDocumentKey(const vuka::data::DocumentKey &documentKey);
    void updateDocumentKey(const vuka::data::DocumentKey &documentKey);
    void revertDocumentKey(const vuka::data::DocumentKey &documentKeyBase);
    void deleteDocumentKey(int userId);
    void documentKeyChanged(QTreeWidgetItem *item, int column);

protected:
    QStringList columnTexts(const QTreeWidgetItem *keyRow) const override;
};

// The key being changed and the key last saved, held by a key row.
vuka::data::DocumentKey GetDocumentKey(QTreeWidgetItem *item);
vuka::data::DocumentKey GetDocumentKeyBase(QTreeWidgetItem *item);
bool IsDocumentKeyTreeWidgetItem(const QTreeWidgetItem *item);
QTreeWidgetItem *GetDocumentKeyTreeWidgetItem(QTreeWidgetItem *item);

// The bound revision in local time; empty for the latest or no revision.
QString DocumentKeyRevisionText(const vuka::data::DocumentKey &documentKey);
