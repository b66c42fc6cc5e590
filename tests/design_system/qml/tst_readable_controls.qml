import QtQuick
import QtTest
import Kavrix.DesignSystem

// The controls draw their texts and icons with the readable variants, in both themes: a control
// that went back to the plain token (white on the light cyan fill, the amber pill) fails here.
Item {
    id: root
    width: 400
    height: 200

    Component {
        id: filledComponent
        KavrixFilledButton { text: "Galeri" }
    }
    Component {
        id: outlinedComponent
        KavrixOutlinedButton { text: "Köşeler (Manuel)" }
    }
    Component {
        id: textButtonComponent
        KavrixTextButton { text: "Form Tanımla" }
    }
    Component {
        id: pillComponent
        MicroStatusPill { label: "Şüpheli" }
    }

    TestCase {
        name: "ReadableControls"
        when: windowShown

        readonly property real minimumContrast: 4.5

        function luminance(color) {
            const channel = (c) => c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
            return 0.2126 * channel(color.r) + 0.7152 * channel(color.g) + 0.0722 * channel(color.b)
        }

        function contrast(a, b) {
            const la = luminance(a)
            const lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }

        function useTheme(mode) {
            Theme.mode = mode
            Theme.finishTransition()
        }

        function cleanup() {
            useTheme(Theme.Light)
        }

        function tones() {
            return [["primary", Theme.tokens.primary], ["accent", Theme.tokens.accent],
                    ["success", Theme.tokens.success], ["warning", Theme.tokens.warning]]
        }

        function init_data() {
            return [{ tag: "light", mode: Theme.Light }, { tag: "dark", mode: Theme.Dark }]
        }

        function test_whiteOnEveryFill(data) {
            useTheme(data.mode)
            for (const [name, tone] of tones()) {
                const button = createTemporaryObject(filledComponent, root, { fillColor: tone })
                const ratio = contrast(button.contentItem.color, button.background.color)
                verify(ratio >= minimumContrast, name + " fill: " + ratio.toFixed(2))
            }
        }

        function test_wordsInATokenOnTheSurface(data) {
            useTheme(data.mode)
            for (const component of [outlinedComponent, textButtonComponent]) {
                for (const [name, tone] of tones()) {
                    const button = createTemporaryObject(component, root, { contentColor: tone })
                    const ratio = contrast(button.contentItem.color, Theme.tokens.surface)
                    verify(ratio >= minimumContrast, name + " on the surface: " + ratio.toFixed(2))
                }
            }
        }

        function test_everyPillReadsOnItsTint(data) {
            useTheme(data.mode)
            for (const tone of [PillTone.Ok, PillTone.Warn, PillTone.Info]) {
                const pill = createTemporaryObject(pillComponent, root, { tone: tone })
                const label = findChild(pill, "pillLabel")
                const tint = Theme.mix(Theme.tokens.surface, pill.toneColor, 0.12)
                const ratio = contrast(label.color, tint)
                verify(ratio >= minimumContrast, "tone " + tone + ": " + ratio.toFixed(2))
            }
        }
    }
}
