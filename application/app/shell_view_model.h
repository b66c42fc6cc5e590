#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace kavrix {

// The shell's rules: which tab is shown (kept here, not in the store, so it survives every store
// notification), which layout the window width asks for, and the processor count text.
class ShellViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentTab READ currentTab WRITE selectTab NOTIFY currentTabChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool desktop READ desktop NOTIFY layoutChanged)
    Q_PROPERTY(int layoutSize READ layoutSize NOTIFY layoutChanged)
    Q_PROPERTY(QString processorCountText READ processorCountText CONSTANT)
    Q_PROPERTY(QString speedText READ speedText CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

public:
    enum Tab { Home = 0, Exams = 1, Results = 2, Settings = 3 };
    Q_ENUM(Tab)
    static constexpr int kTabCount = 4;

    explicit ShellViewModel(QObject* parent = nullptr);

    int currentTab() const { return _currentTab; }
    // An index outside the four tabs is ignored. Invokable: the sidebar and the footer call it.
    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void openResults() { selectTab(Results); }

    double windowWidth() const { return _windowWidth; }
    void setWindowWidth(double width);
    bool desktop() const;
    int layoutSize() const;

    static QString processorCountText();
    static QString speedText() { return QStringLiteral("<30 ms"); }
    static QString versionText();

signals:
    void currentTabChanged();
    void layoutChanged();

private:
    int _currentTab = Home;
    double _windowWidth = 0;
};

}  // namespace kavrix
