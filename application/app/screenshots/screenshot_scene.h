#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>

namespace kavrix {

// One picture of `Kavrix --screenshots DIR`: a page (any item; a dialog or sheet opens itself
// from inside it) shown with the demonstration results or with an empty store. A pushed page
// goes on the navigator's stack, as the operator reaches it, so that it shows its back control;
// a scene whose state exists at one window size only names that size.
class ScreenshotScene : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER name NOTIFY sceneChanged)
    Q_PROPERTY(QQmlComponent* page MEMBER page NOTIFY sceneChanged)
    Q_PROPERTY(bool emptyStore MEMBER emptyStore NOTIFY sceneChanged)
    Q_PROPERTY(bool pushed MEMBER pushed NOTIFY sceneChanged)
    // "wide", "narrow"; both when empty.
    Q_PROPERTY(QStringList sizes MEMBER sizes NOTIFY sceneChanged)

public:
    using QObject::QObject;

    QString name;
    QPointer<QQmlComponent> page;
    bool emptyStore = false;
    bool pushed = false;
    QStringList sizes;

signals:
    void sceneChanged();
};

// The root of a feature folder's `*Scenes.qml` file: the screenshot run finds every such file in
// the module and takes all of its scenes, so a screen developer adds pictures by adding a file.
class ScreenshotSceneList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<kavrix::ScreenshotScene> scenes READ scenes)
    Q_CLASSINFO("DefaultProperty", "scenes")

public:
    using QObject::QObject;

    QQmlListProperty<ScreenshotScene> scenes() { return {this, &_scenes}; }
    const QList<ScreenshotScene*>& sceneList() const { return _scenes; }

private:
    QList<ScreenshotScene*> _scenes;
};

}  // namespace kavrix
