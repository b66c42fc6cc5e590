/*
 * Keeps the chosen tab and the window width, and works out the layout from that width at each
 * read, so layoutChanged alone refreshes width, size and desktop flag.
 */
#include "shell_view_model.h"

#include <QThread>

#include "kavrix_version.h"
#include "responsive_breakpoints.h"

namespace kavrix {

ShellViewModel::ShellViewModel(QObject* parent) : QObject(parent) {}

void ShellViewModel::selectTab(int tab) {
    // With four tabs, 3 is the last index accepted; choosing the current tab again emits nothing.
    if (tab < 0 || tab >= kTabCount || tab == _currentTab) return;
    _currentTab = tab;
    emit currentTabChanged();
}

void ShellViewModel::setWindowWidth(double width) {
    if (width == _windowWidth) return;
    _windowWidth = width;
    emit layoutChanged();
}

bool ShellViewModel::desktop() const { return layoutSize() == KavrixLayoutSize::Desktop; }

int ShellViewModel::layoutSize() const { return ResponsiveBreakpoints::sizeFor(_windowWidth); }

QString ShellViewModel::processorCountText() { return QStringLiteral("%1 çekirdek").arg(QThread::idealThreadCount()); }

QString ShellViewModel::versionText() { return QString::fromLatin1(kVersionText); }

}  // namespace kavrix
