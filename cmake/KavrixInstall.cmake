# Install layout and the Debian package.
#
# Linux: everything that finds its neighbours by the executable's folder lives together in
# lib/kavrix (Kavrix, libApp.so, engine/omr_vision_cli/, samples/); bin/Kavrix is a link to it.
# macOS keeps the bundle layout instead: Contents/MacOS/Kavrix, Contents/Resources/engine/... and
# Contents/Resources/samples, which is where the engine and the samples are looked for.

if(APPLE)
  set(KAVRIX_INSTALL_APP_DIR ".")
  set(KAVRIX_INSTALL_ENGINE_DIR "Kavrix.app/Contents/Resources/engine/omr_vision_cli")
  set(KAVRIX_INSTALL_SAMPLES_DIR "Kavrix.app/Contents/Resources/samples")
  set(KAVRIX_INSTALL_LIB_DIR "Kavrix.app/Contents/Frameworks")
else()
  set(KAVRIX_INSTALL_APP_DIR "${CMAKE_INSTALL_LIBDIR}/kavrix")
  set(KAVRIX_INSTALL_ENGINE_DIR "${KAVRIX_INSTALL_APP_DIR}/engine/omr_vision_cli")
  set(KAVRIX_INSTALL_SAMPLES_DIR "${KAVRIX_INSTALL_APP_DIR}/samples")
  set(KAVRIX_INSTALL_LIB_DIR "${KAVRIX_INSTALL_APP_DIR}")
endif()

# In the macOS build tree the program runs from the bundle too, so the bundle gets the engine and the
# samples where the program looks (Contents/Resources), as the install does.
if(APPLE AND KAVRIX_BUILD_APP)
  add_dependencies(Kavrix omr_vision_cli kavrix_samples)
  add_custom_command(TARGET Kavrix POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${KAVRIX_ENGINE_OUTPUT_DIR}"
            "$<TARGET_BUNDLE_CONTENT_DIR:Kavrix>/Resources/engine/omr_vision_cli"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${KAVRIX_SAMPLES_OUTPUT_DIR}"
            "$<TARGET_BUNDLE_CONTENT_DIR:Kavrix>/Resources/samples"
    VERBATIM)
endif()

if(KAVRIX_BUILD_APP)
  # The App library sits beside the executable on Linux and in Contents/Frameworks in the bundle.
  if(APPLE)
    set_target_properties(Kavrix PROPERTIES INSTALL_RPATH "@executable_path/../Frameworks")
  else()
    set_target_properties(Kavrix PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
  install(TARGETS Kavrix
    RUNTIME DESTINATION "${KAVRIX_INSTALL_APP_DIR}"
    BUNDLE DESTINATION "${KAVRIX_INSTALL_APP_DIR}")
  install(TARGETS App LIBRARY DESTINATION "${KAVRIX_INSTALL_LIB_DIR}")
endif()
install(TARGETS omr_vision_cli RUNTIME DESTINATION "${KAVRIX_INSTALL_ENGINE_DIR}")
install(TARGETS omr_pdf_raster omr_tiff_codec LIBRARY DESTINATION "${KAVRIX_INSTALL_ENGINE_DIR}")
# The sheet images only; the truth files beside them in the build are for the tests.
install(DIRECTORY "${KAVRIX_SAMPLES_OUTPUT_DIR}/" DESTINATION "${KAVRIX_INSTALL_SAMPLES_DIR}" OPTIONAL
  FILES_MATCHING PATTERN "*.jpg" PATTERN "*.png")

if(NOT APPLE)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"../${KAVRIX_INSTALL_APP_DIR}/Kavrix\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Kavrix\" SYMBOLIC)")
  install(FILES "${CMAKE_SOURCE_DIR}/host/linux/kavrix.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" OPTIONAL)
  install(FILES "${CMAKE_SOURCE_DIR}/assets/images/kavrix-logo.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps" RENAME kavrix.png OPTIONAL)
endif()

set(CPACK_PACKAGE_NAME "kavrix")
set(CPACK_PACKAGE_VENDOR "Kavrix")
set(CPACK_PACKAGE_CONTACT "Kavrix <destek@kavrix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Optik form okuma: tarama ve fotoğraftan cevap kağıdı okuyucu")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The build keeps its debug information; the package does not need it (most of its size).
set(CPACK_STRIP_FILES ON)
# QML modules and fonts are loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtquick-templates, qml6-module-qtqml-workerscript, qml6-module-qtquick-shapes, qml6-module-qtquick-dialogs, fonts-noto-core | fonts-dejavu-core")
include(CPack)
