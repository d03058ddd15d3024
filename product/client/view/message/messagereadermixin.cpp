#include "product/client/view/message/messagereadermixin.h"

#include <QCheckBox>
#include <QLabel>

#include "core/lib/linguist.h"
#include "gui/text/textreader.h"

MessageReaderMixin::MessageReaderMixin()
    : m_filterContentsLabel(new QLabel(Linguist::tr("FilterContentsLabel")))
    , m_copiedToClipboardCheckBox(new QCheckBox(Linguist::tr("FilterContentsCopiedToClipboard")))
    , m_exportedToTextFileCheckBox(new QCheckBox(Linguist::tr("FilterContentsExportedToTextFile")))
    , m_exportedToPdfFileCheckBox(new QCheckBox(Linguist::tr("FilterContentsExportedToPdfFile")))
    , m_printedCheckBox(new QCheckBox(Linguist::tr("FilterContentsPrinted")))
{
    // The viewer gave the reader its text document already; here the chain
    // becomes neither editable nor selectable until a window says otherwise.
    m_textReader->setReadOnly(true);
    m_textReader->setTextInteractionFlags(Qt::NoTextInteraction);
}

// Widgets that no window adopted would be lost otherwise.
MessageReaderMixin::~MessageReaderMixin()
{
    for (QWidget *widget : {static_cast<QWidget *>(m_filterContentsLabel.data()),
                            static_cast<QWidget *>(m_copiedToClipboardCheckBox.data()),
                            static_cast<QWidget *>(m_exportedToTextFileCheckBox.data()),
                            static_cast<QWidget *>(m_exportedToPdfFileCheckBox.data()),
                            static_cast<QWidget *>(m_printedCheckBox.data())})
        if (widget != nullptr && widget->parent() == nullptr)
            delete widget;
}
