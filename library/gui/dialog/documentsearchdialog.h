// The document search window: the three result columns and the document
// subjects with their filter fields in both select requests.
#pragma once

#include <vector>

#include "document3.pb.h"
#include "gui/dialog/abstractsearchdialog.h"
#include "gui/dialog/documentsearchtableview.h"

class DocumentSearchDialog : public AbstractSearchDialog<DocumentSearchTableView>
{
    Q_OBJECT

public:
    // Result roles of column 0.
    static constexpr int DocumentRole = Qt::UserRole + 3;
    static constexpr int DocumentKeyRole = Qt::UserRole + 4;
    // Index into the subjects' field numbers.
    static constexpr int DocumentRequest = 0;
    static constexpr int DocumentKeyRequest = 1;

    explicit DocumentSearchDialog(QWidget *parent);
    ~DocumentSearchDialog() override;

    static const std::vector<searchfilters::Subject> &subjects();

public slots:
    void itemSelectionChanged() override;
    void reset() override;

protected:
    // The name, creation and modification texts of a document's row.
    static QStringList documentTexts(const vuka::data::Document &document);
    QHBoxLayout *addSubfoldersBox(QWidget *box);
};
