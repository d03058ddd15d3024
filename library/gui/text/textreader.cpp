/*
 * Makes a right click emit customContextMenuRequested instead of opening a built-in menu.
 */
#include "gui/text/textreader.h"

TextReader::TextReader(QWidget *parent)
    : AbstractTextReader(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
}
