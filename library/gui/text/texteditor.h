// The editor widget that the editor windows hold: the editing layer with its
// look (line wrapping, scroll bars, selection colours) and the editing
// operations that run a dialog: insert a picture or a table, set a table
// column's width, find and replace, check the spelling.
#pragma once

#include <QRectF>

#include "gui/text/abstracttexteditor.h"

class TextEditor : public AbstractTextEditor
{
    Q_OBJECT

public:
    explicit TextEditor(AbstractTextEditorView *view);

    // The name under which a document stores a picture: the file's bare
    // name, found through the "pictures" search path.
    static QString pictureName(const QString &fileName);

public slots:
    virtual void insertPicture();
    virtual void insertTable();
    virtual void setColumnWidth();
    virtual void replaceText();
    virtual void checkSpelling();

    void hidePane();
    void showPane();
    void resetPane();

private slots:
    void bringIntoView(const QRectF &rect);

private:
    static void installSelectionColours();
    static QString pictureStartDirectory();
};
