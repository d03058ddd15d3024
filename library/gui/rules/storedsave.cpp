#include "gui/rules/storedsave.h"

#include <QMessageBox>
#include <QSignalBlocker>
#include <QTextDocument>

#include "core/lib/linguist.h"
#include "gui/rules/outsidetext.h"

namespace storedsave {

Save::Save(QWidget *window)
    : m_window(window)
{
}

Save::~Save() = default;

std::optional<int> Save::ask(QMessageBox *question)
{
    const network::ActionDeadline::Aside reading;
    return modal::exec(question);
}

void Save::tell(const QString &words)
{
    auto *box = new QMessageBox(QMessageBox::Information, Linguist::tr("Information"), QString(),
                                QMessageBox::Ok, m_window);
    outsidetext::SetText(*box, words);
    ask(box);
}

void Save::tellGone(const QString &gone)
{
    auto *box =
        new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), QString(), QMessageBox::Ok, m_window);
    outsidetext::SetText(*box, gone);
    ask(box);
}

// Qt marks a text unsaved by forgetting which undo state was clean, but only
// when it changes the mark: the text is marked saved first, unheard.
void KeepUnsaved(QTextDocument &text)
{
    {
        const QSignalBlocker quiet(&text);
        text.setModified(false);
    }
    text.setModified(true);
}

} // namespace storedsave
