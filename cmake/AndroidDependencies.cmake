# The libraries of the Android build, from source in android/third_party
# (android/fetch_third_party.sh puts them there), under the target names the
# desktop build gets from pkg-config and CMake's own modules, so engine/ and
# game/ build unchanged. SDL2 is a shared library (SDL's activity loads it);
# everything else is linked into the game's library.
set(vz_third_party ${CMAKE_SOURCE_DIR}/android/third_party)
foreach(dir SDL SDL_mixer SDL_ttf curl mbedtls libpng libjpeg-turbo pugixml rapidjson)
  if(NOT EXISTS ${vz_third_party}/${dir}/CMakeLists.txt)
    message(FATAL_ERROR "android/third_party/${dir} is missing: run android/fetch_third_party.sh")
  endif()
endforeach()

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)  # the NDK's

# An interface target under the desktop's name that links the real one.
function(vz_provide name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)

# Every shared library is linked for 16 KB pages (it then loads on devices
# with 4 KB pages too); the store refuses libraries aligned for 4 KB only.
set(VZ_ANDROID_PAGE_SIZE 16384)
add_link_options("LINKER:-z,max-page-size=${VZ_ANDROID_PAGE_SIZE}"
                 "LINKER:-z,common-page-size=${VZ_ANDROID_PAGE_SIZE}")

# SDL2: shared, with its Android activity's native side. HIDAPI stays on:
# SDL's Java activity always creates its HIDDeviceManager, whose constructor
# calls into this native side (without it, UnsatisfiedLinkError at start-up).
# Game controllers through HIDAPI are not used.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_HIDAPI ON CACHE BOOL "" FORCE)
set(SDL_HIDAPI_JOYSTICK OFF CACHE BOOL "" FORCE)
set(SDL_HIDAPI_LIBUSB OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${vz_third_party}/SDL ${CMAKE_BINARY_DIR}/third_party/SDL)

# SDL2_mixer: MP3 through its built-in decoder (minimp3), nothing else.
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(codec CMD FLAC GME MOD MIDI OPUS VORBIS WAVPACK)
  set(SDL2MIXER_${codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_MP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MINIMP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MPG123 OFF CACHE BOOL "" FORCE)
add_subdirectory(${vz_third_party}/SDL_mixer ${CMAKE_BINARY_DIR}/third_party/SDL_mixer)

# SDL2_ttf: its own FreeType (fetched with the submodules).
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
add_subdirectory(${vz_third_party}/SDL_ttf ${CMAKE_BINARY_DIR}/third_party/SDL_ttf)

# mbedTLS for curl; the system's CA certificates verify the peers.
set(ENABLE_PROGRAMS OFF CACHE BOOL "" FORCE)
set(ENABLE_TESTING OFF CACHE BOOL "" FORCE)
add_subdirectory(${vz_third_party}/mbedtls ${CMAKE_BINARY_DIR}/third_party/mbedtls)
set(MBEDTLS_INCLUDE_DIRS ${vz_third_party}/mbedtls/include CACHE PATH "" FORCE)
set(MBEDTLS_LIBRARY mbedtls CACHE STRING "" FORCE)
set(MBEDX509_LIBRARY mbedx509 CACHE STRING "" FORCE)
set(MBEDCRYPTO_LIBRARY mbedcrypto CACHE STRING "" FORCE)

# curl: HTTP and HTTPS only.
set(CURL_USE_MBEDTLS ON CACHE BOOL "" FORCE)
set(CURL_USE_OPENSSL OFF CACHE BOOL "" FORCE)
set(CURL_USE_LIBPSL OFF CACHE BOOL "" FORCE)
set(CURL_USE_LIBSSH2 OFF CACHE BOOL "" FORCE)
set(CURL_DISABLE_LDAP ON CACHE BOOL "" FORCE)
set(HTTP_ONLY ON CACHE BOOL "" FORCE)
set(BUILD_CURL_EXE OFF CACHE BOOL "" FORCE)
set(BUILD_LIBCURL_DOCS OFF CACHE BOOL "" FORCE)
set(CURL_CA_BUNDLE "none" CACHE STRING "" FORCE)
set(CURL_CA_PATH "/system/etc/security/cacerts" CACHE STRING "" FORCE)
add_subdirectory(${vz_third_party}/curl ${CMAKE_BINARY_DIR}/third_party/curl)

# libpng (static, no tools).
set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_STATIC ON CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_TOOLS OFF CACHE BOOL "" FORCE)
add_subdirectory(${vz_third_party}/libpng ${CMAKE_BINARY_DIR}/third_party/libpng)
target_include_directories(png_static INTERFACE ${vz_third_party}/libpng
                                                 ${CMAKE_BINARY_DIR}/third_party/libpng)

