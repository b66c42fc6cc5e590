#pragma once

#include "mark_sheet_layout.h"
#include "review_rows_model.h"
#include "sheet_result_binding.h"

#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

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
    Q_PROPERTY(QVariantList sectionTabs READ sectionTabs NOTIFY changed)
    Q_PROPERTY(QVariantList filterSegments READ filterSegments NOTIFY changed)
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

    int sectionPosition() const { return m_sectionPosition; }
    void setSectionPosition(int position);
    MarkFilter filter() const { return m_filter; }
    void setFilter(MarkFilter filter);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);

    const MarkSheetLayout& layout() const { return m_layout; }
    bool hasSections() const { return m_layout.hasSections; }
    QVariantList sectionTabs() const;
    QVariantList filterSegments() const;
    QStringList letters() const { return m_layout.letters; }
    QVariant sectionIndex() const;
    QString emptyText() const;
    bool filterExpands() const { return m_availableWidth >= kFilterExpandMinWidth; }
    bool compactRows() const { return m_availableWidth < kCompactRowMaxWidth; }
    ReviewRowsModel* rowsModel() { return &m_rows; }
    const ReviewRowsModel* rowsModel() const { return &m_rows; }

    static QString filterNameOf(MarkFilter filter);

signals:
    void inputsChanged();

protected:
    void refresh() override;

private:
    QString filterName() const { return filterNameOf(m_filter); }
    void setFilterName(const QString& name);

    int m_sectionPosition = 0;
    MarkFilter m_filter = MarkFilter::all;
    double m_availableWidth = kFilterExpandMinWidth;
    MarkSheetLayout m_layout;
    ReviewRowsModel m_rows;
};

} // namespace kavrix
