#pragma once

#include "journey_steps.h"
#include "journey_test.h"

#include <QQuickItem>
#include <QString>
#include <QStringList>

namespace kavrix::testing {

// The steps of defining a foreign form through the window, shared by the journeys on generated
// sheets and on real ones: the exam, "Form Tanımla" on its card, saving, and the folder read.
class FormDefinitionSteps : public JourneyTest {
protected:
    // The exam of the form, made the active one: every key answer A, so that only the reading counts.
    void createExam(const QString& title, int questions) {
        selectTab(*_app, 1);
        _app->click(QStringLiteral("newKeyButton"));
        _app->replaceText(QStringLiteral("titleField"), title);
        _app->replaceText(QStringLiteral("keyField"), QStringLiteral("A").repeated(questions));
        _app->click(QStringLiteral("saveButton"));
        ASSERT_TRUE(_app->waitShown(title));
    }

    // "Form Tanımla" on the new exam's card, the image picked: waits for the proposed grids.
    void learnFrom(const QString& image) {
        _app->click(QStringLiteral("templateCard0/defineFormButton"));
        ASSERT_NE(_app->waitFor(QStringLiteral("learnButton")), nullptr);
        _app->click(QStringLiteral("learnButton"));
        chooseInDialog(image);
        ASSERT_NE(_app->waitFor(QStringLiteral("gridRow1"), 60000), nullptr)
            << _app->shownTexts().join('|').toStdString();
    }

    // "Kaydet", the message and the card's mark.
    void saveLayout() {
        _app->click(QStringLiteral("saveLayoutButton"));
        ASSERT_TRUE(_app->waitShown(QStringLiteral("Form düzeni kaydedildi ✓")));
        ASSERT_TRUE(_app->waitUntil([&] {
            return _app->shownTexts(_app->find(QStringLiteral("templateCard0")))
                .contains(QStringLiteral("Form düzeni ✓"));
        }));
    }

    // The scan hub's folder read of the active exam, until the run has finished.
    void readFolder(const QString& folder, int timeoutMs) {
        openScanHub(*_app);
        _app->click(QStringLiteral("scanHubFolder"));
        _app->click(QStringLiteral("pickFolderButton"));
        chooseInDialog(folder);
        ASSERT_TRUE(_app->waitShown(QStringLiteral("Tamamlandı ✓"), timeoutMs))
            << _app->shownTexts().join('|').toStdString();
    }

    // Types the path into the application's own dialog and takes it.
    void chooseInDialog(const QString& path) {
        ASSERT_NE(_app->waitFor(QStringLiteral("fileDialog/fileNameField")), nullptr);
        _app->replaceText(QStringLiteral("fileDialog/fileNameField"), path);
        _app->key(Qt::Key_Return);
        ASSERT_TRUE(_app->waitGone(QStringLiteral("fileDialog")));
    }

    // One grid's row, the list scrolled (with the wheel) until the whole row is in view.
    QQuickItem* showRow(int index) {
        QQuickItem* list = _app->find(QStringLiteral("gridList"));
        QQuickItem* row = list ? itemNamed(list, QStringLiteral("gridRow%1").arg(index)) : nullptr;
        if (!row) return nullptr;
        const auto inView = [&] {
            const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
            return shown.contains(row->mapRectToScene(QRectF(0, 0, row->width(), row->height())));
        };
        const bool below = row->mapToItem(list, QPointF(0, 0)).y() > 0;
        for (int turn = 0; turn < kMostWheelTurns && !inView(); ++turn) {
            _app->wheel(list, below ? -1 : 1);
            _app->waitUntil([&] { return !list->property("moving").toBool(); });
        }
        return row;
    }

    QStringList rowTexts(int index) {
        QQuickItem* row = showRow(index);
        return row ? _app->shownTexts(row) : QStringList();
    }

    // What is wrong with the frames' labels over the sheet: a label wider than its frame, one over
    // another, or a text cut.
    QStringList labelFaults() {
        QStringList faults;
        std::vector<std::pair<QRectF, QRectF>> drawn;
        for (int i = 0; QQuickItem* frame = _app->find(QStringLiteral("gridFrame%1").arg(i)); ++i) {
            QQuickItem* label = itemNamed(frame, QStringLiteral("gridLabel"));
            if (!label) {
                faults << QStringLiteral("frame %1 has no label").arg(i);
                continue;
            }
            const QRectF frameRect = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
            const QRectF labelRect = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            if (labelRect.left() < frameRect.left() - 0.5 || labelRect.right() > frameRect.right() + 0.5)
                faults << QStringLiteral("label %1 is wider than its frame").arg(i);
            for (std::size_t j = 0; j < drawn.size(); ++j)
                if (drawn[j].second.intersects(labelRect))
                    faults << QStringLiteral("labels %1 and %2 overlap").arg(j).arg(i);
            drawn.emplace_back(frameRect, labelRect);
            for (const QString& cut : _app->cutTexts({}, label))
                faults << QStringLiteral("label %1 cut: %2").arg(i).arg(cut);
        }
        return faults;
    }

private:
    static constexpr int kMostWheelTurns = 40;

    // Whether shown in the window or not (scrolled out of it).
    static QQuickItem* itemNamed(QQuickItem* within, const QString& name) {
        for (QQuickItem* child : within->childItems()) {
            if (child->objectName() == name) return child;
            if (QQuickItem* found = itemNamed(child, name)) return found;
        }
        return nullptr;
    }
};

}  // namespace kavrix::testing
