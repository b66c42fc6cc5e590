#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QQmlEngine>
#include <QQuickStyle>

Q_IMPORT_QML_PLUGIN(Kavrix_DesignSystemPlugin)

namespace {

// The design-system module lives in the resources of the static plug-in.
class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Basic")); }
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(design_system_qml_tests, Setup)

#include "qml_test_main.moc"
