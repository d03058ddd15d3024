// "My Document Keyring": the document keys other users granted the
// logged-on user, fetched when the window opens and on Refresh, from which
// the user opens a key's document.
#pragma once

#include "documentkey3.pb.h"
#include "product/client/view/keyring/documentkeyopening.h"
#include "product/client/view/keyring/documentkeyspanetreewidget.h"
#include "product/client/view/keyring/documentkeytraits.h"
#include "product/client/view/keyring/keylistwindow.h"

class DocumentKeysView : public KeyListWindow<DocumentKeyTraits, DocumentKeysPaneTreeWidget>
{
    Q_OBJECT

public:
    explicit DocumentKeysView(QWidget *parent = nullptr);
    ~DocumentKeysView() override;

signals:
    void addDocumentKey(const vuka::data::DocumentKey &documentKey);
    void resizeColumnsToContents();
    void viewPermissionsToggled(bool view);
    void viewDaysToggled(bool view);
    void viewMonthsToggled(bool view);

public slots:
    void openDocument();
    void refresh();

protected:
    void keyListed(const vuka::data::DocumentKey &key) override { emit addDocumentKey(key); }

private:
    // The opening of a key is this window's own, and told by it.
    DocumentKeyOpening m_opening;
};
