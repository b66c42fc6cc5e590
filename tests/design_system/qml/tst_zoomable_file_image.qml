import QtQuick
import QtTest
import Kavrix.DesignSystem

Item {
    id: root
    width: 300
    height: 300

    Component {
        id: viewerComponent
        ZoomableFileImage {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "ZoomableFileImage"
        when: windowShown

        function test_fileThatCannotBeDecodedShowsTheBrokenIcon() {
            const viewer = createTemporaryObject(viewerComponent, root, { path: "/nonexistent/sheet.jpg" })
            tryVerify(() => viewer.broken)
        }

        function test_zoomStaysBetweenItsScales() {
            const viewer = createTemporaryObject(viewerComponent, root,
                                                 { path: "/nonexistent/a.jpg", minimumScale: 0.8, maximumScale: 5 })
            for (let i = 0; i < 40; ++i)
                mouseWheel(viewer, 150, 150, 0, 240)
            compare(viewer.zoom, 5)
            for (let i = 0; i < 40; ++i)
                mouseWheel(viewer, 150, 150, 0, -240)
            compare(viewer.zoom, 0.8)
        }

        function test_aNewPathStartsFittedAgain() {
            const viewer = createTemporaryObject(viewerComponent, root, { path: "/nonexistent/a.jpg" })
            mouseWheel(viewer, 150, 150, 0, 240)
            verify(viewer.zoom > 1)
            viewer.path = "/nonexistent/b.jpg"
            compare(viewer.zoom, 1)
        }
    }
}
