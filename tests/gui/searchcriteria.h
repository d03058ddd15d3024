// Shared by the search dialog tests: criteria rows as the row editors leave
// them, and the values of a request's repeated filter field by its number.
#pragma once

#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>
#include <gtest/gtest.h>

#include <QDate>
#include <QStandardItemModel>
#include <QString>

#include <string>
#include <vector>

#include "gui/dialog/searchcriteriaroles.h"

struct Criterion
{
    int subject;
    int predicate;
    QString text;
    QDate date;
};

// Replaces the criteria rows by `rows`.
inline void setCriteria(QStandardItemModel &model, const std::vector<Criterion> &rows)
{
    model.removeRows(0, model.rowCount());
    for (const Criterion &row : rows) {
        const int at = model.rowCount();
        model.insertRow(at);
        const QModelIndex index = model.index(at, 0);
        model.setData(index, row.subject, SearchCriteriaRole::Subject);
        model.setData(index, row.predicate, SearchCriteriaRole::Predicate);
        model.setData(index, row.text, SearchCriteriaRole::Text);
        if (row.date.isValid())
            model.setData(index, row.date, SearchCriteriaRole::Date);
    }
}

// Every value of a repeated string field, by its number.
inline std::vector<std::string> values(const google::protobuf::Message &request, int number)
{
    const google::protobuf::FieldDescriptor *field = request.GetDescriptor()->FindFieldByNumber(number);
    EXPECT_TRUE(field) << number;
    if (field == nullptr)
        return {};
    const auto list = request.GetReflection()->GetRepeatedFieldRef<std::string>(request, field);
    return std::vector<std::string>(list.begin(), list.end());
}
