# Every library the build needs, found once up front. A missing one stops the configuration with the
# Debian package that brings it (scripts/install-deps installs them all), instead of a folder's
# targets and tests quietly dropping out of the build.
#
# The folders only link the targets found here (imported targets of this top folder are seen below it).

# kavrix_require(<Package> DEBIAN <debian-package> [find_package arguments...])
macro(kavrix_require package)
  cmake_parse_arguments(_kavrix_require "" "DEBIAN" "" ${ARGN})
  find_package(${package} ${_kavrix_require_UNPARSED_ARGUMENTS} QUIET)
  if(NOT ${package}_FOUND)
    message(FATAL_ERROR "${package} was not found: install the Debian package ${_kavrix_require_DEBIAN} "
                        "(bash scripts/install-deps installs everything Kavrix needs).")
  endif()
endmacro()

# kavrix_require_pkg_config(<prefix> DEBIAN <debian-packages> MODULES <pkg-config modules...>)
macro(kavrix_require_pkg_config prefix)
  cmake_parse_arguments(_kavrix_pkg "" "" "DEBIAN;MODULES" ${ARGN})
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${_kavrix_pkg_MODULES})
  if(NOT ${prefix}_FOUND)
    list(JOIN _kavrix_pkg_DEBIAN " " _kavrix_pkg_debian)
    message(FATAL_ERROR "pkg-config found not all of ${_kavrix_pkg_MODULES}: install the Debian packages "
                        "${_kavrix_pkg_debian} (bash scripts/install-deps installs everything Kavrix needs).")
  endif()
endmacro()

# kavrix_require_header(<variable> <header> DEBIAN <debian-package>)
macro(kavrix_require_header variable header)
  cmake_parse_arguments(_kavrix_header "" "DEBIAN" "" ${ARGN})
  find_path(${variable} ${header} PATH_SUFFIXES stb)
  if(NOT ${variable})
    message(FATAL_ERROR "${header} was not found: install the Debian package ${_kavrix_header_DEBIAN} "
                        "(bash scripts/install-deps installs everything Kavrix needs).")
  endif()
endmacro()

# The plain C++ layers and the engine.
find_program(PKG_CONFIG_EXECUTABLE pkg-config)
if(NOT PKG_CONFIG_EXECUTABLE)
  message(FATAL_ERROR "pkg-config was not found: install the Debian package pkg-config.")
endif()
find_package(PkgConfig REQUIRED)
kavrix_require(OpenCV DEBIAN libopencv-dev 4 COMPONENTS core imgproc calib3d)
kavrix_require(ZXing DEBIAN libzxing-dev)
kavrix_require(nlohmann_json DEBIAN nlohmann-json3-dev 3)
kavrix_require(TIFF DEBIAN libtiff-dev)
kavrix_require_pkg_config(KAVRIX_IMAGE_CODECS
  DEBIAN libturbojpeg0-dev libspng-dev libwebp-dev libexif-dev
  MODULES libturbojpeg spng libwebp libwebpdemux libexif)
kavrix_require_pkg_config(KAVRIX_TIFF DEBIAN libtiff-dev MODULES libtiff-4)
kavrix_require_pkg_config(KAVRIX_POPPLER DEBIAN libpoppler-cpp-dev MODULES poppler-cpp)
kavrix_require_header(STB_IMAGE_INCLUDE_DIR stb_image.h DEBIAN libstb-dev)

# The Qt layers and the desktop application.
if(KAVRIX_BUILD_APP)
  kavrix_require(Qt6 DEBIAN "qt6-base-dev qt6-declarative-dev" 6.4
    COMPONENTS Core Gui Qml Quick QuickControls2 Concurrent Network Test QuickTest)
  kavrix_require(QCoro6 DEBIAN qcoro-qt6-dev COMPONENTS Core Qml Quick)
  kavrix_require(CURL DEBIAN libcurl4-openssl-dev)
  kavrix_require(SQLite3 DEBIAN libsqlite3-dev)
  kavrix_require(Qt6Keychain DEBIAN qtkeychain-qt6-dev)
endif()

if(KAVRIX_BUILD_TESTS)
  kavrix_require(GTest DEBIAN "libgtest-dev libgmock-dev")
  kavrix_require_pkg_config(CPP_HTTPLIB DEBIAN libcpp-httplib-dev MODULES cpp-httplib)
  kavrix_require_pkg_config(KAVRIX_TEST_IMAGE_WRITERS DEBIAN "libwebp-dev libspng-dev libtiff-dev zlib1g-dev"
    MODULES libwebp libwebpmux spng libtiff-4 zlib)
  kavrix_require_header(STB_IMAGE_WRITE_INCLUDE_DIR stb_image_write.h DEBIAN libstb-dev)
endif()

if(KAVRIX_BUILD_BENCH)
  kavrix_require(benchmark DEBIAN libbenchmark-dev)
  # Only the imaging benchmark links imgcodecs, to compare against cv::imdecode; the engine never does.
  kavrix_require(OpenCV DEBIAN libopencv-dev 4 COMPONENTS core imgproc imgcodecs)
endif()