# libjpeg-turbo builds as a project of its own. It gets the whole toolchain
# this build was given: Gradle hands CMake its build program (ninja) and the
# NDK's settings on the command line, not on PATH, and a sub-project that
# misses one of them fails to configure or builds for the wrong target.
include(ExternalProject)
set(vz_jpeg ${CMAKE_BINARY_DIR}/third_party/jpeg-install)
set(vz_forwarded_toolchain)
foreach(var CMAKE_TOOLCHAIN_FILE CMAKE_MAKE_PROGRAM CMAKE_C_COMPILER CMAKE_CXX_COMPILER
            CMAKE_ASM_COMPILER CMAKE_AR CMAKE_RANLIB CMAKE_STRIP CMAKE_SYSROOT
            CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
            CMAKE_SYSTEM_NAME CMAKE_SYSTEM_VERSION CMAKE_ANDROID_ARCH_ABI CMAKE_ANDROID_NDK
            ANDROID_ABI ANDROID_PLATFORM ANDROID_NDK ANDROID_STL ANDROID_ARM_NEON
            ANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES CMAKE_C_FLAGS CMAKE_SHARED_LINKER_FLAGS)
  if(DEFINED ${var} AND NOT "${${var}}" STREQUAL "")
    list(APPEND vz_forwarded_toolchain "-D${var}:STRING=${${var}}")
  endif()
endforeach()
ExternalProject_Add(vz_jpeg_build
  SOURCE_DIR ${vz_third_party}/libjpeg-turbo
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_CACHE_ARGS ${vz_forwarded_toolchain}
                   -DCMAKE_BUILD_TYPE:STRING=Release
                   -DENABLE_SHARED:BOOL=OFF -DENABLE_STATIC:BOOL=ON -DWITH_TURBOJPEG:BOOL=OFF
                   -DCMAKE_POSITION_INDEPENDENT_CODE:BOOL=ON
                   -DCMAKE_INSTALL_PREFIX:PATH=${vz_jpeg} -DCMAKE_INSTALL_LIBDIR:STRING=lib
  BUILD_BYPRODUCTS ${vz_jpeg}/lib/libjpeg.a)
file(MAKE_DIRECTORY ${vz_jpeg}/include)
add_library(vz_jpeg STATIC IMPORTED GLOBAL)
set_target_properties(vz_jpeg PROPERTIES IMPORTED_LOCATION ${vz_jpeg}/lib/libjpeg.a
                                         INTERFACE_INCLUDE_DIRECTORIES ${vz_jpeg}/include)
add_dependencies(vz_jpeg vz_jpeg_build)

set(PUGIXML_NO_EXCEPTIONS OFF CACHE BOOL "" FORCE)
add_subdirectory(${vz_third_party}/pugixml ${CMAKE_BINARY_DIR}/third_party/pugixml)

add_library(vz_rapidjson INTERFACE)
target_include_directories(vz_rapidjson INTERFACE ${vz_third_party}/rapidjson/include)

vz_provide(PkgConfig::SDL2 SDL2::SDL2)
vz_provide(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer-static)
vz_provide(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static)
vz_provide(PkgConfig::GLES2 GLESv2 EGL android log)
vz_provide(PkgConfig::CURL CURL::libcurl)
vz_provide(PkgConfig::PUGIXML pugixml::pugixml)
vz_provide(PkgConfig::RAPIDJSON vz_rapidjson)
vz_provide(PNG::PNG png_static ZLIB::ZLIB)
vz_provide(JPEG::JPEG vz_jpeg)
