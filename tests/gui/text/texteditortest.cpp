// The concrete editor: its look, Insert Table with its dialog and width
// delegate, Set Column Width, and Insert Picture with the picture search path.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/lib/settings.h"
#include "editortestfixture.h"
#include "gui/text/columnwidthdelegate.h"
#include "gui/text/inserttabledialog.h"
#include "support/modaldialoghelper.h"

namespace {

// Copies the constraints into a std::vector so that they compare directly with the expected lists
// in the tables below. The result has one entry per stored constraint, which need not be one per
// column: a table whose format names no widths gives an empty vector.
std::vector<QTextLength> widthsOf(const QTextTable *table)
{
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    return {widths.cbegin(), widths.cend()};
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Walks the blocks in document order and asks a cursor at each one for its table, so text before
// the table is skipped. Returns null when no block lies in a table. The document owns the table,
// so the pointer must not be kept once the text is replaced.
QTextTable *firstTable(QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (QTextTable *table = QTextCursor(block).currentTable())
            return table;
    return nullptr;
}

QTextLength fixed(int width)
{
    return QTextLength(QTextLength::FixedLength, width);
}

// Counts how often the watched widgets are raised above their siblings:
// each raise repaints the widget and what lies under it.
class RaiseCounter : public QObject
{
public:
    // Qt drops an event filter when the filter object is destroyed, so a counter can live on the
    // stack for one test case and leaves nothing installed on the widgets afterwards.
    explicit RaiseCounter(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *widget : widgets)
            widget->installEventFilter(this);
    }
    int raised = 0;

protected:
    // Only counts. The base class returns false, so the event still reaches the widget and the
    // watched behaviour stays as it is without the counter.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raised;
        return QObject::eventFilter(watched, event);
    }
};

