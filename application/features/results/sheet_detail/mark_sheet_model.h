#pragma once

#include "kavrix_option.h"
#include "mark_sheet_layout.h"
#include "review_rows_model.h"
#include "sheet_result_binding.h"

#include <QtQml/qqmlregistration.h>
#include <QVariant>
#include <QVariantList>

namespace kavrix {

// The "İşaret Formu" tab: the rows of the shown section (or of the whole sheet), the section
// tabs, the five filters with their counts and the empty text. The section position and the
// filter belong to the detail screen and come in as properties.
class MarkSheetModel : public SheetResultBinding {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int sectionPosition READ sectionPosition WRITE setSectionPosition NOTIFY inputsChanged)
    Q_PROPERTY(QString filter READ filterName WRITE setFilterName NOTIFY inputsChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY inputsChanged)
    Q_PROPERTY(bool hasSections READ hasSections NOTIFY changed)
    Q_PROPERTY(QList<kavrix::KavrixOption> sectionTabs READ sectionTabs NOTIFY changed)
    Q_PROPERTY(QList<kavrix::KavrixOption> filterSegments READ filterSegments NOTIFY changed)
    Q_PROPERTY(QStringList letters READ letters NOTIFY changed)
    // The shown section's own sectionIndex, or null without sections.
    Q_PROPERTY(QVariant sectionIndex READ sectionIndex NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool filterExpands READ filterExpands NOTIFY inputsChanged)
    Q_PROPERTY(bool compactRows READ compactRows NOTIFY inputsChanged)
    Q_PROPERTY(kavrix::ReviewRowsModel* rows READ rowsModel CONSTANT)

public:
    // The filter control fills the width from this width on; below it, it scrolls.
    static constexpr double kFilterExpandMinWidth = 460;
    // Rows below this width use the compact bubbles.
    static constexpr double kCompactRowMaxWidth = 380;

    explicit MarkSheetModel(QObject* parent = nullptr);

    int sectionPosition() const { return _sectionPosition; }
    void setSectionPosition(int position);
    MarkFilter filter() const { return _filter; }
    void setFilter(MarkFilter filter);
    double availableWidth() const { return _availableWidth; }
    void setAvailableWidth(double width);

    const MarkSheetLayout& layout() const { return _layout; }
    bool hasSections() const { return _layout.hasSections; }
    KavrixOptions sectionTabs() const;
    KavrixOptions filterSegments() const;
    QStringList letters() const { return _layout.letters; }
    QVariant sectionIndex() const;
    QString emptyText() const;
    bool filterExpands() const { return _availableWidth >= kFilterExpandMinWidth; }
    bool compactRows() const { return _availableWidth < kCompactRowMaxWidth; }
    ReviewRowsModel* rowsModel() { return &_rows; }
    const ReviewRowsModel* rowsModel() const { return &_rows; }

    static QString filterNameOf(MarkFilter filter);

signals:
    void inputsChanged();

protected:
    void refresh() override;

private:
    QString filterName() const { return filterNameOf(_filter); }
    void setFilterName(const QString& name);

    int _sectionPosition = 0;
    MarkFilter _filter = MarkFilter::all;
    double _availableWidth = kFilterExpandMinWidth;
    MarkSheetLayout _layout;
    ReviewRowsModel _rows;
};

}  // namespace kavrix
