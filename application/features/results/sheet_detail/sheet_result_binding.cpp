/*
 * Ties a view-model to one store and one result id: a change of either, or the store's own signal,
 * ends in refresh(), after which readers look the result up again.
 */
#include "sheet_result_binding.h"

namespace kavrix {

SheetResultBinding::SheetResultBinding(QObject* parent)
    : QObject(parent)
{
}

void SheetResultBinding::setStore(KavrixStore* store)
{
    if (store == m_store)
        return;
    // Otherwise the store left behind would still trigger refresh() here.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &KavrixStore::changed, this, [this] { refresh(); });
    emit storeChanged();
    refresh();
}

void SheetResultBinding::setResultId(const QString& resultId)
{
    if (resultId == m_resultId)
        return;
    m_resultId = resultId;
    emit resultIdChanged();
    refresh();
}

SheetResultPtr SheetResultBinding::result() const
{
    return m_store ? m_store->resultById(m_resultId) : nullptr;
}

void SheetResultBinding::refresh()
{
    emit changed();
}

} // namespace kavrix