// Numbers the lines from 1 and puts breaks only between them: a count of 1 gives a single line
// without a break, a count of 400 gives 400 lines with 399 breaks.
QString paragraphs(int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines.append(QStringLiteral("Paragraph %1 holds a line of ordinary words.").arg(line));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Edits one width through the list's own delegate, as the view would.
static void editWidth(QListWidget *list, int row, int value)
{
    const QModelIndex index = list->model()->index(row, 0);
    QAbstractItemDelegate *delegate = list->itemDelegateForIndex(index);
    // A fatal assertion leaves only this function, so the calling test goes on after a failure
    // here and its own checks on the list then fail as well.
    ASSERT_NE(dynamic_cast<ColumnWidthDelegate *>(delegate), nullptr);
    // createEditor() hands the widget to its caller. The view usually disposes of it; here the
    // unique_ptr does so at the end of the function, which also takes it off the viewport again.
    std::unique_ptr<QWidget> editor(delegate->createEditor(list->viewport(), QStyleOptionViewItem(), index));
    auto *spinBox = qobject_cast<QSpinBox *>(editor.get());
    ASSERT_NE(spinBox, nullptr);
    // Loading comes before the new value is set, so that the check below proves that the delegate
    // reads the item's present text into the box.
    delegate->setEditorData(spinBox, index);
    EXPECT_EQ(spinBox->value(), list->item(row)->text().toInt());
    // The spin box clamps what it is given to its own range, so the width written back may differ
    // from `value`: 5 is stored as 20 and 5000 as 1000.
    spinBox->setValue(value);
    delegate->setModelData(spinBox, list->model(), index);
}

TEST(InsertTableDialogTest, KeepsOneBoundedWidthPerColumn)
{
    InsertTableDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert Table"));
    QStringList alignments;
    for (int i = 0; i < dialog.getAlignmentComboBox()->count(); ++i)
        alignments.append(dialog.getAlignmentComboBox()->itemText(i));
    EXPECT_EQ(alignments, (QStringList{"Left", "Right", "Centered", "Justified"}));
    // Each row lists the start value, then the lowest and highest one. Padding and spacing may go
    // down to 0, but rows and columns stop at 1, so the dialog cannot describe a table without
    // cells.
    const struct
    {
        QSpinBox *box;
        int value, minimum, maximum;
    } boxes[] = {{dialog.getCellPaddingSpinBox(), 1, 0, 99},
                 {dialog.getCellSpacingSpinBox(), 1, 0, 99},
                 {dialog.getRowsSpinBox(), 1, 1, 99},
                 {dialog.getColumnsSpinBox(), 1, 1, 99}};
    for (const auto &b : boxes) {
        EXPECT_EQ(b.box->value(), b.value);
        EXPECT_EQ(b.box->minimum(), b.minimum);
        EXPECT_EQ(b.box->maximum(), b.maximum);
    }
    QListWidget *widths = dialog.getColumnsListWidget();
    EXPECT_EQ(itemTexts(widths), QStringList{"100"});
    // A view opens an editor only on an item with this flag. editWidth() calls the delegate
    // directly and would not notice if the flag were missing, so it is checked here.
    EXPECT_TRUE(widths->item(0)->flags() & Qt::ItemIsEditable);

    dialog.getColumnsSpinBox()->setValue(3);
    EXPECT_EQ(itemTexts(widths), (QStringList{"100", "100", "100"}));
    editWidth(widths, 1, 250);
    // Going from 3 columns to 2 must drop the last row and leave the others alone. The 250 typed
    // into the second row shows that the list is trimmed and not rebuilt from the default 100.
    dialog.getColumnsSpinBox()->setValue(2);
    EXPECT_EQ(itemTexts(widths), (QStringList{"100", "250"}));

    // The editor holds a width between 20 and 1000.
    editWidth(widths, 0, 5);
    editWidth(widths, 1, 5000);
    EXPECT_EQ(itemTexts(widths), (QStringList{"20", "1000"}));
}

TEST_F(EditorTest, SelectionIsBlackOnLightGrayInEveryState)
{
    EXPECT_EQ(m_editor->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(m_editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(m_editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // A palette keeps separate colours for each group, so a selection could look right in the
    // active window and change when the window loses the focus or the editor is disabled. Each
    // group is therefore read on its own.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(m_editor->palette().color(group, QPalette::Highlight), QColor(Qt::lightGray));
        EXPECT_EQ(m_editor->palette().color(group, QPalette::HighlightedText), QColor(Qt::black));
    }
}

// Both bars stay shown, and typing neither restacks them (which would
// repaint both at every keystroke) nor loses the caret from view.
TEST_F(EditorTest, TypingKeepsBothScrollBarsShownAndTheCaretInView)
{
    const struct
    {
        const char *name;
        int paragraphs;
        // Pressed with Ctrl to place the caret: End for the end of the document, Home for its
        // start. `typed` is then the key whose effect is measured, pressed `times` times after one
        // uncounted press.
        Qt::Key key;
        Qt::Key typed;
        int times;
    } cases[] = {
        {"short, at the end", 1, Qt::Key_End, Qt::Key_A, 5},
        {"long, at the end", 400, Qt::Key_End, Qt::Key_A, 5},
        {"long, at the start", 400, Qt::Key_Home, Qt::Key_A, 5},
        {"long, new paragraphs at the end", 400, Qt::Key_End, Qt::Key_Return, 40},
        {"short, grown past the window", 1, Qt::Key_End, Qt::Key_Return, 60},
    };
    m_view->resize(640, 480);
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    QScrollBar *across = m_editor->horizontalScrollBar();
    QScrollBar *down = m_editor->verticalScrollBar();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(paragraphs(c.paragraphs));
        // The caret goes to the other end first, so that placing it scrolls.
        QTest::keyClick(m_editor, c.key == Qt::Key_End ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
        // Moves the caret to the place the case names. In a long text this jump from the opposite
        // end leaves the view scrolled to where the typing happens.
        QTest::keyClick(m_editor, c.key, Qt::ControlModifier);
        // Qt lays a long document out in steps, each of which fits the bars
        // anew: the whole is laid out, and a first key typed and its
        // aftermath handled, before the keys that count.
        m_editor->document()->size();
        QTest::keyClick(m_editor, c.typed);
        QApplication::processEvents();
        // Taken after the uncounted first key, so the length checked later grows by the counted
        // keys alone.
        const int before = text().size();

        // The scroll area keeps each bar in a container widget, and those containers are the
        // siblings of the viewport. A restacking therefore shows on the bars' parents and not on
        // the bars themselves.
        const RaiseCounter counter{across->parentWidget(), down->parentWidget()};
        for (int time = 0; time < c.times; ++time)
            QTest::keyClick(m_editor, c.typed);
        // Lets work that the keys have queued run while the counter is still installed, so that a
        // raise which comes late is counted too.
        QApplication::processEvents();

        // Every counted key adds exactly one character, since a new paragraph counts as one just
        // like a letter: 40 presses of Return make the text 40 longer.
        EXPECT_EQ(text().size(), before + c.times);
        EXPECT_TRUE(across->isVisible());
        EXPECT_TRUE(down->isVisible());
        // A new line changes the document's size, which fits the bars anew.
        if (c.typed != Qt::Key_Return) {
            EXPECT_EQ(counter.raised, 0);
        }
        // Both rectangles are in viewport coordinates, and contains() wants the whole caret
        // inside, so a caret cut off at the edge fails as well.
        EXPECT_TRUE(m_editor->viewport()->rect().contains(m_editor->cursorRect()))
            << m_editor->cursorRect().y() << " in " << m_editor->viewport()->height();
        // Lines wrap at the widget's width, so typing must never shift the view sideways, although
        // the horizontal bar stays shown.
        EXPECT_EQ(across->value(), 0);
    }
}

// The style caches what it paints under the palette's key: an editor in
// another window, and the parts of both that the style paints, must carry
// the very same palette, or every window fills the cache anew.
TEST_F(EditorTest, EveryEditorSharesOnePalette)
{
    AbstractTextEditorView otherView;
    auto *other = new DocumentEditor(&otherView);
    otherView.setCentralWidget(other);
    // Both windows are shown before any key is read: Qt polishes a widget at its first show, and
    // the style may change the palette then.
    m_view->show();
    otherView.show();
    const struct
    {
        const char *name;
        // A plain function pointer, which a lambda without captures converts to only if its return
        // type matches exactly. Hence the spelled-out QWidget * where the lambda returns a derived
        // class; viewport() already returns that type.
        QWidget *(*part)(DocumentEditor *);
    } parts[] = {
        {"editor", [](DocumentEditor *editor) -> QWidget * { return editor; }},
        {"viewport", [](DocumentEditor *editor) { return editor->viewport(); }},
        {"vertical scroll bar",
         [](DocumentEditor *editor) -> QWidget * { return editor->verticalScrollBar(); }},
        {"horizontal scroll bar",
         [](DocumentEditor *editor) -> QWidget * { return editor->horizontalScrollBar(); }},
    };
    // Two palettes built separately with equal colours still have different keys, so comparing
    // keys demands one shared palette and is stricter than comparing colours.
    const qint64 shared = m_editor->palette().cacheKey();
    for (const auto &part : parts) {
        SCOPED_TRACE(part.name);
        EXPECT_EQ(part.part(m_editor)->palette().cacheKey(), shared);
        EXPECT_EQ(part.part(other)->palette().cacheKey(), shared);
        // Equal keys alone could also mean that every part carries some other common palette. The
        // light gray shows that the shared one is the editor's own.
        EXPECT_EQ(part.part(other)->palette().color(QPalette::Inactive, QPalette::Highlight),
                  QColor(Qt::lightGray));
    }
}

TEST_F(EditorTest, InsertTableBuildsTheTableTheDialogDescribes)
{
    const struct
    {
        const char *name;
        std::function<void(QWidget *)> fill;
        int rows, columns;
        Qt::Alignment alignment;
        qreal padding, spacing;
        std::vector<QTextLength> widths;
    } cases[] = {
        {"unchanged", [](QWidget *) {}, 1, 1, Qt::AlignLeft, 1, 1, {fixed(100)}},
        {"three by two, centred, wider second column",
         [](QWidget *modal) {
             auto *dialog = qobject_cast<InsertTableDialog *>(modal);
             // The index follows the order of the dialog's entries, Left, Right, Centered,
             // Justified, so 2 stands for centred and 3 in the next case for justified.
             dialog->getAlignmentComboBox()->setCurrentIndex(2);
             dialog->getCellPaddingSpinBox()->setValue(4);
             dialog->getCellSpacingSpinBox()->setValue(0);
             dialog->getRowsSpinBox()->setValue(3);
             dialog->getColumnsSpinBox()->setValue(2);
             // Has to follow the change to two columns: until then the list has only row 0, and
             // there is no second width to edit.
             editWidth(dialog->getColumnsListWidget(), 1, 250);
         },
         3,
         2,
         Qt::AlignHCenter,
         4,
         0,
         {fixed(100), fixed(250)}},
        {"justified",
         [](QWidget *modal) {
             qobject_cast<InsertTableDialog *>(modal)->getAlignmentComboBox()->setCurrentIndex(3);
         },
         1,
         1,
         Qt::AlignJustify,
         1,
         1,
         {fixed(100)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("before"));
        select(6);
        ModalDialogHelper helper;
        // The steps are handed over before insertTable() opens the dialog. The lambda holds `c` by
        // reference, so the helper has to be done before the loop moves to the next case, which
        // the wait below ensures.
        helper.run([&c](QWidget *modal) {
            ASSERT_NE(qobject_cast<InsertTableDialog *>(modal), nullptr);
            c.fill(modal);
        });
        helper.pressButton(QStringLiteral("OK"));
        m_editor->insertTable();
        EXPECT_TRUE(helper.waitUntilDone());
        QTextTable *table = firstTable(m_editor->document());
        // Ends the whole test and not just this case, because every check below dereferences the
        // table.
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rows(), c.rows);
        EXPECT_EQ(table->columns(), c.columns);
        const QTextTableFormat format = table->format();
        EXPECT_EQ(format.alignment(), c.alignment);
        EXPECT_EQ(format.cellPadding(), c.padding);
        EXPECT_EQ(format.cellSpacing(), c.spacing);
        EXPECT_EQ(widthsOf(table), c.widths);
        // Borders belong to the format of each cell and not to that of the table, so a border set
        // on the first cell alone would go unnoticed without visiting them all.
        for (int row = 0; row < c.rows; ++row)
            for (int column = 0; column < c.columns; ++column) {
                const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
                EXPECT_EQ(cell.leftBorder(), 1.0);
                EXPECT_EQ(cell.topBorder(), 1.0);
                EXPECT_EQ(cell.rightBorder(), 1.0);
                EXPECT_EQ(cell.bottomBorder(), 1.0);
            }
    }

    // Cancel inserts nothing.
    setText(QStringLiteral("before"));
    ModalDialogHelper helper;
    helper.pressButton(QStringLiteral("Cancel"));
    m_editor->insertTable();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(m_editor->document()->toHtml().contains(QStringLiteral("<table")), false);
}

// The width goes to the caret's column only; the input starts at 20 and
// takes up to 9999. A table with fewer widths than columns (from other HTML)
// gets its list filled up with free widths first.
TEST_F(EditorTest, SetColumnWidthChangesTheCaretsColumn)
{
    const struct
    {
        const char *name;
        QString html;
        std::vector<QTextLength> expected;
    } cases[] = {
        {"table with a width per column",
         "<table width=\"100\"><tr><td width=\"30\">a</td><td width=\"40\">b</td><td "
         "width=\"50\">c</td></tr></table>",
         {fixed(30), fixed(40), fixed(9999)}},
        {"table without widths",
         "<table><tr><td>a</td><td>b</td><td>c</td></tr></table>",
         {QTextLength(), QTextLength(), fixed(9999)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_editor->setHtml(outsidehtml::Admit(c.html));
        QTextTable *table = firstTable(m_editor->document());
        ASSERT_NE(table, nullptr);
        // The caret goes into the third column, so the first two entries of the expected list show
        // that the other columns keep their widths, or their free ones.
        m_editor->setTextCursor(table->cellAt(0, 2).firstCursorPosition());
        ModalDialogHelper helper;
        helper.run([](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set Column Width"));
            // The input does not start from the column's present width: in the first case that is
            // 50, and 20 is still expected.
            EXPECT_EQ(dialog->intValue(), 20);
            EXPECT_EQ(dialog->intMaximum(), 9999);
            // The dialog clamps 12000 to its maximum, which is why both cases expect 9999 for this
            // column.
            dialog->setIntValue(12000);
        });
        helper.pressButton(QDialogButtonBox::Ok);
        m_editor->setColumnWidth();
        EXPECT_TRUE(helper.waitUntilDone());
        EXPECT_EQ(widthsOf(table), c.expected);
    }

    // Outside a table no dialog opens (the helper would fail on one).
    setText(QStringLiteral("plain"));
    ModalDialogHelper helper;
    m_editor->setColumnWidth();
    EXPECT_TRUE(helper.seen().isEmpty());
}

// Adds a temporary folder with two subfolders for picture files to the editor fixture, and helpers
// that write a picture, insert one through the file dialog and read it back from the document.
class InsertPictureTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("one")));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("two")));
        // The settings object is shared by all tests in the process, so a folder remembered by one
        // test would otherwise turn up in the next.
        Settings::instance().setPictureDirectories({});
    }

    // `name` may include a subfolder, but that folder must exist already, since saving creates
    // none. A failed save is reported with EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    QString picture(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Inserts the file through the dialog; returns the folder it opened in.
    QString insert(const QString &path)
    {
        QString openedIn;
        ModalDialogHelper helper;
        helper.run([&openedIn, path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // Read before the path is typed, so it is the folder the dialog chose itself. The
            // canonical form resolves symbolic links, so it compares equal even when the temporary
            // folder is reached through one.
            openedIn = dialog->directory().canonicalPath();
            // Typed as a whole path: selectFile() leaves the name box alone
            // once it has the focus, which depends on timing.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // The name box is found by the object name it has in Qt's own file dialog; a native
            // dialog has no such child, and the assertion would stop here.
            ASSERT_NE(name, nullptr);
            name->setText(path);
            // QFileDialog makes accept() protected while QDialog has it public. The cast makes the
            // call compile, and since the method is virtual the file dialog's own version still
            // runs.
            static_cast<QDialog *>(dialog)->accept();
        });
        m_editor->insertPicture();
        EXPECT_TRUE(helper.waitUntilDone());
        return openedIn;
    }

    // A cursor reports the format of the character before it, so it is set one past `position` to
    // read the character at that index: 0 gives the first picture, 1 the second. If that character
    // is no image, the returned format is not valid.
    QTextImageFormat imageBefore(int position) const
    {
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat().toImageFormat();
    }

    QTemporaryDir m_folder;
};

