// The modal dialog around the document picker, with OK (enabled only while
// documents are chosen), Cancel and Reset (back to the home folder).
#pragma once

#include <QDialog>

#include "document3.pb.h"
#include "documents3.pb.h"

class QDialogButtonBox;
class SelectDocumentsWidget;

class SelectDocumentsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectDocumentsDialog(QWidget *parent);
    ~SelectDocumentsDialog() override;

    void setUserId(int id);
    void addDocument(const vuka::data::Document &document);
    void addExcludedDocument(int id);
    vuka::data::Documents selectedDocuments() const;

public slots:
    void init();
    void setMode(int mode);

private:
    SelectDocumentsWidget *m_selectDocumentsWidget;
    QDialogButtonBox *m_buttonBox;
};
