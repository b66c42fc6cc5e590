/*
 * Follows one store at a time and passes its change signal on, so that the title text is read
 * again.
 */
#include "scan_template_title.h"

namespace kavrix {

void ScanTemplateTitle::setStore(QObject* store)
{
    auto* kavrixStore = qobject_cast<KavrixStore*>(store);
    if (kavrixStore == m_store)
        return;
    // Without this, a store that was replaced but still lives would keep triggering changed().
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = kavrixStore;
    if (m_store)
        connect(m_store, &KavrixStore::changed, this, &ScanTemplateTitle::changed);
    emit changed();
}

QString ScanTemplateTitle::text() const
{
    return m_store ? QString::fromStdString(m_store->activeTemplate().templateTitle) : QString();
}

} // namespace kavrix
