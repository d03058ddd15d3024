/*
 * Fills a fixed set of widgets in the constructor, which does all the work: a label, a read-only
 * text area and an OK button, stacked from top to bottom.
 */
#include "gui/dialog/textdialog.h"
#include "gui/content/iconcache.h"
#include "gui/rules/textdoor.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

TextDialog::TextDialog(QWidget *parent, const QString &title, const QString &label, const QString &text)
    : QDialog(parent)
    , m_label(new QLabel(label, parent))
    , m_textEdit(new QTextEdit(parent))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok, parent))
{
    iconcache::ShareButtonIcons(*m_buttonBox);
    textdoor::Own(*m_textEdit);
    // Automatic format: an HTML label such as the about notice shows as rich text.
    m_label->setTextFormat(Qt::AutoText);
    m_textEdit->setReadOnly(true);
    m_textEdit->setAlignment(Qt::AlignLeft);
    // Set as plain text, so markup in it shows literally, unlike in the label.
    m_textEdit->setPlainText(text);

    constexpr int MinimumWidth = 640;
    constexpr int MinimumHeight = 480;
    setMinimumSize(MinimumWidth, MinimumHeight);
    setWindowTitle(title);

    auto *layout = new QVBoxLayout;
    layout->addWidget(m_label);
    layout->addWidget(m_textEdit);
    layout->addWidget(m_buttonBox);
    // The widgets were created as children of `parent`; installing the layout reparents them to
    // this dialog, which then deletes them.
    setLayout(layout);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

TextDialog::~TextDialog() = default;
