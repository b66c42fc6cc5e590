import QtQuick
import QtTest
import Kavrix.DesignSystem

Item {
    id: root
    width: 400
    height: 100

    Component {
        id: pillComponent
        MicroStatusPill {}
    }

    TestCase {
        name: "MicroStatusPill"
        when: windowShown

        function test_isAsWideAsItsContent() {
            const pill = createTemporaryObject(pillComponent, root, { label: "Hazır", tone: PillTone.Info })
            compare(pill.width, pill.implicitWidth)
            compare(pill.toneColor, Theme.tokens.accent)
        }

        function test_longLabelEndsWithAnEllipsis() {
            const pill = createTemporaryObject(pillComponent, root,
                                               { label: "Çok uzun bir durum açıklaması burada", width: 90 })
            waitForRendering(pill)
            const label = findChild(pill, "pillLabel")
            verify(label.truncated)
            verify(label.width > 0)
        }
    }
}
