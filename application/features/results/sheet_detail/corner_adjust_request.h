#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;

namespace kavrix {

class Navigator;

// How the sheet detail opens the corner adjust screen and waits for its answer.
//
// The route "cornerAdjust" is opened through the Navigator with three arguments, which the page
// receives when it declares properties of these names:
//   imagePath    (string)     the sheet's source image
//   paperCorners (list<point>) the stored corners, normalised, in corner order, or empty when none
//   reply        (CornerAdjustReply)  where the page answers, exactly once:
//       reply.apply(corners)        the operator applied a convex quad (four normalised points)
//       reply.detectAutomatically() "Otomatik Algıla": read again with automatic detection
//       reply.cancel()              the operator left by the back or close control
//     and then leaves with Navigator.back() (a pushed page) or close() (a popup page).
// A page that goes away without answering counts as cancelled, and so does a route whose page
// does not exist yet: the caller then gets no answer and nothing is re-read.

// The screen's answer: `corners` absent means "detect the paper automatically".
struct CornerAdjustResult {
    std::optional<std::vector<double>> corners;

    bool operator==(const CornerAdjustResult&) const = default;
};

// The page's side of the route: it answers once; later calls are ignored.
class CornerAdjustReply : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the corner adjust page by the sheet detail")

public:
    using QObject::QObject;

    // A list that does not hold exactly four corners is taken as a cancel: nothing half-valid is
    // passed on to the rescan.
    Q_INVOKABLE void apply(const QList<QPointF>& corners);
    Q_INVOKABLE void detectAutomatically();
    Q_INVOKABLE void cancel();

    // Cancels when `page` is destroyed before an answer came.
    void watch(QObject* page);
    bool isWatching() const { return !_page.isNull(); }

    bool isAnswered() const { return _answered; }
    // Absent for a cancel.
    const std::optional<CornerAdjustResult>& answer() const { return _answer; }

signals:
    void answered();

private:
    void _finish(std::optional<CornerAdjustResult> answer);

    QPointer<QObject> _page;
    bool _answered = false;
    std::optional<CornerAdjustResult> _answer;
};

// Opens the corner adjust screen; absent when the operator left without an answer.
class ICornerAdjustLauncher {
public:
    virtual ~ICornerAdjustLauncher() = default;

    virtual QCoro::Task<std::optional<CornerAdjustResult>> open(QString imagePath,
                                                                std::optional<std::vector<double>> paperCorners) = 0;
};

// The launcher of the application: the "cornerAdjust" route of the Navigator.
class NavigatorCornerAdjustLauncher : public ICornerAdjustLauncher {
public:
    explicit NavigatorCornerAdjustLauncher(Navigator* navigator);
    // The launcher on the navigator that the window's page stack of `engine` listens to.
    static std::shared_ptr<NavigatorCornerAdjustLauncher> forEngine(QQmlEngine* engine);

    QCoro::Task<std::optional<CornerAdjustResult>> open(QString imagePath,
                                                        std::optional<std::vector<double>> paperCorners) override;

private:
    QPointer<Navigator> _navigator;
};

}  // namespace kavrix
