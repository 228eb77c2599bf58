# Writes FILE.sha256 beside FILE: its SHA-256 and its name, in the form `sha256sum -c`
# reads. Run as: cmake -DFILE=path -P Checksum.cmake
file(SHA256 ${FILE} checksum)
get_filename_component(name ${FILE} NAME)
file(WRITE ${FILE}.sha256 "${checksum}  ${name}\n")
