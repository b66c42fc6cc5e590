/*
 * Checks that setRows compares rows by their key field: the same keys in the same order update the
 * differing rows in place, and anything else resets the list.
 */
#include "review_rows_model.h"

#include <gtest/gtest.h>

namespace kavrix {
namespace {

// A list view keeps its scroll position only when the model updates rows instead of resetting.
class ReviewRowsModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&_model, &QAbstractItemModel::modelReset, [this] { ++_resets; });
        QObject::connect(&_model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex&) { _changedRows.append(from.row()); });
        _model.setRows({row("a", 1), row("b", 2)});
        // Filling the empty model is itself a reset, so the count starts again from here.
        _resets = 0;
    }

    static QVariantMap row(const char* id, int value) { return {{"id", id}, {"value", value}}; }

    ReviewRowsModel _model{{"id", "value"}, "id"};
    int _resets = 0;
    QList<int> _changedRows;
};

TEST_F(ReviewRowsModelTest, TheSameKeysUpdateOnlyTheRowsThatDiffer) {
    _model.setRows({row("a", 1), row("b", 5)});
    EXPECT_EQ(_resets, 0);
    EXPECT_EQ(_changedRows, QList<int>{1});
    // Roles follow the order of the field names, starting at Qt::UserRole, so "value" is one above
    // "id".
    EXPECT_EQ(_model.data(_model.index(1), Qt::UserRole + 1).toInt(), 5);
}

TEST_F(ReviewRowsModelTest, OtherKeysOrAnotherOrderResetTheList) {
    // The first call swaps the order and the second drops a row, giving one reset each.
    _model.setRows({row("b", 2), row("a", 1)});
    _model.setRows({row("b", 2)});
    EXPECT_EQ(_resets, 2);
    EXPECT_EQ(_model.rowCount(), 1);
    EXPECT_EQ(_model.data(_model.index(0), Qt::UserRole).toString(), "b");
}

}  // namespace
}  // namespace kavrix
