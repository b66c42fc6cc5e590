import QtQuick
import QtTest
import Kavrix.DesignSystem
import Kavrix.Test

Item {
    id: root
    width: 800
    height: 200

    Component {
        id: controlComponent
        KavrixPillSegmentedControl {
            segments: [
                TestOptions.make(0, "Tümü", true),
                TestOptions.make(1, "Sekonic", true),
                TestOptions.make(2, "KTT", false)
            ]
        }
    }

    SignalSpy {
        id: chosen
        signalName: "valueChosen"
    }

    TestCase {
        name: "PillSegmentedControl"
        when: windowShown

        function createControl(value) {
            const control = createTemporaryObject(controlComponent, root, { value: value })
            chosen.target = control
            chosen.clear()
            return control
        }

        function segment(control, index) {
            return findChild(control, "segment" + index)
        }

        function test_tapRules_data() {
            return [
                { tag: "unselected enabled segment", value: 0, tap: 1, chosen: [1] },
                { tag: "selected segment", value: 0, tap: 0, chosen: [] },
                { tag: "disabled segment", value: 0, tap: 2, chosen: [] },
                { tag: "disabled segment that is selected", value: 2, tap: 2, chosen: [] },
                { tag: "no segment selected", value: 7, tap: 0, chosen: [0] },
            ]
        }

        function test_tapRules(data) {
            const control = createControl(data.value)
            waitForRendering(control)
            mouseClick(segment(control, data.tap))
            compare(chosen.count, data.chosen.length)
            for (let i = 0; i < data.chosen.length; ++i)
                compare(chosen.signalArguments[i][0], data.chosen[i])
        }

        function test_valueMatchingNoSegmentSelectsNone() {
            const control = createControl(7)
            for (let i = 0; i < 3; ++i)
                verify(!segment(control, i).selected)
        }

        function test_disabledColourWinsOnTheSelectedSegment() {
            const control = createControl(2)
            const disabled = segment(control, 2)
            verify(disabled.selected)
            compare(disabled.contentColor, Theme.segmentContentColor(Theme.tokens, Theme.dark, false, true))
            verify(disabled.contentColor !== Theme.tokens.primary)
        }

        function test_notExpandedIsOnlyAsWideAsItsSegments() {
            const control = createControl(0)
            verify(control.width < root.width / 2)
            compare(control.width, control.implicitWidth)
        }
    }
}
