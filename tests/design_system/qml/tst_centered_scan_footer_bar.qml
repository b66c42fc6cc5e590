import QtQuick
import QtTest
import Kavrix.DesignSystem

Item {
    id: root
    width: 420
    height: 120

    Component {
        id: barComponent
        CenteredScanFooterBar {
            width: 420
        }
    }

    SignalSpy { id: selected; signalName: "select" }
    SignalSpy { id: scanned; signalName: "scan" }

    TestCase {
        name: "CenteredScanFooterBar"
        when: windowShown

        function createBar(index) {
            const bar = createTemporaryObject(barComponent, root, { currentIndex: index })
            selected.target = bar
            scanned.target = bar
            selected.clear()
            scanned.clear()
            waitForRendering(bar)
            return bar
        }

        function test_currentIndexSelectsItsTabNotTheScanButton() {
            const bar = createBar(2)
            verify(findChild(bar, "tab2").selected)
            compare(findChild(bar, "tab2").label, "Sonuçlar")
            for (const other of [0, 1, 3])
                verify(!findChild(bar, "tab" + other).selected)
        }

        function test_tapsReportTheirDestination_data() {
            return [
                { tag: "Özet", tab: "tab0", index: 0 },
                { tag: "Sınavlar", tab: "tab1", index: 1 },
                { tag: "Sonuçlar", tab: "tab2", index: 2 },
                { tag: "Ayarlar", tab: "tab3", index: 3 },
            ]
        }

        function test_tapsReportTheirDestination(data) {
            const bar = createBar(0)
            mouseClick(findChild(bar, data.tab))
            compare(selected.count, 1)
            compare(selected.signalArguments[0][0], data.index)
            compare(scanned.count, 0)
        }

        function test_centralButtonScans() {
            const bar = createBar(1)
            mouseClick(findChild(bar, "scanButton"))
            compare(scanned.count, 1)
            compare(selected.count, 0)
        }
    }
}
