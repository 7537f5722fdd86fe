# cmake -DOUTPUT=<file> -DFILES=<a;b> -P sha256sums.cmake
# Writes "<sha256>  <name>" and CR LF for each file, named without its folder,
# in the form that sha256sum -c reads.
set(text "")
foreach(file IN LISTS FILES)
  file(SHA256 "${file}" hash)
  get_filename_component(name "${file}" NAME)
  string(APPEND text "${hash}  ${name}\r\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
