// The document restore's choice of a deleted document and one of its
// revisions, found by the time window of the deletion, and whether it goes
// back into the folder that held it.
#pragma once

#include <QDateTime>
#include <QWizardPage>

class QDateTimeEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

class RestoreDocumentSelectDocumentWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentSelectDocumentWizardPage(QWidget *parent);
    ~RestoreDocumentSelectDocumentWizardPage() override;

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override;

public slots:
    void fromDateTimeChanged(const QDateTime &from);
    void toDateTimeChanged(const QDateTime &to);
    void documentsTableWidgetItemClicked(QTableWidgetItem *item);
    void revisionsListWidgetItemDoubleClicked(QListWidgetItem *item);

private:
    // The search run again after a date changed.
    void searchAgain();
    // The first selected revision, or null when the table or the list has no selection.
    QListWidgetItem *selectedRevision() const;
    void resetFolderChoice();
    // A revision whose folder is gone cannot go back there: the page turns to
    // the manual choice once, when the revision is chosen, so that the check
    // never blocks the page's completeness test.
    void revisionChosen();

    const QDateTime m_maximum;
    QDateTimeEdit *m_fromDateTimeEdit;
    QDateTimeEdit *m_toDateTimeEdit;
    QTableWidget *m_documentsTableWidget;
    QListWidget *m_revisionsListWidget;
    QRadioButton *m_originalFolderRadioButton;
    QRadioButton *m_selectedFolderRadioButton;
};
