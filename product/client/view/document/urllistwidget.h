// The URL attachments of a document, sorted by address. An item shows the
// address without any password it carries; the full address stays in the
// item's data, by which the item is found again and sent.
#pragma once

#include <QListWidget>

#include "product/client/view/document/url.h"

class UrlListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit UrlListWidget(QWidget *parent = nullptr);

    // The attachment an item stands for, its description included.
    static Url urlOf(const QListWidgetItem *item);
    // The item of that address, or null.
    QListWidgetItem *itemOf(const Url &url) const;

public slots:
    // Adds an item unless one of the same address is there.
    void addUrl(const Url &url);
};
