// Searches the documents of one folder (and, when asked, its subfolders).
#pragma once

#include <QCheckBox>

#include "documents3.pb.h"
#include "folder3.pb.h"
#include "gui/dialog/documentsearchdialog.h"
#include "selectdocumentrequest3.pb.h"

class FolderDocumentSearchDialog : public DocumentSearchDialog
{
    Q_OBJECT

public:
    // `folder` must outlive the dialog.
    FolderDocumentSearchDialog(const vuka::data::Folder &folder, QWidget *parent);
    ~FolderDocumentSearchDialog() override;

    vuka::data::SelectDocumentRequest getSelectDocumentRequest() const;
    vuka::data::Documents selectedDocuments() const;
    QCheckBox *searchSubfoldersBox() const { return m_searchSubfolders; }

public slots:
    void search() override;

private:
    const vuka::data::Folder &m_folder;
    QCheckBox *m_searchSubfolders;
};
