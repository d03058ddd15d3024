// The editing layer of the rich-text widgets, owned by one editor window: cut
// and paste with audit signals, the clipboard keys and every other way text
// leaves or enters the widget (the X11 selection, middle-click paste, drag and
// drop) held to the window's Copy and Paste actions, the window's actions as
// context menu, and the formatting operations (character formats, lists,
// indentation, table rows and columns, a horizontal line, icons).
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>
#include <QTextTable>

#include "gui/text/abstracttextreader.h"

class AbstractTextEditorView;
class QContextMenuEvent;
class QKeyEvent;
class QMimeData;

class AbstractTextEditor : public AbstractTextReader
{
    Q_OBJECT

public:
    explicit AbstractTextEditor(AbstractTextEditorView *view);
    ~AbstractTextEditor() override;

    // Shows a body the gate let in. One the gate changed or replaced is
    // shown only: the widget is read-only and its document refuses every
    // change (ShownOnlyText), until a body shown after it takes edits as
    // the widget did before.
    void showBody(const outsidehtml::AdmittedHtml &body);

signals:
    void cursorPositionChanged(const QTextCursor &cursor);
    void cutBytesToClipboard(unsigned int length);
    void pasteBytesFromClipboard(unsigned int length);

public slots:
    virtual void cutToClipboard();
    virtual void pasteFromClipboard();

    void handleCursorPositionChanged();
    void insertHorizontalRuler();
    void insertTextListDisc();
    void insertTextListCircle();
    void insertTextListSquare();
    void insertTextListDecimal();
    void insertTextListUpperAlpha();
    void insertTextListLowerAlpha();
    void insertTextListUpperRoman();
    void insertTextListLowerRoman();
    void insertTextList(QTextListFormat::Style style);
    void formatBold(bool on);
    void formatItalic(bool on);
    void formatUnderline(bool on);
    void formatFont(const QString &family);
    void formatFontSize(const QString &size);
    void formatFontColor(const QString &name);
    void formatIncreaseIndent();
    void formatDecreaseIndent();
    void formatTextListDisc(bool on);
    void formatTextListCircle(bool on);
    void formatTextListSquare(bool on);
    void formatTextListDecimal(bool on);
    void formatTextListUpperAlpha(bool on);
    void formatTextListLowerAlpha(bool on);
    void formatTextListUpperRoman(bool on);
    void formatTextListLowerRoman(bool on);
    void formatTextList(QTextListFormat::Style style);
    void unformatTextList();
    void insertRows();
    void insertColumns();
    void deleteRows();
    void deleteColumns();
    void insertIcon(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // The editor copies while the window's Copy action is on.
    bool copyAllowed() const override;
    // Text enters through these two, by the clipboard, the X11 selection or
    // a drag; it leaves through the reader's.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

    AbstractTextEditorView *getView() const;
    // The table at the caret, with the caret's cell; null outside a table.
    QTextTable *tableAtCaret(QTextTableCell &cell) const;

private:
    bool pasteAllowed() const;
    void typeWithFallbacks();
    void mergeFormatOnWordOrSelection(const QTextCharFormat &format);

    AbstractTextEditorView *m_view;
    // Whether the editor was read-only before a body it shows only.
    bool m_readOnlyBeforeShownOnly = false;
};
