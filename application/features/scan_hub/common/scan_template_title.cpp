/*
 * Reads the title from the store at each call; empty without a store.
 */
#include "scan_template_title.h"

namespace kavrix {

QString ScanTemplateTitle::text() const {
    return store() ? QString::fromStdString(store()->activeTemplate().templateTitle) : QString();
}

}  // namespace kavrix
