// Asks for the shape of a new table: alignment, cell padding and spacing,
// rows, columns and one fixed width per column. The editor's Insert Table
// reads the controls after exec() returned Accepted.
#pragma once

#include <QDialog>
#include <QString>
#include <Qt>

#include <optional>

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;

class InsertTableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InsertTableDialog(QWidget *parent);

    QComboBox *getAlignmentComboBox() const;
    QSpinBox *getCellPaddingSpinBox() const;
    QSpinBox *getCellSpacingSpinBox() const;
    QSpinBox *getRowsSpinBox() const;
    QSpinBox *getColumnsSpinBox() const;
    QListWidget *getColumnsListWidget() const;

    // The alignment offered at that index of the alignment combo; none for
    // an index the combo does not hold.
    static std::optional<Qt::Alignment> alignmentAt(int index);

public slots:
    void columnsSpinBoxValueChanged(int columns);

private:
    void initializeWidgets();
    void initializeLayout();
    void appendColumnWidth();

    QComboBox *m_alignmentComboBox;
    QSpinBox *m_cellPaddingSpinBox;
    QSpinBox *m_cellSpacingSpinBox;
    QSpinBox *m_rowsSpinBox;
    QSpinBox *m_columnsSpinBox;
    QListWidget *m_columnsListWidget;
    QPushButton *m_okPushButton;
    QPushButton *m_cancelPushButton;
};
