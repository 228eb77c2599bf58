# The player's release (Windows builds): Tavrinel-<version>-win64.zip in dist/ of the build
# folder, and beside it Tavrinel-<version>-win64.zip.sha256, its SHA-256 checksum in the
# form `sha256sum -c` reads. Included by the top-level CMakeLists.txt after every target.
#
# Text files go in with Windows line ends. The archive's entries get a fixed time and mode,
# so that the same files give the same archive.
find_program(TAVRINEL_ZIP zip REQUIRED)
set(DIST_NAME Tavrinel-${PROJECT_VERSION}-win64)
set(DIST_FOLDER ${PROJECT_BINARY_DIR}/dist)
set(DIST_STAGE ${DIST_FOLDER}/${DIST_NAME})
set(DIST_ZIP ${DIST_FOLDER}/${DIST_NAME}.zip)
set(DIST_CHECKSUM ${DIST_ZIP}.sha256)

# The texts, under the names a player sees in the archive.
set(DIST_TEXT_FOLDER ${PROJECT_BINARY_DIR}/dist-texts)
configure_file(${PROJECT_SOURCE_DIR}/docs/players-guide.txt
               ${DIST_TEXT_FOLDER}/Tavrinel-ReadMe.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${DIST_TEXT_FOLDER}/LICENSE.txt
               @ONLY NEWLINE_STYLE CRLF)
# The players' changelog, in their words (CHANGELOG.md is the developers').
configure_file(${PROJECT_SOURCE_DIR}/docs/players-changelog.txt
               ${DIST_TEXT_FOLDER}/CHANGELOG.txt @ONLY NEWLINE_STYLE CRLF)

# The player's tool for Linux and the Steam Deck, tavrinel-check (x86-64): a build of its own
# with the build machine's compiler (no toolchain file), in linux-check/ of this build folder,
# linked to need only the C library (see TAVRINEL_LINUX_CHECKER in the top CMakeLists.txt).
include(ExternalProject)
set(LINUX_CHECK_BUILD ${PROJECT_BINARY_DIR}/linux-check)
set(LINUX_CHECK ${LINUX_CHECK_BUILD}/check/tavrinel-check)
ExternalProject_Add(linux_checker
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${LINUX_CHECK_BUILD}
    PREFIX ${PROJECT_BINARY_DIR}/linux-check-steps
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTAVRINEL_LINUX_CHECKER=ON
               -DTAVRINEL_WERROR=${TAVRINEL_WERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${LINUX_CHECK_BUILD} --target tavrinel-check
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${LINUX_CHECK})

# Every file of the archive, in its order there.
set(DIST_FILES
    $<TARGET_FILE:Tavrinel>
    $<TARGET_FILE:tavrinel-check>
    ${LINUX_CHECK}
    ${DIST_TEXT_FOLDER}/Tavrinel-ReadMe.txt
    ${DIST_TEXT_FOLDER}/LICENSE.txt
    ${DIST_TEXT_FOLDER}/CHANGELOG.txt)
set(DIST_ENTRIES Tavrinel.asi TavrinelCheck.exe tavrinel-check Tavrinel-ReadMe.txt LICENSE.txt
                 CHANGELOG.txt)

add_custom_command(
    OUTPUT ${DIST_ZIP} ${DIST_CHECKSUM}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${DIST_STAGE} ${DIST_ZIP} ${DIST_CHECKSUM}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_STAGE}
    COMMAND ${CMAKE_COMMAND} -E copy ${DIST_FILES} ${DIST_STAGE}
    COMMAND ${CMAKE_COMMAND} -E chdir ${DIST_STAGE} chmod 644 ${DIST_ENTRIES}
    # The Linux program runs as unpacked.
    COMMAND ${CMAKE_COMMAND} -E chdir ${DIST_STAGE} chmod 755 tavrinel-check
    COMMAND ${CMAKE_COMMAND} -E chdir ${DIST_STAGE} ${CMAKE_COMMAND} -E env TZ=UTC
            touch -d "2000-01-01 00:00:00" ${DIST_ENTRIES}
    # -X: no extra fields (access times, owners), only the fixed modification time.
    COMMAND ${CMAKE_COMMAND} -E chdir ${DIST_STAGE} ${CMAKE_COMMAND} -E env TZ=UTC
            ${TAVRINEL_ZIP} -q -X -D ${DIST_ZIP} ${DIST_ENTRIES}
    COMMAND ${CMAKE_COMMAND} -DFILE=${DIST_ZIP} -P ${CMAKE_CURRENT_LIST_DIR}/Checksum.cmake
    DEPENDS ${DIST_FILES} linux_checker
    COMMENT "Packing ${DIST_NAME}.zip and its checksum")
# Part of every Windows build, so that the tests can check the archive too.
add_custom_target(dist ALL DEPENDS ${DIST_ZIP} ${DIST_CHECKSUM})
