// A message viewer with the filters under a chain view ("Display messages
// that can be" and four check boxes) and a reader that can be neither edited
// nor selected. The message editor and reader windows derive from it, lay the
// widgets out and pass the four check states, in the order copy, text file,
// PDF file, print, to the viewer's operations.
#pragma once

#include <QPointer>

#include "product/client/view/message/messageviewer.h"

class QCheckBox;
class QLabel;
class QWidget;

class MessageReaderMixin : public MessageViewer
{
public:
    MessageReaderMixin();
    ~MessageReaderMixin() override;

protected:
    QPointer<QLabel> m_filterContentsLabel;
    QPointer<QCheckBox> m_copiedToClipboardCheckBox;
    QPointer<QCheckBox> m_exportedToTextFileCheckBox;
    QPointer<QCheckBox> m_exportedToPdfFileCheckBox;
    QPointer<QCheckBox> m_printedCheckBox;
};
