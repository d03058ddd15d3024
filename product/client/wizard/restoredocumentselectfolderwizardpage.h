// The document restore's manual choice of a folder: the user's folder tree
// walked from the home folder, with back and forward through the folders
// shown, and a check that the chosen folder holds no document of that name.
#pragma once

#include <QList>
#include <QWizardPage>

#include <functional>

class QListWidget;
class QListWidgetItem;
class QToolButton;

class RestoreDocumentSelectFolderWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentSelectFolderWizardPage(QWidget *parent);
    ~RestoreDocumentSelectFolderWizardPage() override;

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    bool isHomeFolderSelected() const;

public slots:
    void selectFolder(int folderId);
    void selectHomeFolder();
    void undoSelectFolder();
    void redoSelectFolder();
    void folderItemClicked(QListWidgetItem *item);
    void folderItemDoubleClicked(QListWidgetItem *item);

private:
    // Lists the folders in `folderId` in place of those shown and, once they
    // are listed, moves the history with `moveHistory`. A listing that failed
    // is told, and the folders shown and the history stay as they were.
    void showFolder(int folderId, const std::function<void()> &moveHistory);

    QListWidget *m_folderListWidget;
    QToolButton *m_backToolButton;
    QToolButton *m_homeToolButton;
    QToolButton *m_forwardToolButton;
    QList<int> m_backList; // its last entry is the folder shown
    QList<int> m_forwardList;
};
