// The page on which the granting user binds a document key to the document's
// current revision or to one earlier revision, listed from the server's
// history of the document.
#pragma once

#include <QWizardPage>

#include "network/commandreply.h"

class QListWidgetItem;
class QRadioButton;
class RevisionHistoryListWidget;

class SelectRevisionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SelectRevisionWizardPage(QWidget *parent, int documentId);
    ~SelectRevisionWizardPage() override;

    // The first selected row of the history, or null.
    QListWidgetItem *revisionHistoryListWidgetItem() const;

    // Keeps the choice, the list and its selection when the user goes Back.
    void cleanupPage() override;

public slots:
    // The current revision empties the list; an earlier one fetches the
    // history anew, and falls back to the current revision when none can be
    // listed (a history that could not be read is told).
    void toggleCurrentRevision(bool checked);

private:
    void initializeWindow();
    void initializeWidgets();
    // Fills the list from the server when the listing is done.
    commandreply::Verdict fetchRevisionHistory();

    const int m_documentId;
    QRadioButton *m_currentRevisionRadioButton;
    QRadioButton *m_previousRevisionRadioButton;
    RevisionHistoryListWidget *m_revisionHistoryListWidget;
};
