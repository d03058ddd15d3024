/*
 * Turns button clicks and dropped links into signals: loadUrl, newUrl, editUrl and removeUrl go
 * out while the list here stays as it is. Changes come back another way: emitting the addUrl
 * signal puts an entry in the list, and showUrlDescription writes a new description on an existing
 * one. Several names are both a slot without arguments, run by a button, and a signal with one, so
 * the connections pick with qOverload. A receiver may end the dock while a signal or dialog runs,
 * so the loops that edit, remove and drop check for that before going on.
 */
#include "product/client/view/document/urldockwidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/lib/modal.h"
#include "gui/content/iconcache.h"
#include "gui/rules/outsidetext.h"
#include "product/client/dialog/addurldialog.h"
#include "product/client/view/document/urllistwidget.h"

namespace {

constexpr int ExtraDialogWidth = 200;

// The buttons' icons, in the order of the buttons.
const char *const ButtonIcons[] = {
    ":icons/32x32/compass.png",
    ":icons/32x32/document_attachment_add.png",
    ":icons/32x32/document_attachment_edit.png",
    ":icons/32x32/document_attachment_delete.png",
    ":icons/32x32/close.png",
};

// Dragged data that holds addresses, every one of them https.
bool onlySecureUrls(const QMimeData *data)
{
    // An empty list is refused here, since the loop below would find nothing wrong with it.
    if (!data->hasUrls() || data->urls().isEmpty())
        return false;
    for (const QUrl &url : data->urls())
        if (!Url(url).isSecure())
            return false;
    return true;
}

// A drag is taken as a copy when every address it carries is https; one
// other address refuses it whole.
void acceptOnlySecure(QDragMoveEvent *event)
{
    if (onlySecureUrls(event->mimeData())) {
        // Forcing a copy, whatever the source proposed, keeps a source that offers a move from
        // giving up its own link.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace

UrlDockWidget::UrlDockWidget(QWidget *parent)
    : QDockWidget(parent)
    , m_list(new UrlListWidget)
    , m_descriptionLabel(new QLabel(QStringLiteral(" ")))
    , m_buttons{}
{
    m_descriptionLabel->setObjectName(QStringLiteral("urlDescriptionLabel"));
    m_descriptionLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *left = new QVBoxLayout;
    left->addWidget(m_list);
    left->addWidget(m_descriptionLabel);
    auto *right = new QVBoxLayout;
    right->addStretch();
    // The index ties three things together: the icon in ButtonIcons, the object name below and the
    // Buttons value less one. A button added or moved must change in all of them.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new QToolButton;
        m_buttons[i]->setIcon(iconcache::Icon(ButtonIcons[i]));
        m_buttons[i]->setToolButtonStyle(Qt::ToolButtonIconOnly);
        right->addWidget(m_buttons[i]);
        right->addStretch();
    }
    m_buttons[0]->setObjectName(QStringLiteral("loadUrlButton"));
    m_buttons[1]->setObjectName(QStringLiteral("addUrlButton"));
    m_buttons[2]->setObjectName(QStringLiteral("editUrlButton"));
    m_buttons[3]->setObjectName(QStringLiteral("removeUrlButton"));
    m_buttons[4]->setObjectName(QStringLiteral("closeUrlsButton"));
    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    columns->addLayout(left);
    columns->addLayout(right);
    setWidget(content);
    setAcceptDrops(true);

    // Signal to slot: whoever emits addUrl(url) on the dock adds the entry to the list. The
    // button's addUrl() is the slot that opens the dialog.
    connect(this, qOverload<const Url &>(&UrlDockWidget::addUrl), m_list, &UrlListWidget::addUrl);
    connect(m_list, &QListWidget::itemClicked, this, &UrlDockWidget::urlClicked);
    connect(m_buttons[0], &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::loadUrl));
    connect(m_buttons[1], &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::addUrl));
    connect(m_buttons[2], &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::editUrl));
    connect(m_buttons[3], &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::removeUrl));
    connect(m_buttons[4], &QToolButton::clicked, this, &QDockWidget::close);
}

QString UrlDockWidget::shownDescription() const
{
    return m_descriptionLabel->text();
}

void UrlDockWidget::setReadOnly(bool readOnly)
{
    m_buttons[0]->setEnabled(true);
    for (std::size_t i = 1; i < m_buttons.size(); ++i)
        m_buttons[i]->setEnabled(!readOnly);
}

// Buttons counts from 1 because 0 stands for all, so RemoveButton, 4, is m_buttons[3]. A value
// outside 0 to 5 logs the warning and changes nothing.
template <typename Apply>
void UrlDockWidget::forButton(Buttons button, const char *warning, Apply apply)
{
    if (button == AllButtons) {
        for (QToolButton *each : m_buttons)
            apply(each);
    } else if (button >= LoadButton && button <= CloseButton) {
        apply(m_buttons[button - 1]);
    } else {
        qWarning("%s", warning);
    }
}

