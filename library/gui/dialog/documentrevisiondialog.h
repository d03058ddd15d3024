// Shows one stored revision of a document, read-only; the document-restore
// wizard opens it when a revision is double-clicked.
#pragma once

#include <QDialog>
#include <QString>

#include "gui/text/outsidehtml.h"

class AbstractTextReader;
class QDialogButtonBox;

class DocumentRevisionDialog : public QDialog
{
    Q_OBJECT

public:
    // `documentRevisionDateTimeUTC` is a database timestamp text in UTC; what
    // follows its seconds is ignored.
    DocumentRevisionDialog(const QString &documentName, const QString &documentRevisionDateTimeUTC,
                           const outsidehtml::AdmittedHtml &documentBody, QWidget *parent);
    ~DocumentRevisionDialog() override;

private:
    const QString m_documentName;
    const QString m_documentRevisionDateTimeUTC;
    AbstractTextReader *m_textEdit;
    QDialogButtonBox *m_buttonBox;
};
