// Searches the document keys that the logged-on user holds below the folder
// of one folder key.
#pragma once

#include <QCheckBox>

#include "documentkeys3.pb.h"
#include "folderkey3.pb.h"
#include "gui/dialog/documentsearchdialog.h"
#include "selectdocumentkeyrequest3.pb.h"

class FolderKeyDocumentSearchDialog : public DocumentSearchDialog
{
    Q_OBJECT

public:
    // `key` must outlive the dialog.
    FolderKeyDocumentSearchDialog(const vuka::data::FolderKey &key, QWidget *parent);
    ~FolderKeyDocumentSearchDialog() override;

    vuka::data::SelectDocumentKeyRequest getSelectDocumentKeyRequest() const;
    vuka::data::DocumentKeys selectedDocumentKeys() const;
    QCheckBox *searchSubfoldersBox() const { return m_searchSubfolders; }

public slots:
    void search() override;

private:
    const vuka::data::FolderKey &m_key;
    QCheckBox *m_searchSubfolders;
};
