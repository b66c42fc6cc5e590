/*
 * Opens a folder dialog in the running app, closes it from a timer and checks that the awaited
 * answer is empty.
 */
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app_root.h"
#include "qt_quick_dialogs.h"

namespace kavrix {
namespace {

// The operator closes the dialog: the Qt fallback answers absent, like a cancelled native one.
TEST(QtQuickDialogs, ACancelledDialogAnswersAbsent) {
    AppRoot root;
    ASSERT_TRUE(root.showMainWindow());
    QtQuickDialogs::requireDialogModule(root.engine());
    QtQuickDialogs dialogs(root.engine());

    constexpr int kNoAnswerLimitMs = 20'000;
    // waitFor blocks until the dialog answers, so a dialog that never does can be ended only from
    // inside the event loop.
    QTimer::singleShot(kNoAnswerLimitMs, [] {
        std::fprintf(stderr, "the dialog never answered\n");
        std::abort();
    });
    constexpr int kOpenDelayMs = 300;
    // Armed before the wait starts; it fires in the event loop that waitFor runs.
    QTimer::singleShot(kOpenDelayMs, [&root] {
        QObject* window = root.engine().rootObjects().first();
        for (QObject* candidate : window->findChildren<QObject*>(QStringLiteral("fileDialog"))) {
            EXPECT_TRUE(candidate->property("visible").toBool());
            QMetaObject::invokeMethod(candidate, "close");
        }
    });
    EXPECT_EQ(QCoro::waitFor(dialogs.chooseFolder(QString())), std::nullopt);
}

}  // namespace
}  // namespace kavrix
