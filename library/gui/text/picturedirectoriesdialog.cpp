/*
 * Shows a list of directory paths that the user can add to, edit and remove from. The rows of the
 * list widget are the only state: the slots change them at once, and getDirectoryListWidget()
 * hands the widget itself to callers. Nothing here puts the rows back on Cancel, so the dialog's
 * result is what tells a caller whether to take them. Edit and Remove go through
 * soleSelectedItem(), while Add and Edit ask isListed() before they write a path.
 */
#include "gui/text/picturedirectoriesdialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/textdoor.h"

// The widgets are children of the dialog, which deletes them with itself, so the plain pointers
// need no cleanup in the destructor.
PictureDirectoriesDialog::PictureDirectoriesDialog(QWidget *parent)
    : QDialog(parent)
    , m_directoryListWidget(new QListWidget(this))
    , m_addPushButton(new QPushButton(tr("Add"), this))
    , m_editPushButton(new QPushButton(tr("Edit"), this))
    , m_removePushButton(new QPushButton(tr("Remove"), this))
    , m_okPushButton(new QPushButton(Linguist::tr("Ok"), this))
    , m_cancelPushButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    textdoor::Own(*m_directoryListWidget);
    setWindowTitle(tr("PictureDirectoriesDialogTitle"));
    m_directoryListWidget->setObjectName(QStringLiteral("directoryListWidget"));
    m_directoryListWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_okPushButton->setDefault(true);

    connect(m_addPushButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::addDirectory);
    connect(m_editPushButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::editDirectory);
    connect(m_removePushButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::removeDirectory);
    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_addPushButton);
    buttons->addWidget(m_editPushButton);
    buttons->addWidget(m_removePushButton);
    buttons->addStretch();
    buttons->addWidget(m_okPushButton);
    buttons->addWidget(m_cancelPushButton);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_directoryListWidget);
    layout->addLayout(buttons);
}

PictureDirectoriesDialog::~PictureDirectoriesDialog() = default;

QListWidget *PictureDirectoriesDialog::getDirectoryListWidget() const
{
    return m_directoryListWidget;
}

void PictureDirectoriesDialog::addDirectory()
{
    auto *dialog = new QFileDialog(this, tr("SelectPictureDirectory"), QStringLiteral("."));
    // Set before the other properties, since Qt wants the choice between its own dialog and the
    // platform's made first.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    const std::optional<QStringList> chosen =
        modal::execAccepted(dialog, [](QFileDialog &accepted) { return accepted.selectedFiles(); });
    // The order matters: the optional and the size are checked before front(), which must not be
    // called on an empty list.
    if (!chosen || chosen->size() != 1 || isListed(chosen->front()))
        return;
    m_directoryListWidget->addItem(chosen->front());
}

// An entry may not be renamed to a path another entry already holds: the
// list keeps each path once, as adding does.
void PictureDirectoriesDialog::editDirectory()
{
    QListWidgetItem *item = soleSelectedItem();
    if (item == nullptr)
        return;
    auto *dialog = new QInputDialog(this);
    dialog->setWindowTitle(tr("EditDirectoryDialogTitle"));
    dialog->setLabelText(tr("EditDirectoryDialogLabel"));
    dialog->setTextValue(item->text());
    const std::optional<QString> edited =
        modal::execAccepted(dialog, [](QInputDialog &accepted) { return accepted.textValue(); });
    // Leaving the text as it was ends here, before the directory is looked for, so an entry whose
    // directory has since gone can be opened and confirmed without a warning.
    if (!edited || edited->isEmpty() || *edited == item->text() || isListed(*edited))
        return;
    // Only an existing directory replaces the entry, spelled as it was typed; otherwise the old
    // text stays and the warning shows the rejected path.
    if (QFileInfo(*edited).isDir()) {
        item->setText(*edited);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, tr("DirectoryDoesNotExistDialogTitle"),
                                tr("DirectoryDoesNotExist"), QMessageBox::Ok, this);
    outsidetext::SetInformativeText(*box, *edited);
    modal::exec(box);
}

void PictureDirectoriesDialog::removeDirectory()
{
    // Deleting an item also takes its row out of the list. Without exactly one selected row the
    // pointer is null, and deleting that does nothing.
    delete soleSelectedItem();
}

// The list allows several rows to be selected, so this gives null for none and for more than one,
// and callers must check for it before using the item.
QListWidgetItem *PictureDirectoriesDialog::soleSelectedItem() const
{
    const QList<QListWidgetItem *> selected = m_directoryListWidget->selectedItems();
    return selected.size() == 1 ? selected.front() : nullptr;
}

bool PictureDirectoriesDialog::isListed(const QString &path) const
{
    // Compares the exact spelling, so "pics" and "pics/" count as two different paths.
    for (int row = 0; row < m_directoryListWidget->count(); ++row)
        if (m_directoryListWidget->item(row)->text() == path)
            return true;
    return false;
}
