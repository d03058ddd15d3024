// The read-only list of the document keys other users granted the
// logged-on user: a row per key with its owner, document, revision and
// conditions, and the groups of permissions, weekdays and months.
#pragma once

#include "documentkey3.pb.h"
#include "product/client/view/keyring/documentkeytraits.h"
#include "product/client/view/keyring/keylistpanetree.h"

class DocumentKeysPaneTreeWidget : public KeyListPaneTree<DocumentKeyTraits>
{
    Q_OBJECT

public:
    explicit DocumentKeysPaneTreeWidget(QWidget *parent = nullptr);
    ~DocumentKeysPaneTreeWidget() override;

public slots:
    void addDocumentKey(const vuka::data::DocumentKey &documentKey);

protected:
    QStringList columnTexts(const QTreeWidgetItem *keyRow) const override;
};