// A picture is stored by its bare name; its folder joins the picture
// directories once, and the next dialog opens there.
TEST_F(InsertPictureTest, StoresTheBareNameAndRemembersTheFolder)
{
    const QString cat = picture(QStringLiteral("one/cat.png"), 6, 4);
    const QString dog = picture(QStringLiteral("one/dog.png"), 3, 5);
    const QString canonical = QFileInfo(cat).canonicalPath();
    setText(QString());

    insert(cat);
    QTextImageFormat image = imageBefore(0);
    ASSERT_TRUE(image.isValid());
    // The prefix names a QDir search path, through which Qt looks the file up in the registered
    // directories. The document itself thus holds no folder.
    EXPECT_EQ(image.name(), QStringLiteral("pictures:cat.png"));
    EXPECT_EQ(image.width(), 6.0);
    EXPECT_EQ(image.height(), 4.0);
    EXPECT_EQ(Settings::instance().getPictureDirectories(), QList<QString>{canonical});
    EXPECT_TRUE(QDir::searchPaths(QStringLiteral("pictures")).contains(canonical));

    // The return value is the folder the dialog opened in before the second path was typed, so it
    // proves that the first insertion was remembered.
    EXPECT_EQ(insert(dog), canonical);
    EXPECT_EQ(imageBefore(1).name(), QStringLiteral("pictures:dog.png"));
    EXPECT_EQ(Settings::instance().getPictureDirectories(), QList<QString>{canonical});
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("pictures")).count(canonical), 1);
}

// A cancel or a file that holds no picture changes nothing.
TEST_F(InsertPictureTest, InsertsNothingWithoutAReadablePicture)
{
    // The name ends in .png but the content is text, so the insertion must be refused for what the
    // file holds and not for what it is called.
    const QString notAPicture = m_folder.filePath(QStringLiteral("two/notes.png"));
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here");
    file.close();
    setText(QStringLiteral("x"));
    insert(notAPicture);
    EXPECT_EQ(text(), QStringLiteral("x"));
    ModalDialogHelper helper;
    helper.run([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    m_editor->insertPicture();
    EXPECT_TRUE(helper.waitUntilDone());
    EXPECT_EQ(text(), QStringLiteral("x"));
    // Covers both attempts: the folder of the refused file must not be remembered either.
    EXPECT_TRUE(Settings::instance().getPictureDirectories().isEmpty());
}
