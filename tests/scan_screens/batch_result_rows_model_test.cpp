/*
 * Feeds successive row sets to BatchResultRowsModel and checks which signals a list view would get
 * and what the roles return. A set that keeps the old ids in order and adds more at the end must
 * arrive as insertions and in-place changes, which lets a view keep its rows; a set that drops or
 * reorders ids must arrive as a reset. RowsEvents records those signals from the moment it is
 * constructed.
 */
#include "batch_folder/batch_result_rows_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavrix {
namespace {

BatchResultRow row(const char* id, const char* title = "Ali") {
    BatchResultRow r;
    r.resultId = QString::fromLatin1(id);
    r.title = QString::fromUtf8(title);
    return r;
}

// Records what the list view would hear.
struct RowsEvents {
    // The lambdas hold the recorder's address and the connections are not tied to its lifetime, so
    // it must not be copied or moved, and the model must emit none of these signals after it is
    // gone.
    explicit RowsEvents(BatchResultRowsModel& model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            inserted.push_back({first, last});
        });
        // Just the top row of a change is kept, so a signal spanning several rows would be
        // recorded as its first row.
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& topLeft, const QModelIndex&) { changed.push_back(topLeft.row()); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
    std::vector<std::pair<int, int>> inserted;
    std::vector<int> changed;
    int resets = 0;
};

TEST(BatchResultRowsModel, GrowingRowsAreInsertedAndChangedRowsUpdatedInPlace) {
    BatchResultRowsModel model;
    RowsEvents events(model);
    model.setRows({row("a"), row("b")});
    // Row "a" is equal to before and must stay silent, "b" has a new title and reports row 1, and
    // "c" and "d" arrive together as the range 2 to 3.
    model.setRows({row("a"), row("b", "Ayşe"), row("c"), row("d")});

    EXPECT_EQ(events.inserted, (std::vector<std::pair<int, int>>{{0, 1}, {2, 3}}));
    EXPECT_EQ(events.changed, std::vector<int>{1});
    EXPECT_EQ(events.resets, 0);
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(1), BatchResultRowsModel::TitleRole).toString(), QStringLiteral("Ayşe"));
    EXPECT_EQ(model.data(model.index(3), BatchResultRowsModel::ResultIdRole).toString(), QStringLiteral("d"));
}

TEST(BatchResultRowsModel, ThePillNamesTheRouteItsTapOpens) {
    const std::pair<BatchPillAction, const char*> cases[] = {{BatchPillAction::none, ""},
                                                             {BatchPillAction::resolveSuspect, "suspectResolver"},
                                                             {BatchPillAction::openDetail, "sheetDetail"}};
    std::vector<BatchResultRow> rows;
    for (const auto& c : cases) {
        // The rows may share an id because they are looked up by position, in the order of the
        // cases.
        rows.push_back(row("a"));
        rows.back().pillAction = c.first;
    }
    BatchResultRowsModel model;
    model.setRows(rows);
    for (int i = 0; i < model.rowCount(); ++i)
        EXPECT_EQ(model.data(model.index(i), BatchResultRowsModel::PillRouteRole).toString(),
                  QString::fromLatin1(cases[i].second));
}

TEST(BatchResultRowsModel, OtherRowSetsReplaceTheList) {
    BatchResultRowsModel model;
    model.setRows({row("a"), row("b"), row("c")});
    // Attached after the first fill, so that fill's insertion is not recorded and the list of
    // insertions can be expected to stay empty.
    RowsEvents events(model);
    model.setRows({row("a"), row("c")});
    EXPECT_EQ(events.resets, 1);
    model.setRows({row("c"), row("a")});
    EXPECT_EQ(events.resets, 2);
    EXPECT_EQ(model.data(model.index(0), BatchResultRowsModel::ResultIdRole).toString(), QStringLiteral("c"));
    EXPECT_TRUE(events.inserted.empty());
}

}  // namespace
}  // namespace kavrix
