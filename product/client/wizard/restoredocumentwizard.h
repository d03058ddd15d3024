// Brings back a document the user deleted: the user picks a time window of
// the deletion, the document and one of its revisions, and the folder to
// restore it into. The wizard only collects the choice (its look-ups go
// straight to the server); the console sends the insert after Finish.
#pragma once

#include <QString>
#include <QVariant>
#include <QWizard>

#include <optional>
#include <string>

#include "document3.pb.h"
#include "folder3.pb.h"
#include "network/commandreply.h"

class RestoreDocumentIntroductionWizardPage;
class RestoreDocumentSelectDocumentWizardPage;
class RestoreDocumentSelectFolderWizardPage;
class RestoreDocumentConfirmationWizardPage;

class RestoreDocumentWizard : public QWizard
{
    Q_OBJECT
    // The record travels in a QVariant, so that this header need not declare
    // the record meta-types; an empty value stores an empty document.
    Q_PROPERTY(QVariant document READ documentValue WRITE setDocumentValue)
    Q_PROPERTY(int documentFolderId READ getDocumentFolderId WRITE setDocumentFolderId)
    Q_PROPERTY(QString documentFolderName READ getDocumentFolderName WRITE setDocumentFolderName)

public:
    enum PageId
    {
        IntroductionPage,
        SelectDocumentPage,
        SelectFolderPage,
        ConfirmationPage
    };
    // The data role in which the document table and the revision list keep
    // their records.
    static constexpr int RecordRole = 1000;
    static constexpr int MinimumWidth = 1280;
    static constexpr int MinimumHeight = 720;
    // The properties by name, as the pages read and write them.
    static constexpr char DocumentProperty[] = "document";
    static constexpr char DocumentFolderIdProperty[] = "documentFolderId";
    static constexpr char DocumentFolderNameProperty[] = "documentFolderName";

    explicit RestoreDocumentWizard(QWidget *parent);
    ~RestoreDocumentWizard() override;

    vuka::data::Document getDocument() const;
    void setDocument(const vuka::data::Document &document);
    QVariant documentValue() const;
    void setDocumentValue(const QVariant &value);
    int getDocumentFolderId() const;
    void setDocumentFolderId(int folderId);
    QString getDocumentFolderName() const;
    void setDocumentFolderName(const QString &name);

    // True for a listing the server gave. A failed one is told over `page`,
    // which may end under the box, and is never taken for an empty one.
    static bool Listed(QWidget *page, const commandreply::Verdict &verdict);
    // The folder of that id, or an empty folder (its name empty) when the
    // server finds none or several; nothing when the look-up failed (told
    // over `page` as Listed tells it).
    static std::optional<vuka::data::Folder> GetFolder(QWidget *page, int folderId);
    // Whether the folder holds a document of exactly that name; nothing when
    // the look-up failed (told over `page`).
    static std::optional<bool> IsFolderParentOfDocumentName(QWidget *page, int folderId,
                                                            const std::string &name);
    // The logged-on user's home folder.
    static int HomeFolderId();
    // A stored timestamp in the computer's local time, database form; empty
    // when the text is no timestamp. Never throws, also before 1970.
    static QString LocalTimeText(const std::string &timestamp);

private:
    vuka::data::Document m_document;
    int m_documentFolderId;
    QString m_documentFolderName;

    RestoreDocumentIntroductionWizardPage *m_introductionPage;
    RestoreDocumentSelectDocumentWizardPage *m_selectDocumentPage;
    RestoreDocumentSelectFolderWizardPage *m_selectFolderPage;
    RestoreDocumentConfirmationWizardPage *m_confirmationPage;
};
