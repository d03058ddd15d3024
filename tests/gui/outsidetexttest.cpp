// Text from other users in boxes, labels, lists and titles: shown as the
// characters it holds, and kept from reordering what surrounds it.
#include "gui/outsidetext.h"

#include <QLabel>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "gui/isolatingitemdelegate.h"
#include "support/shownlabeltext.h"

namespace {

// Where, left to right, the character at `index` of `text` is drawn.
qreal xOf(const QString &text, int index)
{
    QTextLayout layout(text);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.cursorToX(index);
}

} // namespace

TEST(OutsideTextTest, BoxesAndLabelsShowTheTextAsTyped)
{
    for (const QString &typed : MarkupLikeTexts() + QStringList{QStringLiteral("two  spaces\nand a line")}) {
        SCOPED_TRACE(typed.toStdString());
        QLabel label;
        outsidetext::SetText(label, typed);
        EXPECT_EQ(ShownLabelText(label), typed);

        QMessageBox box;
        outsidetext::SetText(box, typed);
        outsidetext::SetInformativeText(box, typed);
        EXPECT_EQ(ShownBoxText(box), typed);
        EXPECT_EQ(ShownInformativeText(box), typed);
        EXPECT_EQ(ShownToolTip(outsidetext::ToolTip(typed)), typed);
    }
    QMessageBox box;
    outsidetext::SetInformativeText(box, QString());
    EXPECT_TRUE(box.informativeText().isEmpty());
}

// "gnp.exe" after a right-to-left override shows as "exe.png"; isolated, the
// override turns only the name itself, and what follows keeps its place.
TEST(OutsideTextTest, AnIsolatedNameReordersOnlyItself)
{
    const QString name = QChar(0x202E) + QStringLiteral("gnp.exe");
    const QString bare = name + QStringLiteral(" [server]");
    const QString isolated = outsidetext::Isolated(name) + QStringLiteral(" [server]");
    // Overridden, "[server]" is turned round: its opening bracket is drawn
    // right of its closing one.
    EXPECT_GT(xOf(bare, bare.indexOf(QLatin1Char('['))), xOf(bare, bare.indexOf(QLatin1Char(']'))));
    EXPECT_LT(xOf(isolated, isolated.indexOf(QLatin1Char('['))),
              xOf(isolated, isolated.indexOf(QLatin1Char(']'))));
    EXPECT_EQ(outsidetext::Isolated(name).mid(1).chopped(1), name);

    // The lists isolate what they paint and keep the item's data as it is.
    IsolatingItemDelegate delegate;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(name));
    EXPECT_EQ(delegate.displayText(model.item(0)->text(), QLocale()), outsidetext::Isolated(name));
    EXPECT_EQ(model.item(0)->text(), name);
    EXPECT_TRUE(delegate.displayText(QString(), QLocale()).isEmpty());
}
