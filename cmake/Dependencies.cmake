# Every third-party dependency is found here once, so a library folder only
# names the targets it links.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport StateMachine Svg Test LinguistTools)
qt_standard_project_setup()

find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
find_package(Protobuf 3.21 REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS date_time regex)
find_package(Threads REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(ACE REQUIRED IMPORTED_TARGET ACE)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)

if(BUILD_TESTING)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
