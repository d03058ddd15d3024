/*
 * Sets the document picker's layout above a button box and passes the calls that prepare the
 * picker or read its result straight on to it. The dialog's own logic is the OK button, which
 * starts disabled and follows the modes that the picker signals. The constructor lists no folder:
 * init() does that, and it already sends the excluded ids, so exclusions belong before it.
 */
#include "gui/dialog/selectdocumentsdialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/selectdocumentswidget.h"
#include "gui/dialog/separatorline.h"

namespace {
// The picker's modes in which its chosen pane became empty or got a document.
constexpr int ChosenPaneEmptiedMode = 11;
constexpr int DocumentChosenMode = 12;
} // namespace

SelectDocumentsDialog::SelectDocumentsDialog(QWidget *parent)
    : QDialog(parent)
    , m_selectDocumentsWidget(new SelectDocumentsWidget(this))
    , m_buttonBox(
          new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset))
{
    iconcache::ShareButtonIcons(*m_buttonBox);
    setWindowTitle(tr("SelectDocumentsDialogWindowTitle"));
    setWindowIcon(iconcache::Icon(dialogicons::DocumentsEmpty));
    constexpr int MinimumWidth = 800;
    constexpr int MinimumHeight = 600;
    setMinimumSize(MinimumWidth, MinimumHeight);

    auto *layout = new QVBoxLayout;
    layout->addLayout(m_selectDocumentsWidget->getLayout());
    layout->addWidget(dialoglayout::NewSeparatorLine());
    layout->addWidget(m_buttonBox);
    // The button box was created without a parent. Installing the layout makes it a child of the
    // dialog, so Qt deletes it along with the picker.
    setLayout(layout);

    connect(m_selectDocumentsWidget, SIGNAL(setMode(int)), this, SLOT(setMode(int)));
    connect(m_buttonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(m_buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    connect(m_buttonBox->button(QDialogButtonBox::Reset), SIGNAL(clicked()), m_selectDocumentsWidget,
            SLOT(init()));
    // The picker went through its start mode in its own constructor, before setMode(int) was
    // connected, so the first state of OK has to be set here.
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

SelectDocumentsDialog::~SelectDocumentsDialog() = default;

void SelectDocumentsDialog::setUserId(int id)
{
    m_selectDocumentsWidget->setUserId(id);
}

void SelectDocumentsDialog::addDocument(const vuka::data::Document &document)
{
    m_selectDocumentsWidget->addDocument(document);
}

void SelectDocumentsDialog::addExcludedDocument(int id)
{
    m_selectDocumentsWidget->addExcludedDocument(id);
}

vuka::data::Documents SelectDocumentsDialog::selectedDocuments() const
{
    return m_selectDocumentsWidget->selectedDocuments();
}

void SelectDocumentsDialog::init()
{
    m_selectDocumentsWidget->init();
}

void SelectDocumentsDialog::setMode(int mode)
{
    // Every other mode leaves OK as it is: walking folders or including candidates does not change
    // what is already chosen.
    if (mode == ChosenPaneEmptiedMode)
        m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    else if (mode == DocumentChosenMode)
        m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
}
