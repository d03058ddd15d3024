/*
 * Builds the document restore wizard from its four pages, holds the chosen document and the target
 * folder, and offers the static look-ups that the pages share. GetFolder and
 * IsFolderParentOfDocumentName send a request and pass its verdict to Listed, which tells a
 * failure over the page. They return nullopt for a failure already told, so a caller just stops
 * and must not read it as an answer.
 */
#include "product/client/wizard/restoredocumentwizard.h"

#include <QIcon>

#include "core/lib/registry.h"
#include "core/proxy/storedrecord.h"
#include "database/lib/dbid.h"
#include "database/lib/dbtimestamp.h"
#include "gui/content/iconcache.h"
#include "gui/rules/replyfailure.h"
#include "network/codes.h"
#include "network/directexchange.h"
#include "product/client/wizard/restoredocumentconfirmationwizardpage.h"
#include "product/client/wizard/restoredocumentintroductionwizardpage.h"
#include "product/client/wizard/restoredocumentselectdocumentwizardpage.h"
#include "product/client/wizard/restoredocumentselectfolderwizardpage.h"
#include "product/client/wizard/wizardicons.h"
#include "schema/metatypes.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

RestoreDocumentWizard::RestoreDocumentWizard(QWidget *parent)
    : QWizard(parent)
    , m_documentFolderId(DbId::m_NullId)
    , m_introductionPage(new RestoreDocumentIntroductionWizardPage(this))
    , m_selectDocumentPage(new RestoreDocumentSelectDocumentWizardPage(this))
    , m_selectFolderPage(new RestoreDocumentSelectFolderWizardPage(this))
    , m_confirmationPage(new RestoreDocumentConfirmationWizardPage(this))
{
    setWindowTitle(tr("RestoreDocumentWizardTitle"));
    setWindowIcon(iconcache::Icon(wizardicons::Recycle));
    setMinimumSize(MinimumWidth, MinimumHeight);
    setWizardStyle(QWizard::ModernStyle);
    // The folder page has no nextId of its own, so QWizard moves from it to the next higher id.
    // The confirmation page must therefore keep the id that follows the folder page's.
    setPage(IntroductionPage, m_introductionPage);
    setPage(SelectDocumentPage, m_selectDocumentPage);
    setPage(SelectFolderPage, m_selectFolderPage);
    setPage(ConfirmationPage, m_confirmationPage);
}

RestoreDocumentWizard::~RestoreDocumentWizard() = default;

vuka::data::Document RestoreDocumentWizard::getDocument() const
{
    return m_document;
}

void RestoreDocumentWizard::setDocument(const vuka::data::Document &document)
{
    m_document = document;
}

QVariant RestoreDocumentWizard::documentValue() const
{
    return QVariant::fromValue(m_document);
}

void RestoreDocumentWizard::setDocumentValue(const QVariant &value)
{
    // A value that holds no document, such as an invalid QVariant, resets the stored one to an
    // empty Document.
    m_document = value.canConvert<vuka::data::Document>() ? value.value<vuka::data::Document>()
                                                          : vuka::data::Document();
}

int RestoreDocumentWizard::getDocumentFolderId() const
{
    return m_documentFolderId;
}

void RestoreDocumentWizard::setDocumentFolderId(int folderId)
{
    m_documentFolderId = folderId;
}

QString RestoreDocumentWizard::getDocumentFolderName() const
{
    return m_documentFolderName;
}

void RestoreDocumentWizard::setDocumentFolderName(const QString &name)
{
    m_documentFolderName = name;
}

bool RestoreDocumentWizard::Listed(QWidget *page, const commandreply::Verdict &verdict)
{
    if (verdict.done())
        return true;
    // The box opened here may outlive the page, so after false a caller must not touch the page
    // without a check.
    replyfailure::Tell(page, verdict, replyfailure::Request::Listing);
    return false;
}

std::optional<vuka::data::Folder> RestoreDocumentWizard::GetFolder(QWidget *page, int folderId)
{
    vuka::data::SelectFolderRequest request;
    request.set_folder_id(folderId);
    vuka::data::SelectFolderReply reply;
    if (!Listed(page,
                network::DirectJudged(common::Opcode::SelectFolder, common::Opcode::Default, request, reply)))
        return std::nullopt;
    // Exactly one folder counts as found. None, or more than one, gives an empty Folder, which
    // callers recognise by its empty name.
    return reply.folder_size() == 1 ? reply.folder(0) : vuka::data::Folder();
}

std::optional<bool> RestoreDocumentWizard::IsFolderParentOfDocumentName(QWidget *page, int folderId,
                                                                        const std::string &name)
{
    vuka::data::SelectDocumentRequest request;
    request.set_document_folder_id(folderId);
    vuka::data::SelectDocumentReply reply;
    if (!Listed(page, storedrecord::Direct(common::Opcode::SelectDocument, common::Opcode::Default, request,
                                           reply)))
        return std::nullopt;
    // The name must match exactly, so one that differs only in case is not taken. The result has
    // two levels: testing the optional asks whether the look-up worked, and its value says whether
    // the name is taken.
    for (const vuka::data::Document &document : reply.document())
        if (document.document_name() == name)
            return true;
    return false;
}

int RestoreDocumentWizard::HomeFolderId()
{
    // Read from the registry at each call; a user without a folder id gives 0.
    const vuka::data::User &user = Registry::instance().getUser();
    return user.has_user_folder_id() ? user.user_folder_id() : 0;
}

QString RestoreDocumentWizard::LocalTimeText(const std::string &timestamp)
{
    const DbTimestamp time(timestamp);
    // A timestamp that cannot be read gives an empty text, so its row shows no time.
    return time.isValid() ? QString::fromStdString(time.toLocalDbString(nullptr)) : QString();
}
