#pragma once

#include <QGuiApplication>

namespace kavrix::corpus {

// The form printer needs fonts, hence one QGuiApplication for the whole test binary.
inline void ensureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "corpus_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

}  // namespace kavrix::corpus
