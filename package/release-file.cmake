# cmake -DINPUT=<file> -DOUTPUT=<release file> -P release-file.cmake
# Puts a finished file of the release in its place, with "<sha256>  <name>"
# in OUTPUT.sha256 beside it, the form sha256sum -c reads. The file appears
# last, so that it is never there without its checksum.
file(REMOVE "${OUTPUT}" "${OUTPUT}.sha256")
file(SHA256 "${INPUT}" hash)
get_filename_component(name "${OUTPUT}" NAME)
file(WRITE "${OUTPUT}.sha256" "${hash}  ${name}\n")
file(COPY_FILE "${INPUT}" "${OUTPUT}.partial")
file(RENAME "${OUTPUT}.partial" "${OUTPUT}")
