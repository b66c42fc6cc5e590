#include "review_rows_model.h"


#include <gtest/gtest.h>

namespace kavrix {
namespace {

// A list view keeps its scroll position only when the model updates rows instead of resetting.
class ReviewRowsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex&) { changedRows.append(from.row()); });
        model.setRows({row("a", 1), row("b", 2)});
        resets = 0;
    }

    static QVariantMap row(const char* id, int value) { return {{"id", id}, {"value", value}}; }

    ReviewRowsModel model{{"id", "value"}, "id"};
    int resets = 0;
    QList<int> changedRows;
};

TEST_F(ReviewRowsModelTest, TheSameKeysUpdateOnlyTheRowsThatDiffer)
{
    model.setRows({row("a", 1), row("b", 5)});
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(changedRows, QList<int>{1});
    EXPECT_EQ(model.data(model.index(1), Qt::UserRole + 1).toInt(), 5);
}

TEST_F(ReviewRowsModelTest, OtherKeysOrAnotherOrderResetTheList)
{
    model.setRows({row("b", 2), row("a", 1)});
    model.setRows({row("b", 2)});
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0), Qt::UserRole).toString(), "b");
}

} // namespace
} // namespace kavrix