void UrlDockWidget::setButtonEnabled(Buttons button, bool enabled)
{
    forButton(button, "UrlDockWidget::setButtonEnabled: bad button",
              [enabled](QToolButton *each) { each->setEnabled(enabled); });
}

void UrlDockWidget::setButtonVisible(Buttons button, bool visible)
{
    forButton(button, "UrlDockWidget::setButtonVisible: bad button",
              [visible](QToolButton *each) { each->setVisible(visible); });
}

void UrlDockWidget::loadUrl()
{
    for (const QListWidgetItem *item : m_list->selectedItems())
        emit loadUrl(UrlListWidget::urlOf(item));
}

void UrlDockWidget::addUrl()
{
    const auto entered = modal::execAccepted(new AddUrlDialog(this), [](AddUrlDialog &dialog) {
        return std::make_pair(dialog.getUrl(), dialog.getUrlDescription());
    });
    // Nothing was entered when the dialog was not accepted. An address that is not https is
    // dropped below without a message, and no signal goes out.
    if (!entered)
        return;
    Url url(entered->first);
    if (!url.isSecure())
        return;
    url.setDescription(entered->second);
    emit newUrl(url);
}

// The dialog shows the address without a password it may carry.
void UrlDockWidget::editUrl()
{
    // Each dialog and each change is a loop under which the editor can end.
    const modal::Loop edits(this);
    // The selection is taken once, before the first dialog, so a selection changed meanwhile does
    // not alter which entries are edited.
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    for (const QListWidgetItem *item : selected) {
        const Url current = UrlListWidget::urlOf(item);
        auto *dialog = new QInputDialog(this);
        dialog->setInputMode(QInputDialog::TextInput);
        const QString title =
            QStringLiteral("%1 [%2]").arg(tr("EditUrlDescription"), current.toDisplayString());
        dialog->setWindowTitle(title);
        dialog->setLabelText(tr("UrlDescription"));
        dialog->setTextValue(current.getDescription());
        // The width follows the title, which carries the address, so that a long one can be read;
        // the height stays the dialog's own.
        dialog->resize(QFontMetrics(dialog->font()).horizontalAdvance(title) + ExtraDialogWidth,
                       dialog->height());
        const auto text = modal::execAccepted(dialog, [](QInputDialog &d) { return d.textValue(); });
        if (!edits)
            return;
        // Leaves this entry as it was and goes on to the next. An empty text cannot clear a
        // description; 255 characters pass and 256 do not.
        if (!text || text->isEmpty() || text->size() > MaximumDescriptionLength)
            continue;
        // The copy keeps the full address, by which showUrlDescription later finds the item. The
        // item itself is not touched here.
        Url changed = current;
        changed.setDescription(*text);
        emit editUrl(changed);
        if (!edits)
            return;
    }
}

void UrlDockWidget::removeUrl()
{
    const QPointer<UrlDockWidget> self(this);
    // Works on a copy of the selection, because a receiver may take the item out of the list,
    // which changes the selection during the loop.
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    for (QListWidgetItem *item : selected) {
        emit removeUrl(item);
        if (!self)
            return;
    }
}

void UrlDockWidget::urlClicked(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    const QVariant description = item->data(Qt::StatusTipRole);
    if (description.isValid() && !description.toString().isEmpty())
        outsidetext::SetText(*m_descriptionLabel, description.toString());
}

void UrlDockWidget::showUrlDescription(const Url &url)
{
    // An address no longer in the list changes neither an item nor the label.
    if (QListWidgetItem *item = m_list->itemOf(url)) {
        item->setData(Qt::StatusTipRole, url.getDescription());
        outsidetext::SetText(*m_descriptionLabel, url.getDescription());
    }
}

void UrlDockWidget::dragEnterEvent(QDragEnterEvent *event)
{
    acceptOnlySecure(event);
}

void UrlDockWidget::dragMoveEvent(QDragMoveEvent *event)
{
    acceptOnlySecure(event);
}

void UrlDockWidget::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    const QPointer<UrlDockWidget> self(this);
    // Checks each address again and passes over those that are not https, while the drag handlers
    // above refuse a mixed drag as a whole. One newUrl goes out for each address that passes.
    for (const QUrl &address : event->mimeData()->urls()) {
        const Url url(address);
        if (!url.isSecure())
            continue;
        emit newUrl(url);
        if (!self)
            return;
    }
    event->acceptProposedAction();
}
