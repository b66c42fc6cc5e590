/*
 * Keeps the last answer of a probe and derives the label and the tone from it, so all three
 * properties change under one signal.
 */
#include "engine_status.h"

#include "pill_tone.h"
#include "sources/vision_engine_resolver.h"

namespace kavrix {

EngineStatus::EngineStatus(QObject* parent) : EngineStatus(&EngineStatus::engineResolves, parent) {}

EngineStatus::EngineStatus(Probe probe, QObject* parent) : QObject(parent), _probe(std::move(probe)) {
    // Runs without a signal, since nothing can be connected yet. An empty probe would throw
    // std::bad_function_call here.
    _available = _probe();
}

QString EngineStatus::label() const { return _available ? QStringLiteral("Motor hazır") : QStringLiteral("Motor yok"); }

int EngineStatus::tone() const { return _available ? PillTone::Ok : PillTone::Warn; }

void EngineStatus::refresh() {
    const bool now = _probe();
    if (now == _available) return;
    _available = now;
    emit availableChanged();
}

bool EngineStatus::engineResolves() { return VisionEngineResolver::resolve().has_value(); }

}  // namespace kavrix
