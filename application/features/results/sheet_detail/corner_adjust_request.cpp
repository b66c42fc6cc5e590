/*
 * Opens the corner adjust page and suspends the caller until that page answers or goes away. The
 * launcher creates a reply object, hands it to the page as a route argument, and finds the page
 * either through the navigator's push signal or among its children. The reply keeps the first
 * answer and signals it, which resumes the waiting coroutine.
 */
#include "corner_adjust_request.h"

#include "corner_geometry.h"
#include "module_qml_files.h"
#include "navigator.h"

#include <QQmlEngine>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace kavrix {

namespace {

const QString kRouteName = QStringLiteral("cornerAdjust");

bool routePageExists() {
    const auto route = Navigator::route(kRouteName);
    return route && moduleQmlFiles().contains(route->typeName);
}

// The stored flat list as points; none when the result keeps no corners, so the page opens its default.
QList<QPointF> toPoints(const std::optional<std::vector<double>>& corners) {
    return corners ? CornerGeometry::toPoints(CornerGeometry::fromFlatList(corners)) : QList<QPointF>{};
}

// The page answering `reply`: a popup page is parented to the navigator, a pushed page is announced.
QObject* popupPageOf(Navigator* navigator, const CornerAdjustReply* reply) {
    // A child without a "reply" property yields a null pointer here, which cannot equal the live
    // reply.
    for (QObject* child : navigator->children()) {
        if (child->property("reply").value<QObject*>() == reply) return child;
    }
    return nullptr;
}

}  // namespace

void CornerAdjustReply::apply(const QList<QPointF>& corners) {
    if (corners.size() != CornerGeometry::kCornerCount) {
        cancel();
        return;
    }
    _finish(CornerAdjustResult{CornerGeometry::toFlatList(CornerGeometry::fromPoints(corners))});
}

// An answer with no corners inside, unlike cancel(), which leaves the answer itself absent.
void CornerAdjustReply::detectAutomatically() { _finish(CornerAdjustResult{}); }

void CornerAdjustReply::cancel() { _finish(std::nullopt); }

void CornerAdjustReply::watch(QObject* page) {
    _page = page;
    // The page is also destroyed after a normal answer; the late cancel is then dropped by
    // _finish().
    if (page) connect(page, &QObject::destroyed, this, &CornerAdjustReply::cancel);
}

void CornerAdjustReply::_finish(std::optional<CornerAdjustResult> answer) {
    if (_answered) return;
    _answered = true;
    // Stored before the signal, because the waiting coroutine reads answer() once it resumes.
    _answer = std::move(answer);
    emit answered();
}

NavigatorCornerAdjustLauncher::NavigatorCornerAdjustLauncher(Navigator* navigator) : _navigator(navigator) {}

std::shared_ptr<NavigatorCornerAdjustLauncher> NavigatorCornerAdjustLauncher::forEngine(QQmlEngine* engine) {
    // The QML singleton, not Navigator::create: the engine builds its own instance of the type,
    // and that is the one the window's stack is connected to.
    const int typeId = qmlTypeId("Kavrix.App", 1, 0, "Navigator");
    Navigator* navigator = engine && typeId >= 0 ? engine->singletonInstance<Navigator*>(typeId) : nullptr;
    return navigator ? std::make_shared<NavigatorCornerAdjustLauncher>(navigator) : nullptr;
}

QCoro::Task<std::optional<CornerAdjustResult>> NavigatorCornerAdjustLauncher::open(
    QString imagePath, std::optional<std::vector<double>> paperCorners) {
    QPointer<Navigator> navigator = _navigator;
    if (!navigator || !routePageExists()) co_return std::nullopt;
    auto reply = std::make_unique<CornerAdjustReply>();
    // Connected before open(), so that a page pushed during the call is caught, and disconnected
    // right after, so that later pushes of other pages are not watched.
    const QMetaObject::Connection pushed = QObject::connect(navigator, &Navigator::pushRequested, reply.get(),
                                                            [&reply](QQuickItem* page) { reply->watch(page); });
    navigator->open(kRouteName, {{"imagePath", imagePath},
                                 {"paperCorners", QVariant::fromValue(toPoints(paperCorners))},
                                 {"reply", QVariant::fromValue<QObject*>(reply.get())}});
    QObject::disconnect(pushed);
    if (!reply->isWatching() && !reply->isAnswered()) reply->watch(popupPageOf(navigator, reply.get()));
    // With no page to answer or be destroyed, the wait below would never end.
    if (!reply->isWatching() && !reply->isAnswered()) co_return std::nullopt;
    // The page may answer while open() is still running; awaiting a signal that has already fired
    // would hang.
    if (!reply->isAnswered()) {
        auto answering = qCoro(reply.get(), &CornerAdjustReply::answered);
        co_await answering;
    }
    co_return reply->answer();
}

}  // namespace kavrix
