// The document picker: walks the logged-on user's folders from the home
// folder (Back, Home, Forward, double-click), lists the documents of included
// folders as candidates, and keeps the chosen ones. Hosts install its layout
// (getLayout()) and follow its modes through the setMode(int) signal.
#pragma once

#include <QList>

#include <set>

#include "database/lib/dbid.h"
#include "document3.pb.h"
#include "documents3.pb.h"
#include "folder3.pb.h"
#include "gui/dialog/abstractselectwidget.h"
#include "network/commandreply.h"

class QListWidgetItem;
class QToolButton;

class SelectDocumentsWidget : public AbstractSelectWidget
{
    Q_OBJECT

public:
    explicit SelectDocumentsWidget(QWidget *parent);
    ~SelectDocumentsWidget() override;

    void setUserId(int id);

    void addDocument(const vuka::data::Document &document);
    bool isDocumentAdded(const vuka::data::Document &document) const;
    bool isDocumentIncluded(const vuka::data::Document &document) const;
    void addExcludedDocument(int id);

    vuka::data::Documents selectedDocuments() const;

    void clear();
    void selectFolder(int folderId);
    void includeFolder(const vuka::data::Folder &folder);
    void includeDocument(const vuka::data::Document &document);

public slots:
    void undoSelectFolder();
    void selectHomeFolder();
    void redoSelectFolder();
    void foldersListWidgetItemSelectionChanged();
    void unselectedDocumentsListWidgetItemSelectionChanged();
    void selectedDocumentsListWidgetItemSelectionChanged();
    void include() override;
    void init();
    void folderItemDoubleClicked(QListWidgetItem *item);
    virtual void enterMode(int mode);
    virtual void leaveMode(int mode);

protected:
    void includeSourceItem(const QListWidgetItem &item) override;
    int candidateId(const QListWidgetItem &item) const override;

private:
    bool listed(const commandreply::Verdict &verdict);
    void initializeMode();
    void initializeWindow();
    void initializeLayout();
    void addFolderItem(const vuka::data::Folder &folder);

    QToolButton *m_backToolButton;
    QToolButton *m_homeToolButton;
    QToolButton *m_forwardToolButton;
    DbId m_userId;
    std::set<int> m_excludedDocuments;
    QList<int> m_backHistory;
    QList<int> m_forwardHistory;
};
