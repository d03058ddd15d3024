#include "gui/replyfailure.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "network/errortable.h"
#include "schema/sqlstate.h"

namespace replyfailure {

namespace {

constexpr char Context[] = "ReplyFailure";

struct OutcomeText
{
    commandreply::Outcome outcome;
    const char *key;
};

// %1 to %3 in ErrorPair: the failure kind's text from the error table, the
// major and the minor error code; %1 in Refused: the SQLSTATE.
constexpr OutcomeText OutcomeTexts[] = {
    {commandreply::Outcome::NoReply, QT_TRANSLATE_NOOP("ReplyFailure", "NoReplyText")},
    {commandreply::Outcome::ErrorPair, QT_TRANSLATE_NOOP("ReplyFailure", "ErrorPairText")},
    {commandreply::Outcome::Unreadable, QT_TRANSLATE_NOOP("ReplyFailure", "UnreadableReplyText")},
    {commandreply::Outcome::Refused, QT_TRANSLATE_NOOP("ReplyFailure", "RefusedText")},
    {commandreply::Outcome::NotDone, QT_TRANSLATE_NOOP("ReplyFailure", "NotDoneText")},
};

QString translate(const char *context, const char *key)
{
    return QCoreApplication::translate(context, key);
}

} // namespace

QString Text(const commandreply::Verdict &verdict)
{
    for (const OutcomeText &row : OutcomeTexts) {
        if (row.outcome != verdict.outcome)
            continue;
        const QString text = translate(Context, row.key);
        switch (verdict.outcome) {
        case commandreply::Outcome::ErrorPair:
            return text.arg(translate(common::ErrorTextContext, common::errorTextKey(verdict.majorErcode)))
                .arg(int(verdict.majorErcode))
                .arg(int(verdict.minorErcode));
        case commandreply::Outcome::Refused:
            return text.arg(QString::fromStdString(sqlstate::unpack(verdict.sqlstate)));
        default:
            return text;
        }
    }
    return QString();
}

bool Tell(QWidget *parent, const commandreply::Verdict &verdict)
{
    const QString text = Text(verdict);
    if (text.isEmpty())
        return true;
    const QPointer<QWidget> window(parent);
    auto *box = new QMessageBox(QMessageBox::Warning, Linguist::tr("Warning"), text, QMessageBox::Ok, parent);
    return modal::exec(box).has_value() && (parent == nullptr || window);
}

} // namespace replyfailure
