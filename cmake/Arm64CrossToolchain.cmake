# Cross-compiling for 64-bit ARM Linux with Debian's cross toolchain and
# arm64 libraries (multiarch, /usr/lib/aarch64-linux-gnu); programs run under
# qemu-user. tools/arm64_check.sh uses it, so the native sources build
# warning-free for the phones' architecture and the tests run on it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/usr/aarch64-linux-gnu)
# Programs (javac, python) are the build machine's; libraries and headers
# the target's, found through the multiarch folders.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
