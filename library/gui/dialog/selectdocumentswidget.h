// The document picker: walks the logged-on user's folders from the home
// folder (Back, Home, Forward, double-click), lists the documents of included
// folders as candidates, and keeps the chosen ones. Hosts install its layout
// (getLayout()) and follow its modes through the setMode(int) signal.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <set>

#include "database/lib/dbid.h"
#include "document3.pb.h"
#include "documents3.pb.h"
#include "folder3.pb.h"

class Mode;
class QHBoxLayout;
class QLabel;
class QLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

class SelectDocumentsWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ModeCount = 15;

    explicit SelectDocumentsWidget(QWidget *parent);
    ~SelectDocumentsWidget() override;

    QLayout *getLayout();
    void setUserId(int id);

    void addDocument(const vuka::data::Document &document);
    bool isDocumentAdded(const vuka::data::Document &document) const;
    bool isDocumentIncluded(const vuka::data::Document &document) const;
    void addExcludedDocument(int id);

    QList<QListWidgetItem *> selectedItems() const;
    vuka::data::Documents selectedDocuments() const;

    void clear();
    void selectFolder(int folderId);
    void includeFolder(const vuka::data::Folder &folder);
    void includeDocument(const vuka::data::Document &document);

signals:
    void setMode(int mode);

public slots:
    void undoSelectFolder();
    void selectHomeFolder();
    void redoSelectFolder();
    void foldersListWidgetItemSelectionChanged();
    void unselectedDocumentsListWidgetItemSelectionChanged();
    void selectedDocumentsListWidgetItemSelectionChanged();
    void include();
    void includeAll();
    void add();
    void addAll();
    void remove();
    void removeAll();
    void init();
    void folderItemDoubleClicked(QListWidgetItem *item);
    virtual void enterMode(int mode);
    virtual void leaveMode(int mode);

private:
    void initializeMode();
    void initializeWindow();
    void initializeLayout();
    void addFolderItem(const vuka::data::Folder &folder);

    Mode *m_mode;
    std::array<int, ModeCount> m_modes{};
    QListWidget *m_foldersListWidget;
    QPushButton *m_includePushButton;
    QToolButton *m_backToolButton;
    QToolButton *m_homeToolButton;
    QToolButton *m_forwardToolButton;
    QPushButton *m_includeAllPushButton;
    QLabel *m_unselectedDocumentsLabel;
    QListWidget *m_unselectedDocumentsListWidget;
    QPushButton *m_addPushButton;
    QPushButton *m_addAllPushButton;
    QLabel *m_selectedDocumentsLabel;
    QListWidget *m_selectedDocumentsListWidget;
    QPushButton *m_removePushButton;
    QPushButton *m_removeAllPushButton;
    // Owned by the host once installed; deleted here when it never was.
    QPointer<QHBoxLayout> m_layout;
    DbId m_userId;
    std::set<int> m_excludedDocuments;
    QList<int> m_backHistory;
    QList<int> m_forwardHistory;
};
