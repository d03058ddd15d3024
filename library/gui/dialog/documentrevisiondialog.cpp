#include "gui/dialog/documentrevisiondialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "core/lib/linguist.h"
#include "core/lib/utils.h"
#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/separatorline.h"
#include "gui/rules/outsidetext.h"
#include "gui/rules/textdoor.h"
#include "gui/text/abstracttextreader.h"
#include "gui/text/admissionnotice.h"
#include "gui/text/textdocument.h"

DocumentRevisionDialog::DocumentRevisionDialog(const QString &documentName,
                                               const QString &documentRevisionDateTimeUTC,
                                               const outsidehtml::AdmittedHtml &documentBody, QWidget *parent)
    : QDialog(parent)
    , m_documentName(documentName)
    , m_documentRevisionDateTimeUTC(documentRevisionDateTimeUTC)
    , m_textEdit(new AbstractTextReader(nullptr))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Close))
{
    const QDateTime revision =
        utils::GetDateTimeFromStringDateTime(m_documentRevisionDateTimeUTC.toStdString(), Qt::UTC);
    if (revision.isValid()) {
        const QString local = revision.toLocalTime().toString(Linguist::tr("QDateTimeFormat"));
        // One pass over the pattern, so a name holding "%2" stays as it is.
        setWindowTitle(tr("WindowTitle").arg(outsidetext::Name(m_documentName, Qt::PlainText), local));
    } else {
        qWarning("DocumentRevisionDialog::DocumentRevisionDialog: not documentRevisionDateTimeUTC.isValid()");
    }

    setWindowIcon(iconcache::Icon(dialogicons::ClockForward));
    iconcache::ShareButtonIcons(*m_buttonBox);
    constexpr int MinimumWidth = 800;
    constexpr int MinimumHeight = 600;
    setMinimumSize(MinimumWidth, MinimumHeight);

    auto *layout = new QVBoxLayout;
    // A revision that is not shown as it was written says so above its text.
    const QString notice = admissionnotice::Of(documentBody);
    if (!notice.isEmpty()) {
        auto *label = new QLabel(notice);
        label->setObjectName(QStringLiteral("admissionNotice"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addWidget(m_textEdit);
    layout->addWidget(dialoglayout::NewSeparatorLine());
    layout->addWidget(m_buttonBox);
    setLayout(layout);

    // An old revision names its pictures as the current one does, and loads
    // them under the same rule: never a file elsewhere on this computer.
    m_textEdit->setDocument(new TextDocument(m_textEdit));
    m_textEdit->setHtml(documentBody);
    m_textEdit->setReadOnly(true);
    textdoor::Close(*m_textEdit);

    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::close);
}

DocumentRevisionDialog::~DocumentRevisionDialog() = default;
