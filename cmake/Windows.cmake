# Settings for every Windows target (the plug-in DLL, the stand-in host, the test
# programs): included by the top-level CMakeLists.txt when cross-compiling for Windows.
enable_language(RC)

# The binutils of the toolchain: dlltool makes the host's import library, objdump reads
# the built DLLs in the tests.
set(TAVRINEL_MINGW_TARGET x86_64-w64-mingw32)
find_program(TAVRINEL_DLLTOOL ${TAVRINEL_MINGW_TARGET}-dlltool REQUIRED)
find_program(TAVRINEL_OBJDUMP ${TAVRINEL_MINGW_TARGET}-objdump REQUIRED)

# The C and C++ runtimes are linked in statically, so that the DLL and the programs need
# no mingw-w64 DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll) beside them.
add_link_options(-static -static-libgcc -static-libstdc++)

# Reproducible builds: two clean builds from the same sources give the same bytes, wherever
# the source and build folders are. No link time stamp, and no build paths in the output.
add_link_options(-Wl,--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

# Every DLL and program in one folder, laid out as in the game folder: Tavrinel.asi beside
# ScriptHookRDR2.dll (here the stand-in), and the programs find the DLLs they need.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
