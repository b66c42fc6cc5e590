/*
 * Creates each demo's own store, which is destroyed with it.
 */
#include "screen_demo.h"

namespace kavrix {

ScreenDemo::ScreenDemo(QObject* parent) : QObject(parent), _store(std::make_unique<KavrixStore>()) {}

ScreenDemo::~ScreenDemo() = default;

}  // namespace kavrix
