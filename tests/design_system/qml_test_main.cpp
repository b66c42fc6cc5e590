#include "kavrix_option.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QQmlEngine>
#include <QQuickStyle>

Q_IMPORT_QML_PLUGIN(Kavrix_DesignSystemPlugin)

namespace {

// Builds the typed options a view-model hands to a control, for the tests' own segments.
class TestOptions : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE kavrix::KavrixOption make(const QVariant& value, const QString& label, bool enabled) const {
        kavrix::KavrixOption option;
        option.value = value;
        option.label = label;
        option.enabled = enabled;
        return option;
    }
};

// The design-system module lives in the resources of the static plug-in.
class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Basic")); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        qmlRegisterSingletonInstance("Kavrix.Test", 1, 0, "TestOptions", &_options);
    }

private:
    TestOptions _options;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(design_system_qml_tests, Setup)

#include "qml_test_main.moc"
